// A career that outlives its save: the dismissal marks the slot as ended and
// records the career once, the hall of fame across games, copies and backups
// of a game, and the slot list rebuilt from the slot folders.
#include "day/career.h"
#include "day/season_end.h"
#include "records/diskfault.h"
#include "records/sidefiles.h"
#include "session/halloffame.h"
#include "session/newgame.h"
#include "session/session.h"
#include "session/slotcopy.h"
#include "session/slots.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

namespace dravelin {
namespace {

// A game in `slot` whose manager was just dismissed (2nd league, 16th).
void dismissIn(testing::ProgramFixture& fx, int slot, std::uint64_t seed = 1234,
               const std::string& manager = "Jan Tester", const std::string& name = "Test") {
    fx.newGame(slot, 2, 4, seed, manager, name);
    testing::moveToSeasonEnd(fx.program, slot, 16);
    GameRandom rnd(9);
    HeadlessUi ui;
    Session s(fx.program, rnd, ui);
    s.loadSlot(slot);
    ASSERT_EQ(s.playDay(), DayOutcome::Dismissed);
    EXPECT_TRUE(s.careerEnded());
}

TEST(CareerEnd, DismissalRecordsTheCareerOnceAndTheSlotNeverPlaysTheSeasonEndAgain) {
    testing::ProgramFixture fx;
    dismissIn(fx, 0);
    const fs::path dir = fx.program.slotDir(0);
    ASSERT_EQ(readCareer(dir / kCareerFileName).size(), 1u);
    const auto end = ondisk::in(dir, [](Store& s) { return readCareerEnd(s); });
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->how, TCareerEnd::kDismissed);
    EXPECT_EQ(end->year, 2000);
    const testing::Files after = testing::snapshot(dir);

    // Loaded again, the game stands on day 76 and is only looked at: the day
    // is refused and nothing is written, not even by saving the state.
    GameRandom rnd(9);
    HeadlessUi ui;
    Session s(fx.program, rnd, ui);
    s.loadSlot(0);
    EXPECT_TRUE(s.careerEnded());
    EXPECT_EQ(s.game().state.day, kSeasonEndDay);
    EXPECT_THROW(s.playDay(), CareerEnded);
    EXPECT_THROW(s.playToNextMatch(), CareerEnded);
    s.saveState();
    EXPECT_EQ(testing::snapshot(dir), after);

    // A slot dismissed by an older build has no ended.sav: it counts as
    // ended all the same.
    fs::remove(dir / kEndedFileName);
    s.loadSlot(0);
    EXPECT_TRUE(s.careerEnded());
    EXPECT_THROW(s.playDay(), CareerEnded);

