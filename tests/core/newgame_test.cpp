// Building a new game from the starting world.
#include "players/salary.h"
#include "records/cp1250.h"
#include "session/slots.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace dravelin {
namespace {

using testing::ProgramFixture;

std::set<fs::path> filesUnder(const fs::path& root) {
    std::set<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().string().find("/data/") == std::string::npos)
            out.insert(fs::relative(e.path(), root));
    return out;
}

using testing::bytesOf;

TEST(NewGame, WritesOnlyItsSlotFolderAndTheSlotFile) {
    ProgramFixture fx;
    const auto before = filesUnder(fx.tmp.path());
    fx.newGame(7, 2, 4, 11);
    std::set<fs::path> added;
    for (const auto& f : filesUnder(fx.tmp.path()))
        if (!before.contains(f))
            added.insert(f);
    std::set<fs::path> expected{"saves/7/main.sav",   "saves/7/main.hst",  "saves/7/lastmatch.sav",
                                "saves/7/liga1.los",  "saves/7/liga2.los", "saves/7/money.sav",
                                "saves/7/career.sav", "saves/7/deals.sav", "saves/7/lastseason.sav",
                                "saves/7/ids.sav",    "saves/7/ledger.sav"};
    for (int n = 1; n <= 6; ++n) {
        expected.insert("saves/7/" + std::to_string(n) + "liga.sav");
        expected.insert("saves/7/" + std::to_string(n) + "liga.plr");
    }
    EXPECT_EQ(added, expected);
    const auto slots = readSlots(fx.program.slotsFile());
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].slot, 7);
    const TGameState st = loadGameState(fx.program.slotDir(7) / "main.sav");
    EXPECT_EQ(st.slotName.str(), "7");
    EXPECT_EQ(st.league, 2);
    EXPECT_EQ(st.leagueRound, 1);
    EXPECT_EQ(st.day, 0);
    EXPECT_EQ(st.year, 2000);
    // Fixture lists are byte copies of the template.
    EXPECT_EQ(bytesOf(fx.program.slotDir(7) / "liga1.los"), bytesOf(fx.program.fixtureTemplate()));
    EXPECT_EQ(bytesOf(fx.program.slotDir(7) / "liga2.los"), bytesOf(fx.program.fixtureTemplate()));
    const auto hist = readHistory(fx.program.slotDir(7) / "main.hst");
    ASSERT_EQ(hist.size(), 1u);
    EXPECT_EQ(hist[0].uefaResult.str(), cp("neúčast")) << "a second-league club is not in Europe";
    EXPECT_EQ(hist[0].clResult.str(), cp("neúčast"));
}

TEST(NewGame, FirstClubOfTheFirstLeagueStartsInTheGroupStage) {
    ProgramFixture fx;
    fx.newGame(0, 1, 1, 5, "Jaroslav Trenérský");
    const fs::path F = fx.program.slotDir(0);
    const TGameState st = loadGameState(F / "main.sav");
    const TClub starting = readClub(fx.program.clubsDir(), 1, 1);
    const TClub mine = readClub(F, 1, st.clubIndex);
    EXPECT_EQ(mine.name.str(), starting.name.str()) << "clubIndex is the club's new position";
    EXPECT_EQ(mine.managerName.str(), cp("Jaroslav Trenérský"));
    EXPECT_EQ(mine.euroStage, 13);
    EXPECT_EQ(cp1250ToUtf8(st.managerName.str()), "Jaroslav Trenérský");
    const THistoryEntry h = readHistory(F / "main.hst").at(0);
    EXPECT_EQ(h.year, 2000);
    EXPECT_EQ(h.league, 1);
    EXPECT_EQ(h.place, 0);
    EXPECT_EQ(h.cupResult.str(), "hraje se");
    EXPECT_EQ(h.clResult.str(), "hraje se");
    EXPECT_EQ(h.uefaResult.str(), cp("neúčast"));
    // Only the manager's club carries his name.
    int named = 0;
    for (int r = 1; r <= 16; ++r)
        named += readClub(F, 1, r).managerName.sameText(cp("Jaroslav Trenérský"));
    EXPECT_EQ(named, 1);
}

TEST(NewGame, HistoryFollowsTheEuropeanStartersOfTheFirstLeague) {
    const std::tuple<int, const char*, const char*> cases[] = {{3, "neúčast", "hraje se"},
                                                               {9, "hraje se", "neúčast"},
                                                               {11, "hraje se", "neúčast"},
                                                               {2, "neúčast", "neúčast"}};
    for (const auto& [club, uefa, cl] : cases) {
        ProgramFixture fx;
        fx.newGame(1, 1, club, 3);
        const THistoryEntry h = readHistory(fx.program.slotDir(1) / "main.hst").at(0);
        EXPECT_EQ(h.uefaResult.str(), cp(uefa)) << "club " << club;
        EXPECT_EQ(h.clResult.str(), cp(cl)) << "club " << club;
    }
}

