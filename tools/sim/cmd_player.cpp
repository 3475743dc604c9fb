#include "day/careers.h"
#include "records/gamefiles.h"
#include "session/session.h"
#include "sim.h"

#include <iostream>

namespace dravelin::sim {

void addPlayerCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0, league = 0, club = 0, number = 0;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "player", "print a player's career card: one line per season, the running one marked "
                  "with *, and the totals");
    addSlotOption(*cmd, o->slot);
    cmd->add_option("--league", o->league, "league 1..6")->required()->check(CLI::Range(1, 6));
    cmd->add_option("--club", o->club, "the club's record in its league, from 1")
        ->required()
        ->check(CLI::PositiveNumber);
    cmd->add_option("--number", o->number, "the player's squad slot, from 1")
        ->required()
        ->check(CLI::PositiveNumber);
    cmd->callback([o, &g] {
        OpenedSlot opened(g, o->slot);
        Store& files = opened.session.game().files();
        if (o->club > clubCount(files, o->league))
            throw UsageError("--club: league " + std::to_string(o->league) + " has " +
                             std::to_string(clubCount(files, o->league)) + " clubs");
        const TClub club = readClub(files, o->league, o->club);
        if (o->number > club.playerCount)
            throw UsageError("--number: the club has " + std::to_string(club.playerCount) +
                             " players");
        const CareerCard card = careerCard(files, playerId(files, o->league, o->club, o->number));
        std::cout << card.name << " (" << card.position << ", " << card.nationality << ", "
                  << card.age << " let), " << card.now << "\n";
        if (card.keeper)
            std::cout << "Brankář: jeho góly jsou góly obdržené.\n";
        std::cout << careerHeadingText() << "\n";
        for (const PlayerSeasonRow& r : card.seasons)
            std::cout << careerLineText(r) << "\n";
        if (card.running)
            std::cout << careerLineText(*card.running) << "\n";
        std::cout << careerLineText(card.total) << "\n";
    });
}

} // namespace dravelin::sim