    // Should the season end run once more on such a slot (as older builds
    // let it), the season is not recorded twice.
    GameRandom again(9);
    HeadlessUi quiet;
    Game game = fx.load(0, again, quiet);
    EXPECT_FALSE(seasonEnd(game));
    EXPECT_EQ(readCareer(dir / kCareerFileName).size(), 1u);
    EXPECT_EQ(careerRows(game).size(), 1u);
}

TEST(CareerEnd, AnOlderBuildsDismissalIsToldFromTheDayTheRecordAndThePlace) {
    struct Case {
        const char* what;
        int day, recordYear, league, place;
        bool ended;
    };
    for (const Case c : {Case{"15th of the 2nd league", 76, 2001, 2, 15, true},
                         Case{"16th of the 2nd league", 76, 2001, 2, 16, true},
                         Case{"14th of the 2nd league", 76, 2001, 2, 14, false},
                         Case{"15th of the 1st league", 76, 2001, 1, 15, false},
                         Case{"the season before's record", 76, 2000, 2, 16, false},
                         Case{"another day", 0, 2001, 2, 16, false}}) {
        SCOPED_TRACE(c.what);
        testing::TempDir tmp;
        Store files(tmp.path());
        TCareerSeason season;
        season.year = static_cast<std::uint16_t>(c.recordYear);
        season.league = static_cast<std::uint8_t>(c.league);
        season.place = static_cast<std::uint8_t>(c.place);
        appendCareer(files, season);
        THistoryEntry running;
        running.year = 2001;
        writeHistory(files, std::span(&running, 1));
        TGameState state;
        state.day = c.day;
        EXPECT_EQ(careerEnded(files, state), c.ended);
    }
}

TEST(CareerEnd, TheHallOfFameTakesADismissalOnceAndMakesGoodACrashBeforeItsWrite) {
    testing::ProgramFixture fx;
    dismissIn(fx, 2, 1234, "Petr Žák", "Kariéra");
    const fs::path fame = hallOfFameFile(fx.program);
    EXPECT_EQ(fame.parent_path(), fx.program.savesDir().parent_path());
    std::vector<TFameEntry> entries = readHallOfFame(fame);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(cp1250ToUtf8(entries[0].manager.str()), "Petr Žák");
    EXPECT_EQ(cp1250ToUtf8(entries[0].game.str()), "Kariéra");
    EXPECT_EQ(entries[0].seasons, 1);
    EXPECT_EQ(entries[0].bestPlace, 32); // 16th of the 2nd league
    EXPECT_EQ(entries[0].how, TFameEntry::kDismissed);
    EXPECT_FALSE(entries[0].clubs.empty());
    // The menu opening again adds nothing: the career is there.
    EXPECT_EQ(settleHallOfFame(fx.program, std::nullopt), 0);
    EXPECT_EQ(readHallOfFame(fame).size(), 1u);
    // A crash after the slot's unit, before the hall of fame's write.
    fs::remove(fame);
    EXPECT_EQ(settleHallOfFame(fx.program, 2), 0) << "the held slot is its game's";
    EXPECT_EQ(settleHallOfFame(fx.program, std::nullopt), 1);
    EXPECT_EQ(settleHallOfFame(fx.program, std::nullopt), 0);
    entries = readHallOfFame(fame);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].manager.str(), cp("Petr Žák"));

    // A new game over the ended slot adds no second entry of the career,
    // and its mark of the ended career goes with the old game: the new game
    // plays.
    GameRandom rnd(4);
    HeadlessUi ui;
    buildNewGame(fx.program, {2, true, "Nová", "Jiný", 1, 3}, rnd, ui);
    EXPECT_EQ(readHallOfFame(fame).size(), 1u);
    EXPECT_FALSE(ondisk::in(fx.program.slotDir(2), [](Store& s) { return readCareerEnd(s); }));
    GameRandom play(5);
    Session s(fx.program, play, ui);
    s.loadSlot(2);
    EXPECT_FALSE(s.careerEnded());
    EXPECT_EQ(s.playDay(), DayOutcome::Played);
}

TEST(CareerEnd, ANewGameOverACareerOfAWholeSeasonAddsItAndOverAShorterOneNot) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 3, 77, "Krátký", "Bez sezóny");
    const fs::path fame = hallOfFameFile(fx.program);
    GameRandom rnd(4);
    HeadlessUi ui;
    buildNewGame(fx.program, {0, true, "Druhá", "Dlouhý", 1, 3}, rnd, ui);
    EXPECT_TRUE(readHallOfFame(fame).empty()) << "no season of the first game had finished";
    // One season finished, the manager kept on: replaced, the career counts.
    testing::moveToSeasonEnd(fx.program, 0, 5);
    {
        GameRandom play(3);
        HeadlessUi quiet;
        Session s(fx.program, play, quiet);
        s.loadSlot(0);
        ASSERT_EQ(s.playDay(), DayOutcome::Played);
    }
    buildNewGame(fx.program, {0, true, "Třetí", "Další", 2, 1}, rnd, ui);
    const std::vector<TFameEntry> entries = readHallOfFame(fame);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].how, TFameEntry::kReplaced);
    EXPECT_EQ(entries[0].game.str(), cp("Druhá"));
    EXPECT_EQ(entries[0].bestPlace, 5);
    EXPECT_EQ(entries[0].seasons, 1);
}

TFameEntry entry(std::uint64_t key, int league, int cup, int seasons, int best) {
    TFameEntry e;
    e.key = key;
    e.leagueTitles = static_cast<std::uint8_t>(league);
    e.cupTitles = static_cast<std::uint8_t>(cup);
    e.seasons = static_cast<std::uint8_t>(seasons);
    e.bestPlace = static_cast<std::uint8_t>(best);
    e.firstYear = 2000;
    e.lastYear = static_cast<std::uint16_t>(2000 + seasons - 1);
    e.how = TFameEntry::kReplaced;
    e.manager.set("M" + std::to_string(key));
    return e;
}