TEST(NewGame, EuropeanEntriesAndFirstDrawsCountRight) {
    ProgramFixture fx;
    fx.newGame(2, 1, 7, 99);
    const fs::path F = fx.program.slotDir(2);
    const TGameState st = loadGameState(F / "main.sav");
    std::map<int, int> stages;
    std::map<int, std::vector<TClub>> clubs;
    for (int n = 1; n <= 6; ++n) {
        clubs[n] = readAllRecords<TClub>(clubFile(F, n));
        for (const TClub& c : clubs[n])
            ++stages[c.euroStage];
    }
    EXPECT_EQ(stages[13], 16);
    EXPECT_EQ(stages[12], 18);
    EXPECT_EQ(stages[11], 19 + 18) << "18 first-qualifying clubs are drawn and move to 11";
    EXPECT_EQ(stages[10], 0);
    EXPECT_EQ(stages[2], 39 + 82) << "the 82 qualifying-round clubs are drawn and move to 2";
    EXPECT_EQ(stages[1], 0);
    // The first league's four come from the starting order.
    const int expected[] = {13, 12, 2, 1};
    const int starters[] = {1, 3, 9, 11};
    for (int k = 0; k < 4; ++k) {
        const TClub start = readClub(fx.program.clubsDir(), 1, starters[k]);
        for (const TClub& c : clubs[1])
            if (c.name.str() == start.name.str()) {
                // The club at UEFA stage 1 has been drawn into the qualifying round (2).
                EXPECT_EQ(c.euroStage, expected[k] == 1 ? 2 : expected[k]) << starters[k];
            }
    }

    // UEFA qualifying round: 41 ties of 82 distinct clubs from leagues 1 and 6,
    // legs mirrored.
    std::set<int> uefa;
    for (int i = 0; i < 41; ++i) {
        const TTwoLegTie& t = st.uefaTies[static_cast<std::size_t>(i)];
        EXPECT_EQ(t.first.home, t.second.away);
        EXPECT_EQ(t.first.away, t.second.home);
        for (int code : {t.first.home, t.first.away}) {
            EXPECT_TRUE(code / 1000 == 1 || code / 1000 == 6) << code;
            EXPECT_EQ(clubs[code / 1000].at(static_cast<std::size_t>(code % 1000 - 1)).euroStage,
                      2);
            uefa.insert(code);
        }
    }
    EXPECT_EQ(uefa.size(), 82u);
    EXPECT_EQ(st.uefaTies[41].first.home, 0) << "entries after 41 stay empty";
    std::set<int> cl;
    for (int i = 0; i < 9; ++i)
        for (int code : {st.clTies[static_cast<std::size_t>(i)].first.home,
                         st.clTies[static_cast<std::size_t>(i)].first.away}) {
            EXPECT_EQ(code / 1000, 6);
            EXPECT_EQ(clubs[6].at(static_cast<std::size_t>(code % 1000 - 1)).euroStage, 11);
            cl.insert(code);
        }
    EXPECT_EQ(cl.size(), 18u);

    // Domestic cup: every club of leagues 2 and 3 in exactly one tie, none of league 1.
    std::map<int, int> inCup;
    for (const TCupTie& t : st.cupTies) {
        ++inCup[t.home];
        ++inCup[t.away];
        EXPECT_EQ(t.homeGoals + t.awayGoals, 0);
    }
    EXPECT_EQ(inCup.size(), 96u);
    for (int n = 1; n <= 3; ++n)
        for (std::size_t r = 0; r < clubs[n].size(); ++r) {
            const int code = n * 100 + static_cast<int>(r) + 1;
            EXPECT_EQ(inCup[code], n == 1 ? 0 : 1) << code;
            EXPECT_EQ(clubs[n][r].cupStage, 2) << code;
        }
}

