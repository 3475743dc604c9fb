// Program folders for tests: one with the generated starting world and an
// empty saves/, and a tiny hand-made league for forcing the match rules.
#pragma once

#include "core/game.h"
#include "players/positions.h"
#include "records/cp1250.h"
#include "records/journal.h"
#include "session/headless_ui.h"
#include "session/newgame.h"
#include "support/diskfiles.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

namespace dravelin::testing {

// The seed of the main window in the window tests: every day they play, and
// every game built through the new-game screen, follows from it.
inline constexpr std::uint64_t kWindowSeed = 1;

// The data/ folder built with the tests.
inline fs::path builtData() {
    const char* d = std::getenv("DRAVELIN_DATA");
    return d ? fs::path(d) : fs::path("data");
}

// The whole content of a file, for byte-for-byte comparisons.
inline std::vector<char> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file of a folder with its bytes, and the subfolders by name.
using Files = std::map<std::string, std::vector<char>>;
// The files of a folder; a slot's journal, which the running game keeps
// between its units of work, is no file of the game and is left out (the
// tests of the commit look at it themselves).
inline Files snapshot(const fs::path& dir) {
    Files out;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.path().filename() != kJournalName)
            out[e.path().filename().string()] =
                e.is_directory() ? std::vector<char>{'/'} : bytesOf(e.path());
    return out;
}

// The files of a new game's slot: main.sav, main.hst, lastmatch.sav, the two
// fixture lists, the clubs and players of six leagues, and the players'
// identities.
inline constexpr std::size_t kSlotFilesOfANewGame = 18;

// Two folders hold the same files, byte for byte. The first must hold at
// least `atLeast` files, so that two empty folders do not pass.
inline void expectSameFiles(const fs::path& a, const fs::path& b, std::size_t atLeast) {
    const Files left = snapshot(a), right = snapshot(b);
    EXPECT_GE(left.size(), atLeast) << a;
    std::vector<std::string> leftNames, rightNames;
    for (const auto& [name, bytes] : left)
        leftNames.push_back(name);
    for (const auto& [name, bytes] : right)
        rightNames.push_back(name);
    ASSERT_EQ(leftNames, rightNames);
    for (const auto& [name, bytes] : left)
        EXPECT_TRUE(bytes == right.at(name)) << name << " differs";
}

// Puts a folder back as a snapshot found it.
inline void restore(const fs::path& dir, const Files& files) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, bytes] : files) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

// A program folder: data/ links to the built world, saves/ starts empty.
class ProgramFixture {
public:
    ProgramFixture() : program(tmp.path()) {
        fs::create_directory_symlink(fs::absolute(builtData()), tmp.path() / "data");
        fs::create_directories(program.savesDir());
        std::ofstream(program.slotsFile()).flush();
    }
    // Builds a new game in `slot` as the new-game screen does.
    void newGame(int slot, int league, int club, std::uint64_t seed,
                 const std::string& manager = "Jan Tester", const std::string& name = "Test") {
        fs::create_directories(program.slotDir(slot));
        GameRandom rnd(seed);
        HeadlessUi ui;
        buildNewGame(program, {slot, false, name, manager, league, club}, rnd, ui);
    }
    Game load(int slot, RandomSource& rnd, UserInterface& ui) const {
        return Game(program, loadGameState(program.slotDir(slot) / "main.sav"), rnd, ui);
    }

    TempDir tmp;
    ProgramFolder program;
};