TEST(CareerEnd, TheHallOfFameRanksByTitlesSeasonsAndBestPlaceAndSurvivesADamagedEntry) {
    testing::TempDir tmp;
    const fs::path fame = tmp.path() / kHallOfFameFileName;
    EXPECT_TRUE(readHallOfFame(fame).empty());
    for (const TFameEntry& e : {entry(1, 0, 0, 9, 1), entry(2, 1, 0, 2, 1), entry(3, 0, 1, 2, 20),
                                entry(4, 0, 0, 9, 17), entry(5, 1, 1, 1, 1)})
        EXPECT_TRUE(addToHallOfFame(fame, e));
    EXPECT_FALSE(addToHallOfFame(fame, entry(3, 0, 0, 1, 30))) << "the same career again";
    std::vector<std::uint64_t> order;
    for (const TFameEntry& e : rankedHallOfFame(fame))
        order.push_back(e.key);
    // Two titles; one title over two seasons, the better place first; no
    // title over nine seasons, the better place first.
    EXPECT_EQ(order, (std::vector<std::uint64_t>{5, 2, 3, 1, 4}));
    const std::vector<FameRow> rows = fameRows(rankedHallOfFame(fame));
    EXPECT_EQ(rows[0].titles, "2 (1. liga 1×, pohár ČMFS 1×)");
    EXPECT_EQ(rows[2].best, "4. místo, 2. liga");
    EXPECT_EQ(rows[4].seasons, "9 (2000–2009)");

    // One byte of the second entry changed, and a torn tail: the other
    // entries still count, and the next addition writes out only those.
    std::vector<std::uint8_t> bytes = rawfile::readAll(fame);
    bytes[TFameEntry::kSize + 30] ^= 0x5a;
    bytes.push_back(7);
    rawfile::replace(fame, bytes);
    EXPECT_EQ(readHallOfFame(fame).size(), 4u);
    EXPECT_TRUE(addToHallOfFame(fame, entry(6, 0, 0, 1, 16)));
    EXPECT_EQ(rawfile::size(fame), 5 * TFameEntry::kSize);
    EXPECT_EQ(readHallOfFame(fame).size(), 5u);
}

TEST(CareerEnd, ADamagedSlotListIsRebuiltFromTheSlotFoldersAndWrittenWithTheNextAction) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 4, 21, "Já", "První hra");
    fx.newGame(3, 2, 2, 22, "Ty", "Druhá hra");
    const fs::path list = fx.program.slotsFile();
    const std::vector<std::uint8_t> good = rawfile::readAll(list);
    const std::array<std::string, kSlots> before = slotCaptions(fx.program);
    EXPECT_EQ(before[0], "První hra");
    EXPECT_FALSE(readSlotList(fx.program).rebuilt) << "a usable list is read as before";

    const std::string club3 =
        cp1250ToUtf8(ondisk::in(fx.program.slotDir(3), [](Store& s) {
                         const TGameState st = loadGameState(s);
                         return readClub(s, st.league, st.clubIndex).name.str();
                     }).substr(0, 15));
    TSaveSlot slot12;
    slot12.gameName.set("Cizí");
    slot12.slot = 12;
    const auto entry12 = encodeRecord(slot12);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string name3; // the caption the rebuilt list gives slot 3
    };
    std::vector<std::uint8_t> withBadSlot = good;
    withBadSlot.insert(withBadSlot.end(), entry12.begin(), entry12.end());
    for (const Case& c : {Case{"cut to 25 bytes", {good.begin(), good.begin() + 25}, club3},
                          Case{"an entry naming slot 12", withBadSlot, "Druhá hra"},
                          Case{"slot 3 unnamed", {good.begin(), good.begin() + 17}, club3}}) {
        SCOPED_TRACE(c.what);
        rawfile::replace(list, c.bytes);
        const SlotList rebuilt = readSlotList(fx.program);
        EXPECT_TRUE(rebuilt.rebuilt);
        const auto captions = slotCaptions(fx.program, rebuilt);
        EXPECT_EQ(captions[0], "První hra");
        EXPECT_EQ(captions[3], c.name3);
        EXPECT_EQ(captions[5], "prázdná pozice");
        EXPECT_EQ(rawfile::readAll(list), c.bytes) << "only an action writes the list";
        // Slots still load.
        GameRandom rnd(1);
        HeadlessUi ui;
        Session session(fx.program, rnd, ui);
        EXPECT_NO_THROW(session.loadSlot(3));
    }
    // The next action that writes the list (a new game in slot 6) writes
    // the rebuilt list with its entry.
    fx.newGame(6, 1, 1, 23, "On", "Třetí");
    const SlotList now = readSlotList(fx.program);
    EXPECT_FALSE(now.rebuilt);
    EXPECT_EQ(rawfile::size(list), 3 * TSaveSlot::kSize);
    const auto captions = slotCaptions(fx.program, now);
    EXPECT_EQ(captions[0], "První hra");
    EXPECT_EQ(captions[3], club3);
    EXPECT_EQ(captions[6], "Třetí");

    // A listed slot whose folder is gone says so; removing its entry.
    fs::remove_all(fx.program.slotDir(0));
    EXPECT_EQ(slotCaptions(fx.program)[0], std::string("První hra (") + kMissingCaption + ")");
    writeSlotList(fx.program, withoutSlot(readSlotList(fx.program).entries, 0));
    EXPECT_EQ(slotCaptions(fx.program)[0], "prázdná pozice");
    EXPECT_EQ(slotCaptions(fx.program)[6], "Třetí");
}

