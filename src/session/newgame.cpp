#include "session/newgame.h"

#include "competitions/opening_draws.h"
#include "core/weighted.h"
#include "day/career.h"
#include "players/positions.h"
#include "players/salary.h"
#include "records/cp1250.h"
#include "records/sidefiles.h"
#include "records/slottransaction.h"
#include "session/halloffame.h"
#include "session/slotcopy.h"
#include "session/slots.h"

#include <stdexcept>

namespace dravelin {

std::vector<NewGameClub> newGameClubs(const ProgramFolder& program, int league) {
    if (league != 1 && league != 2)
        throw std::invalid_argument("league must be 1 or 2");
    std::vector<NewGameClub> out;
    Store world(program.clubsDir());
    for (int r = 1; r <= 16; ++r) {
        const TClub c = readClub(world, league, r);
        out.push_back({cp1250ToUtf8(c.name.str()), c.money / 1'000'000,
                       std::to_string(c.capacity) + " (" + std::to_string(c.seats) + " sedicích)"});
    }
    return out;
}

namespace {

// The league of a name's donor: 1, 2, 4, 5 or 6, one in five each.
constexpr Weight kDonorLeagues[] = {{1, 1}, {2, 2}, {3, 6}, {4, 4}, {5, 5}};

// A random player of the starting world, as the name generation draws it.
TPlayer randomStartingPlayer(const Leagues& world, RandomSource& rnd) {
    const int m = weightedPick(rnd, kDonorLeagues);
    const League& lg = world[static_cast<std::size_t>(m - 1)];
    const int c = rnd.Random(static_cast<int>(lg.clubs.size()));
    const int p = rnd.Random(lg.clubs.at(static_cast<std::size_t>(c)).playerCount);
    return lg.players.at(static_cast<std::size_t>(c * kSquadSlots + p));
}

// One name of a generated player: a donor of the wanted nationality if one is
// found within 100 tries, otherwise the first suitable donor after that, whose
// nationality then becomes the wanted one.
TPlayer findDonor(const Leagues& world, RandomSource& rnd, std::string& wanted) {
    int tries = 1;
    for (;;) {
        TPlayer donor = randomStartingPlayer(world, rnd);
        ++tries;
        if (tries <= 100 && !donor.nationality.sameText(wanted))
            continue;
        if (hasUnnamedSurname(donor))
            continue;
        if (tries > 100)
            wanted = donor.nationality.str();
        return donor;
    }
}

void nameFromWorld(const Leagues& world, RandomSource& rnd, TPlayer& p) {
    std::string wanted = p.nationality.str();
    const TPlayer first = findDonor(world, rnd, wanted);
    const TPlayer last = findDonor(world, rnd, wanted);
    p.firstName.set(first.firstName.str());
    p.surname.set(last.surname.str());
    p.nationality.set(wanted);
}

} // namespace

void buildNewGame(const ProgramFolder& program, const NewGameRequest& request, RandomSource& rnd,
                  UserInterface& ui) {
    if (request.slot < 0 || request.slot > 9 || (request.league != 1 && request.league != 2) ||
        request.club < 1 || request.club > 16)
        throw std::invalid_argument("new game request outside its limits");
    const SaveFolder folder(program, std::to_string(request.slot));
    // A day that a crash interrupted in the game being replaced is settled
    // first, so that it can never land on top of the new game later.
    SlotTransaction::recover(folder.dir());
    // The career being replaced enters the hall of fame once the new game is
    // there, when at least one of its seasons has finished.
    std::optional<TFameEntry> replaced;
    if (request.overwrite && holdsWholeGame(program, request.slot))
        try {
            Store old(folder.dir());
            const std::uint8_t how = careerEnded(old, loadGameState(old)) ? TFameEntry::kDismissed
                                                                          : TFameEntry::kReplaced;
            replaced = fameEntry(old, slotGameName(readSlotList(program), request.slot), how);
        } catch (const IoError&) {
            // A damaged game leaves no entry.
        }
    // The slot's files are written as one unit of work: a crash leaves the
    // game that was there, or the whole new one.
    Store files(folder.dir());
    SlotTransaction unit(files);
    const std::string managerName = utf8ToCp1250(request.managerName);
    ui.progressStart(kNewGameProgressSteps);
    struct ProgressEnd {
        UserInterface& ui;
        ~ProgressEnd() { ui.progressEnd(); }
    } progressEnd{ui};

    // Game state.
    TGameState state;
    state.slotName.set(std::to_string(request.slot));
    state.managerName.set(managerName);
    state.league = static_cast<std::uint8_t>(request.league);
    state.clubIndex = static_cast<std::uint8_t>(request.club);
    state.leagueRound = 1;
    state.day = 0;
    state.year = 2000;

    // History: four clubs of the starting first league begin in Europe.
    THistoryEntry hist;
    hist.year = 2000;
    hist.league = static_cast<std::uint8_t>(request.league);
    hist.cupResult.set("hraje se");
    hist.uefaResult.set(cp("neúčast"));
    hist.clResult.set(cp("neúčast"));
    if (request.league == 1 && (request.club == 9 || request.club == 11))
        hist.uefaResult.set("hraje se");
    if (request.league == 1 && (request.club == 1 || request.club == 3))
        hist.clResult.set("hraje se");
    writeHistory(files, std::span<const THistoryEntry>(&hist, 1));

    // Fixture positions: starting club k of league L goes to position pos[L][k].
    std::array<std::array<int, 17>, 2> pos{};
    for (int L = 1; L <= 2; ++L) {
        std::array<bool, 17> taken{};
        for (int k = 1; k <= 16; ++k) {
            int s = 0;
            do {
                s = rnd.Random(16) + 1;
            } while (taken[static_cast<std::size_t>(s)]);
            taken[static_cast<std::size_t>(s)] = true;
            pos[static_cast<std::size_t>(L - 1)][static_cast<std::size_t>(k)] = s;
            if (L == request.league && k == request.club)
                state.clubIndex = static_cast<std::uint8_t>(s);
        }
    }
    writeLastMatchDay(files, -1); // a replaced game's last match is gone
    saveGameState(files, state);

    // Fixture lists.
    const FixtureList fixtures = readFixtures(program.fixtureTemplate());
    writeFixtures(files, 1, fixtures);
    writeFixtures(files, 2, fixtures);

    // League files.
    Leagues world;
    Store startingWorld(program.clubsDir());
    for (int N = 1; N <= 6; ++N) {
        League& lg = world[static_cast<std::size_t>(N - 1)];
        lg.clubs = readAllRecords<TClub>(startingWorld, clubFileName(N));
        lg.players = readAllRecords<TPlayer>(startingWorld, playerFileName(N));
        if (lg.players.size() < lg.clubs.size() * kSquadSlots)
            throw IoError(playerFile(program.clubsDir(), N), "neúplný soubor hráčů");
        if ((N <= 2 && lg.clubs.size() != 16) || lg.clubs.empty())
            throw IoError(clubFile(program.clubsDir(), N), "nesprávný počet klubů");
    }
    // The first two leagues are shuffled into a new order; the lower leagues
    // keep theirs and are changed where they lie, as league 3 draws the names
    // of its new players from the first two and the lower leagues before
    // these are changed.
    Leagues game;
    for (int N = 1; N <= 6; ++N) {
        League& src = world[static_cast<std::size_t>(N - 1)];
        League& dst = N <= 2 ? game[static_cast<std::size_t>(N - 1)] : src;
        const std::size_t count = src.clubs.size();
        if (N <= 2) {
            dst.clubs.resize(count);
            dst.players.resize(count * kSquadSlots);
        }
        // Which starting club sits at each position: shuffled in leagues 1 and 2.
        std::vector<std::size_t> startingAt(count + 1);
        for (std::size_t k = 1; k <= count; ++k) {
            const std::size_t at =
                N <= 2 ? static_cast<std::size_t>(pos[static_cast<std::size_t>(N - 1)][k]) : k;
            startingAt[at] = k;
        }
        for (std::size_t k = 1; k <= count; ++k) {
            const std::size_t s = startingAt[k];
            TClub club = src.clubs[s - 1];
            if (N == 1)
                club.cupStage = 2;
            else if (N <= 3)
                club.cupStage = 1;
            if (N == request.league && k == state.clubIndex)
                club.managerName.set(managerName);
            club.euroStage = 0;
            club.wins = club.draws = club.losses = 0;
            club.attendance.fill(0);
            dst.clubs[k - 1] = club;
            const int group = kurs(club.country.str());
            for (int i = 0; i < kSquadSlots; ++i) {
                TPlayer p = src.players[(s - 1) * kSquadSlots + static_cast<std::size_t>(i)];
                if (N == 3 && isPlaceholder(p))
                    nameFromWorld(world, rnd, p);
                p.salary = plat(p) * group;
                p.countryGroup = static_cast<std::uint8_t>(group);
                dst.players[(k - 1) * kSquadSlots + static_cast<std::size_t>(i)] = p;
            }
            if (N == 3)
                ui.progressStep();
        }
        // The club files are written once the European entries and the
        // first draws have marked their clubs (below).
        writeAllRecords<TPlayer>(files, playerFileName(N), dst.players);
        if (N != 3)
            ui.progressStep();
        if (N > 2)
            game[static_cast<std::size_t>(N - 1)] = std::move(src);
    }

    // European entries: the first league's four places come from the starting
    // order, the foreign clubs are drawn as in every new season.
    auto& l1 = game[0].clubs;
    const auto at = [&](int startingClub) -> TClub& {
        return l1[static_cast<std::size_t>(pos[0][static_cast<std::size_t>(startingClub)] - 1)];
    };
    at(1).euroStage = 13;
    at(3).euroStage = 12;
    at(9).euroStage = 2;
    at(11).euroStage = 1;
    drawForeignEntries(game, rnd);
    ui.progressStep();

    // The first rounds: the domestic cup from the second and all of the lower
    // leagues, the UEFA Cup qualifying round and the Champions League's first
    // qualifying round.
    drawCupFirstRound(game, state.cupTies, game[2].size(), rnd);
    drawUefaQualifying(game, state.uefaTies, rnd);
    drawClFirstQualifying(game, state.clTies, rnd);
    ui.progressStep();

    for (int N : {1, 2, 3, 4, 5, 6})
        writeAllRecords<TClub>(files, clubFileName(N), game[static_cast<std::size_t>(N - 1)].clubs);
    saveGameState(files, state);
    // A replaced game's career, balances and last season are gone with it.
    startSideFiles(files,
                   game[static_cast<std::size_t>(state.league - 1)].club(state.clubIndex).money);
    unit.commit();

    // The slot list changes once the game is whole on the disk: a crash in
    // between leaves a game that the list does not name yet (a new game in
    // the slot replaces it) or names by the old game's name, never a listed
    // slot without its game.
    if (replaced)
        try {
            addToHallOfFame(hallOfFameFile(program), *replaced);
        } catch (const IoError&) {
        }
    // The replaced game's backups went with it.
    removeBackups(program, request.slot);
    TSaveSlot entry;
    entry.gameName.set(utf8ToCp1250(request.gameName));
    entry.slot = static_cast<std::uint8_t>(request.slot);
    // A list that had to be rebuilt from the slot folders is written now,
    // whole, with the new game's entry.
    if (const SlotList list = readSlotList(program, request.slot); list.rebuilt) {
        writeSlotList(program, withSlotNamed(list.entries, request.slot, entry.gameName.str()));
        return;
    }
    if (request.overwrite) {
        const auto slots = readSlots(program.slotsFile());
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].slot == request.slot) {
                TSaveSlot s = slots[i];
                s.gameName.set(entry.gameName.str());
                rewriteSlot(program.slotsFile(), i, s);
            }
    } else {
        appendSlot(program.slotsFile(), entry);
    }
}

} // namespace dravelin
