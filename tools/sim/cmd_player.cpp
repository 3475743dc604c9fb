/*
 * Prints one player's career card. The player is reached in two ways, by league, club and squad
 * slot or directly by his identity; the callback turns the first into the second, so that a single
 * path reads the card and prints it. The places are checked step by step against the opened files
 * before a record is read with them.
 */
#include "day/careers.h"
#include "records/gamefiles.h"
#include "session/session.h"
#include "sim.h"

#include <iostream>

namespace dravelin::sim {

void addPlayerCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0, league = 0, club = 0, number = 0;
        // 0 means that no identity was given. PositiveNumber refuses a typed 0, here as for the
        // club and the number, so the tests below can rely on it.
        PlayerId id = 0;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "player", "print a player's career card: one line per season, the running one marked "
                  "with *, and the totals; the player named by his squad slot, or by the "
                  "identity that \"season\" prints after an archived scorer or goalkeeper");
    addSlotOption(*cmd, o->slot);
    CLI::Option* league =
        cmd->add_option("--league", o->league, "league 1..6")->check(CLI::Range(1, 6));
    CLI::Option* club =
        cmd->add_option("--club", o->club, "the club's record in its league, from 1")
            ->check(CLI::PositiveNumber);
    CLI::Option* number = cmd->add_option("--number", o->number, "the player's squad slot, from 1")
                              ->check(CLI::PositiveNumber);
    cmd->add_option("--id", o->id, "the player's identity (the season page's link)")
        ->check(CLI::PositiveNumber)
        ->excludes(league, club, number);
    cmd->callback([o, &g] {
        // The place is of use only when complete, so one missing part is enough to refuse it. This
        // is checked before the slot is opened.
        if (o->id == 0 && (o->league == 0 || o->club == 0 || o->number == 0))
            throw UsageError("player: give --league, --club and --number, or --id");
        OpenedSlot opened(g, o->slot);
        Store& files = opened.session.game().files();
        PlayerId player = o->id;
        if (player == 0) {
            // The order matters: the club must be within its league before its record is read, and
            // that record's playerCount then bounds the number.
            if (o->club > clubCount(files, o->league))
                throw UsageError("--club: league " + std::to_string(o->league) + " has " +
                                 std::to_string(clubCount(files, o->league)) + " clubs");
            const TClub squad = readClub(files, o->league, o->club);
            if (o->number > squad.playerCount)
                throw UsageError("--number: the club has " + std::to_string(squad.playerCount) +
                                 " players");
            player = playerId(files, o->league, o->club, o->number);
        }
        const CareerCard card = careerCard(files, player);
        std::cout << card.name << " (" << card.position << ", " << card.nationality << ", "
                  << card.age << " let), " << card.now << "\n";
        if (card.keeper)
            std::cout << "Brankář: jeho góly jsou góly obdržené.\n";
        std::cout << careerHeadingText() << "\n";
        for (const PlayerSeasonRow& r : card.seasons)
            std::cout << careerLineText(r) << "\n";
        // The running season is kept apart from the finished ones and may be absent; its line
        // comes after theirs and before the totals.
        if (card.running)
            std::cout << careerLineText(*card.running) << "\n";
        std::cout << careerLineText(card.total) << "\n";
    });
}

} // namespace dravelin::sim