TEST(CareerEnd, AnEndedSlotSaysSoInTheMenu) {
    testing::ProgramFixture fx;
    dismissIn(fx, 1, 1234, "Jan", "Konec");
    fx.newGame(2, 1, 1, 5, "Jiný", "Běží");
    const auto captions = slotCaptions(fx.program);
    EXPECT_EQ(captions[1], std::string("Konec (") + kEndedCaption + ")");
    EXPECT_EQ(captions[2], "Běží");
}

TEST(CareerEnd, ACopyIsAWholeGameOfItsOwnSlotUnderTheGamesName) {
    testing::ProgramFixture fx;
    fx.newGame(1, 1, 4, 21, "Já", "Originál");
    copyGame(fx.program, 1, 7, false);
    EXPECT_EQ(slotCaptions(fx.program)[7], "Originál");
    EXPECT_EQ(slotCaptions(fx.program)[1], "Originál");
    GameRandom rnd(1);
    HeadlessUi ui;
    Session s(fx.program, rnd, ui);
    s.loadSlot(7);
    EXPECT_EQ(s.game().state.slotName.str(), "7");
    // Everything but main.sav's slot name is the original's.
    const testing::Files a = testing::snapshot(fx.program.slotDir(1));
    const testing::Files b = testing::snapshot(fx.program.slotDir(7));
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        if (name != kMainSavName) {
            EXPECT_TRUE(b.at(name) == bytes) << name;
        }
    }
    // An occupied or listed target is refused and left as it was.
    EXPECT_THROW(copyGame(fx.program, 1, 7, false), IoError);
    fs::remove_all(fx.program.slotDir(7));
    EXPECT_THROW(copyGame(fx.program, 1, 7, false), IoError) << "slot 7 is still listed";
    EXPECT_FALSE(fs::exists(fx.program.slotDir(7)));
}

TEST(CareerEnd, ACopyKilledMidWayLeavesNoCopyOrAWholeOne) {
    testing::ProgramFixture fx;
    fx.newGame(1, 1, 4, 21, "Já", "Originál");
    const std::vector<std::uint8_t> list = rawfile::readAll(fx.program.slotsFile());
    const testing::Files source = testing::snapshot(fx.program.slotDir(1));
    int none = 0, whole = 0;
    for (long n = 0;; ++n) {
        SCOPED_TRACE("power cut after " + std::to_string(n) + " changes");
        fs::remove_all(fx.program.slotDir(4));
        fs::remove_all(SlotTransaction::freshFolder(fx.program.slotDir(4)));
        rawfile::replace(fx.program.slotsFile(), list);
        bool cut = false;
        {
            DiskFault power(DiskFault::Kind::PowerCut, n);
            try {
                copyGame(fx.program, 1, 4, false);
            } catch (const IoError&) {
            }
            cut = power.fired();
        }
        // What the next start finds: the slot folder settled as a load does.
        SlotTransaction::recover(fx.program.slotDir(4));
        EXPECT_EQ(testing::snapshot(fx.program.slotDir(1)), source);
        EXPECT_FALSE(fs::exists(SlotTransaction::freshFolder(fx.program.slotDir(4))));
        if (holdsWholeGame(fx.program, 4)) {
            ++whole;
            GameRandom rnd(1);
            HeadlessUi ui;
            Session s(fx.program, rnd, ui);
            EXPECT_NO_THROW(s.loadSlot(4));
            // Listed, or found by the rebuilt list when the cut came first.
            EXPECT_NE(slotCaptions(fx.program)[4], "prázdná pozice");
        } else {
            ++none;
            EXPECT_TRUE(!fs::exists(fx.program.slotDir(4)) || fs::is_empty(fx.program.slotDir(4)));
            EXPECT_EQ(slotCaptions(fx.program)[4], "prázdná pozice");
        }
        if (!cut)
            break;
    }
    EXPECT_GT(none, 0);
    EXPECT_GT(whole, 1);
}