TEST(NewGame, PlaceholdersAreNamedAndEverySalaryIsSet) {
    ProgramFixture fx;
    fx.newGame(4, 2, 16, 42);
    const fs::path F = fx.program.slotDir(4);
    int placeholdersBefore = 0;
    for (const TPlayer& p : readAllRecords<TPlayer>(playerFile(fx.program.clubsDir(), 3)))
        placeholdersBefore +=
            p.firstName.empty() && p.surname.at(0) >= '1' && p.surname.at(0) <= '8';
    ASSERT_GT(placeholdersBefore, 0);
    for (int n = 1; n <= 6; ++n) {
        const auto clubs = readAllRecords<TClub>(clubFile(F, n));
        const auto players = readAllRecords<TPlayer>(playerFile(F, n));
        ASSERT_EQ(players.size(), clubs.size() * kSquadSlots);
        for (std::size_t i = 0; i < players.size(); ++i) {
            const TPlayer& p = players[i];
            const int group = kurs(clubs[i / kSquadSlots].country.str());
            EXPECT_EQ(p.countryGroup, group);
            EXPECT_EQ(p.salary, plat(p) * group);
            if (i % kSquadSlots < clubs[i / kSquadSlots].playerCount) {
                const std::uint8_t c = p.surname.at(0);
                EXPECT_FALSE(c >= '0' && c <= '9') << "league " << n << " slot " << i;
                EXPECT_FALSE(p.firstName.empty()) << "league " << n << " slot " << i;
            }
        }
        for (const TClub& c : clubs) {
            EXPECT_EQ(c.wins + c.draws + c.losses, 0);
            for (int d = 1; d <= 76; ++d)
                EXPECT_EQ(c.attendanceOn(d), 0);
        }
    }
}

TEST(NewGame, NamesAreCutAndOverwritingKeepsOneSlotEntry) {
    ProgramFixture fx;
    fx.newGame(5, 1, 2, 1, std::string(35, 'M'), "Šestnáct znaků!!");
    auto slots = readSlots(fx.program.slotsFile());
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(cp1250ToUtf8(slots[0].gameName.str()), "Šestnáct znaků!") << "cut to 15";
    EXPECT_EQ(loadGameState(fx.program.slotDir(5) / "main.sav").managerName.str(),
              std::string(30, 'M'));
    // Another game elsewhere, then slot 5 again in overwrite mode.
    fx.newGame(6, 1, 2, 1);
    GameRandom rnd(8);
    HeadlessUi ui;
    buildNewGame(fx.program,
                 {
                     5,
                     true,
                     "Nová",
                     "X",
                     2,
                     3,
                 },
                 rnd, ui);
    slots = readSlots(fx.program.slotsFile());
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].slot, 5);
    EXPECT_EQ(cp1250ToUtf8(slots[0].gameName.str()), "Nová");
    EXPECT_EQ(slots[1].slot, 6);
    EXPECT_EQ(slotCaptions(fx.program)[5], "Nová");
    EXPECT_EQ(slotCaptions(fx.program)[0], "prázdná pozice");
    EXPECT_EQ(ui.progressMaximum, kNewGameProgressSteps);
    EXPECT_EQ(ui.progressSteps, kNewGameProgressSteps);
}

TEST(NewGame, SameSeedBuildsTheSameGame) {
    ProgramFixture a, b;
    a.newGame(1, 1, 4, 777);
    b.newGame(1, 1, 4, 777);
    testing::expectSameFiles(a.program.slotDir(1), b.program.slotDir(1),
                             testing::kSlotFilesOfANewGame);
}

TEST(NewGame, MissingSlotFileOrDataFailsWithTheIoError) {
    ProgramFixture fx;
    fs::remove(fx.program.slotsFile());
    fs::create_directories(fx.program.slotDir(0));
    GameRandom rnd(1);
    HeadlessUi ui;
    EXPECT_THROW(buildNewGame(fx.program, {0, false, "a", "b", 1, 1}, rnd, ui), IoError);
    EXPECT_THROW(buildNewGame(fx.program, {0, false, "a", "b", 3, 1}, rnd, ui),
                 std::invalid_argument);
}

TEST(Slots, FreeSlotFolderIsCreatedOnceAndRemoved) {
    ProgramFixture fx;
    EXPECT_TRUE(tryCreateSlotFolder(fx.program, 3));
    EXPECT_FALSE(tryCreateSlotFolder(fx.program, 3)) << "occupied now";
    removeEmptySlotFolder(fx.program, 3);
    EXPECT_FALSE(fs::exists(fx.program.slotDir(3)));
    // Later entries of saves.dat win for the same slot.
    TSaveSlot s;
    s.slot = 2;
    s.gameName.set("stará");
    appendSlot(fx.program.slotsFile(), s);
    s.gameName.set(cp("nová"));
    appendSlot(fx.program.slotsFile(), s);
    fs::create_directories(fx.program.slotDir(2)); // a listed slot without its folder says so
    EXPECT_EQ(slotCaptions(fx.program)[2], "nová");
}

} // namespace
} // namespace dravelin