// Moves the game of `slot` to day 76 with final tables in which the manager's
// club finishes at `place` of its league (the other clubs in record order,
// every club on different points). The cups are over as a season leaves
// them: every European club out, the domestic cup won by the first league's
// 6th (which holds its UEFA Cup place) against the first club of the lower
// leagues. Returns the game state written.
inline TGameState moveToSeasonEnd(const ProgramFolder& program, int slot, int place,
                                  std::int32_t euroPoints = 0) {
    const fs::path dir = program.slotDir(slot);
    for (int n = 1; n <= kLeagues; ++n) {
        std::vector<TClub> clubs = readAllRecords<TClub>(clubFile(dir, n));
        for (TClub& c : clubs) {
            c.euroStage = 0;
            if (n <= 3)
                c.cupStage = 0;
        }
        if (n == 3)
            clubs.at(0).cupStage = 99;
        writeAllRecords<TClub>(clubFile(dir, n), clubs);
    }
    TGameState state = loadGameState(dir / "main.sav");
    state.day = 76;
    state.leagueRound = 31;
    state.euroPoints = euroPoints;
    saveGameState(dir / "main.sav", state);
    for (int n = 1; n <= 2; ++n) {
        std::vector<int> ranking;
        for (int r = 1; r <= 16; ++r)
            if (n != state.league || r != state.clubIndex)
                ranking.push_back(r);
        if (n == state.league)
            ranking.insert(ranking.begin() + (place - 1), state.clubIndex);
        for (std::size_t k = 0; k < ranking.size(); ++k) {
            TClub c = readClub(dir, n, ranking[k]);
            c.points = static_cast<std::uint8_t>(70 - 2 * k);
            if (n == 1 && k == 5) {
                c.cupStage = 8;
                c.euroStage = 2;
            }
            writeClub(dir, n, ranking[k], c);
        }
    }
    return state;
}

inline TPlayer makePlayer(Line line, int fitness, int technique, const char* surname = "Hráč",
                          std::uint8_t status = 0) {
    TPlayer p;
    p.firstName.set("Jan");
    p.surname.set(cp(surname));
    p.position.set(positionText(line));
    p.nationality.set("CZE");
    p.age = 25;
    p.fitness = static_cast<std::uint8_t>(fitness);
    p.technique = static_cast<std::uint8_t>(technique);
    p.form = 50;
    p.status = status;
    p.countryGroup = 1;
    return p;
}

// League 1 of slot 0 with a few hand-made clubs; the manager runs the last one.
class MiniLeague {
public:
    explicit MiniLeague(int clubCount = 3) : program(tmp.path()) {
        fs::create_directories(program.slotDir(0));
        clubs.resize(static_cast<std::size_t>(clubCount));
        squads.resize(clubs.size());
        for (std::size_t i = 0; i < clubs.size(); ++i) {
            TClub& c = clubs[i];
            c.name.set("Klub " + std::to_string(i + 1));
            c.shortName.set("K" + std::to_string(i + 1));
            c.formation.set("4-4-2");
            c.stadiumName.set("Stadion");
            c.capacity = 1000;
            c.maxCapacity = 2000;
            c.seats = 1000;
            c.ticketPrice = 50;
            c.euroTicketPrice = 100;
            c.country.set("CZE");
            c.money = 1'000'000;
            c.crest = static_cast<int>(i + 1);
        }
        state.slotName.set("0");
        state.league = 1;
        state.clubIndex = static_cast<std::uint8_t>(clubCount);
        state.leagueRound = 1;
        state.day = 5;
    }
    void write() {
        std::vector<TPlayer> records(clubs.size() * kSquadSlots);
        for (std::size_t i = 0; i < clubs.size(); ++i) {
            clubs[i].playerCount = static_cast<std::uint8_t>(squads[i].size());
            std::copy(squads[i].begin(), squads[i].end(),
                      records.begin() + static_cast<std::ptrdiff_t>(i * kSquadSlots));
        }
        writeAllRecords<TClub>(clubFile(dir(), 1), clubs);
        writeAllRecords<TPlayer>(playerFile(dir(), 1), records);
        saveGameState(dir() / "main.sav", state);
    }
    fs::path dir() const { return program.slotDir(0); }
    Game game(RandomSource& rnd, UserInterface& ui) const { return Game(program, state, rnd, ui); }
    TClub club(int r) const { return readClub(dir(), 1, r); }
    std::vector<TPlayer> squad(int r) const { return readSquad(dir(), 1, r, club(r).playerCount); }

    TempDir tmp;
    ProgramFolder program;
    TGameState state;
    std::vector<TClub> clubs;
    std::vector<std::vector<TPlayer>> squads;
};

} // namespace dravelin::testing