// A power cut at any step of a backup leaves the season's backup whole or
// not there, and never a half folder that the next backup trips over.
TEST(CareerEnd, ABackupCutByThePowerIsWholeOrAbsent) {
    testing::ProgramFixture fx;
    fx.newGame(2, 1, 3, 77, "Já", "Zálohy");
    GameRandom rnd(3);
    HeadlessUi ui;
    Session s(fx.program, rnd, ui);
    s.loadSlot(2);
    Store& files = s.game().files();
    const fs::path backup = backupsDir(fx.program, 2) / "2000";
    int whole = 0, none = 0;
    for (long n = 0;; ++n) {
        SCOPED_TRACE(n);
        bool cut = false;
        {
            DiskFault power(DiskFault::Kind::PowerCut, n);
            try {
                backUpSeasonStart(fx.program, files, s.game().state);
            } catch (const IoError&) {
            }
            cut = power.fired();
        }
        if (slotBackups(fx.program, 2) == std::vector<int>{2000}) {
            ++whole;
            testing::expectSameFiles(fx.program.slotDir(2), backup, testing::kSlotFilesOfANewGame);
        } else {
            ++none;
            EXPECT_TRUE(slotBackups(fx.program, 2).empty());
        }
        // The next backup goes through whatever the cut left.
        backUpSeasonStart(fx.program, files, s.game().state);
        EXPECT_EQ(slotBackups(fx.program, 2), std::vector<int>{2000});
        testing::expectSameFiles(fx.program.slotDir(2), backup, testing::kSlotFilesOfANewGame);
        EXPECT_FALSE(fs::exists(backupsDir(fx.program, 2) / "2000.part"));
        fs::remove_all(backup);
        if (!cut)
            break;
    }
    EXPECT_GT(none, testing::kSlotFilesOfANewGame) << "a cut at every file";
    EXPECT_GE(whole, 1);
}

TEST(CareerEnd, EverySeasonEndKeepsABackupOfTheNewSeasonTheLastThreeAndOneRestoresAsANewGame) {
    testing::ProgramFixture fx;
    fx.newGame(2, 1, 3, 77, "Já", "Zálohy");
    testing::moveToSeasonEnd(fx.program, 2, 5);
    GameRandom rnd(3);
    HeadlessUi ui;
    Session s(fx.program, rnd, ui);
    s.loadSlot(2);
    ASSERT_EQ(s.playDay(), DayOutcome::Played);
    ASSERT_EQ(slotBackups(fx.program, 2), std::vector<int>{2001});
    testing::expectSameFiles(fx.program.slotDir(2), backupsDir(fx.program, 2) / "2001",
                             testing::kSlotFilesOfANewGame);
    // Three more season starts: the oldest goes.
    for (const int year : {2002, 2003, 2004}) {
        Store& files = s.game().files();
        THistoryEntry e = readLastHistory(files);
        e.year = static_cast<std::uint16_t>(year);
        rewriteLastHistory(files, e);
        backUpSeasonStart(fx.program, files, s.game().state);
    }
    EXPECT_EQ(slotBackups(fx.program, 2), (std::vector<int>{2004, 2003, 2002}));

    restoreBackup(fx.program, 2, 2003, 8);
    EXPECT_EQ(slotCaptions(fx.program)[8], "Sezóna 2003/04");
    GameRandom other(1);
    Session restored(fx.program, other, ui);
    restored.loadSlot(8);
    EXPECT_EQ(restored.game().state.slotName.str(), "8");
    EXPECT_EQ(restored.game().state.day, 0);
    EXPECT_THROW(restoreBackup(fx.program, 2, 2003, 8), IoError) << "slot 8 is taken";
    EXPECT_THROW(restoreBackup(fx.program, 2, 2001, 9), IoError) << "no longer kept";

    // A new game over the slot takes its backups with the old game.
    GameRandom build(5);
    buildNewGame(fx.program, {2, true, "Nová", "Jiný", 1, 1}, build, ui);
    EXPECT_TRUE(slotBackups(fx.program, 2).empty());
}

} // namespace
} // namespace dravelin
