// A day is one unit of work: its changes reach the slot's files together or
// not at all, whatever fails in between.
#include "day/day.h"
#include "records/diskfault.h"
#include "records/slottransaction.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace dravelin {
namespace {

using testing::Files;
using testing::restore;
using testing::snapshot;

// A game in slot 1 standing on `day`, with a second game in slot 4 that no
// day of slot 1 may touch.
struct DayFixture {
    explicit DayFixture(int day) {
        fx.newGame(4, 1, 2, 11, "Jiný", "Druhá");
        fx.newGame(1, 1, 5, 4242);
        GameRandom rnd(5);
        HeadlessUi ui;
        ui.keepBoards = false;
        Session s(fx.program, rnd, ui);
        s.loadSlot(1);
        while (s.game().state.day < day)
            s.playDay();
        before = snapshot(dir());
        others = snapshot(fx.program.savesDir());
        others.erase("1");
        otherSlot = snapshot(fx.program.slotDir(4));
    }
    fs::path dir() const { return fx.program.slotDir(1); }
    // Plays the day from the state before with the day's own seed.
    void playFromBefore(Session& s) {
        restore(dir(), before);
        s.loadSlot(1);
        s.playDay();
    }
    void expectOthersUntouched() {
        Files now = snapshot(fx.program.savesDir());
        now.erase("1");
        EXPECT_EQ(now, others) << "saves.dat and the other slot folders";
        EXPECT_EQ(snapshot(fx.program.slotDir(4)), otherSlot);
    }

    testing::ProgramFixture fx;
    Files before, others, otherSlot;
};

std::vector<std::uint8_t> stateBytes(const Session& s) {
    const auto a = encodeRecord(s.game().state);
    return {a.begin(), a.end()};
}

// The same day written record by record straight to the disk and written as
// one unit gives byte-identical files: the unit adds nothing to them.
TEST(DayCommit, FilesAreExactlyWhatTheRulesWriteRecordByRecord) {
    for (int day : {0, 3}) {
        SCOPED_TRACE("day " + std::to_string(day));
        DayFixture f(day);
        Files direct;
        {
            GameRandom rnd(77);
            HeadlessUi ui;
            ResultsBoard board(f.fx.program);
            Game game = f.fx.load(1, rnd, ui);
            dravelin::playDay(game, board);
            direct = snapshot(f.dir());
        }
        GameRandom rnd(77);
        HeadlessUi ui;
        Session s(f.fx.program, rnd, ui);
        f.playFromBefore(s);
        EXPECT_EQ(snapshot(f.dir()), direct);
        EXPECT_NE(direct, f.before);
        EXPECT_FALSE(fs::exists(f.dir() / SlotTransaction::kStagingFolder));
    }
}

// A power cut after every possible number of disk changes of the day: the
// next start finds the slot exactly as before the day or exactly as after
// it, never a mix, and the other slots and the slot list untouched.
TEST(DayCommit, PowerCutAtEveryStepLeavesTheDayBeforeOrAfter) {
    DayFixture f(2);
    Files after;
    {
        GameRandom rnd(31);
        HeadlessUi ui;
        Session s(f.fx.program, rnd, ui);
        f.playFromBefore(s);
        after = snapshot(f.dir());
    }
    int befores = 0, afters = 0;
    for (long n = 0;; ++n) {
        SCOPED_TRACE("power cut after " + std::to_string(n) + " changes");
        restore(f.dir(), f.before);
        bool cut = false;
        {
            GameRandom rnd(31);
            HeadlessUi ui;
            Session s(f.fx.program, rnd, ui);
            s.loadSlot(1);
            DiskFault power(DiskFault::Kind::PowerCut, n);
            try {
                s.playDay();
            } catch (const IoError& e) {
                EXPECT_NE(std::string(e.what()).find("výpadek proudu"), std::string::npos);
            }
            cut = power.fired();
        }
        // The next start opens the slot.
        GameRandom rnd(1);
        HeadlessUi ui;
        Session next(f.fx.program, rnd, ui);
        ASSERT_NO_THROW(next.loadSlot(1));
        const Files now = snapshot(f.dir());
        if (now == f.before)
            ++befores;
        else if (now == after)
            ++afters;
        else
            ADD_FAILURE() << "the slot holds a mix of the day before and after";
        f.expectOthersUntouched();
        if (!cut)
            break;
    }
    EXPECT_GT(befores, 3);
    EXPECT_GT(afters, 3);
}

// A file that fails to read in the middle of the day: the error reaches the
// player, and both the files and the game in memory are back where the day
// started; the next click plays the day normally.
TEST(DayCommit, FileErrorMidDayPutsFilesAndMemoryBack) {
    DayFixture f(3);
    for (long reads : {0L, 4L, 12L}) {
        SCOPED_TRACE(std::to_string(reads) + " reads before the error");
        GameRandom rnd(8);
        HeadlessUi ui;
        Session s(f.fx.program, rnd, ui);
        restore(f.dir(), f.before);
        s.loadSlot(1);
        const auto state = stateBytes(s);
        const MainScreenView view = s.view();
        const TClub club = s.club();
        {
            DiskFault fault(DiskFault::Kind::ReadError, reads);
            EXPECT_THROW(s.playDay(), IoError);
            ASSERT_TRUE(fault.fired());
        }
        EXPECT_EQ(snapshot(f.dir()), f.before);
        EXPECT_EQ(stateBytes(s), state);
        EXPECT_EQ(s.view().money, view.money);
        EXPECT_EQ(s.view().next.caption, view.next.caption);
        EXPECT_EQ(s.view().next.homeAway, view.next.homeAway);
        EXPECT_EQ(encodeRecord(s.club()), encodeRecord(club));
        s.playDay();
        EXPECT_EQ(s.game().state.day, 4);
        EXPECT_NE(snapshot(f.dir()), f.before);
    }
    f.expectOthersUntouched();
}

// "OK" of the transfer window is one unit of work too: the game state it
// writes and the squad that the automatic line-up then re-sorts land
// together. A power cut at any step of it leaves the slot exactly as before
// "OK" or as after it, and the game in memory as it was.
TEST(DayCommit, TransferWindowOkIsOneUnit) {
    DayFixture f(1);
    HeadlessUi ui;
    ui.answerYes = true;
    TradeWindow window(f.dir(), ui);
    window.activate();
    ASSERT_EQ(window.giveScoutTask(5, 12, 2).result, TradeResult::Done);
    // The strongest player of another club joins the end of the squad, and
    // the line-up moves him up on "OK".
    const int seller = window.state().clubIndex == 1 ? 2 : 1;
    const std::vector<TPlayer> theirs =
        readSquad(f.dir(), 1, seller, readClub(f.dir(), 1, seller).playerCount);
    std::vector<int> bySkill(theirs.size());
    std::iota(bySkill.begin(), bySkill.end(), 0);
    std::stable_sort(bySkill.begin(), bySkill.end(), [&](int a, int b) {
        const auto skill = [&](int i) {
            const TPlayer& p = theirs[static_cast<std::size_t>(i)];
            return p.fitness + p.technique;
        };
        return skill(a) > skill(b);
    });
    bool bought = false;
    for (const int i : bySkill)
        if (!bought)
            bought = window.buyPlayer(1, seller, i + 1).result == TradeResult::Done;
    ASSERT_TRUE(bought);
    const Files beforeOk = snapshot(f.dir());
    Files afterOk;
    {
        GameRandom rnd(1);
        Session s(f.fx.program, rnd, ui);
        s.loadSlot(1);
        s.confirmTrade(window);
        EXPECT_EQ(s.game().state.scoutClub, 5012);
        afterOk = snapshot(f.dir());
    }
    ASSERT_NE(afterOk.at("main.sav"), beforeOk.at("main.sav"));
    ASSERT_NE(afterOk.at("1liga.plr"), beforeOk.at("1liga.plr"));
    int befores = 0, afters = 0;
    for (long n = 0;; ++n) {
        SCOPED_TRACE("power cut after " + std::to_string(n) + " changes");
        restore(f.dir(), beforeOk);
        bool cut = false;
        {
            GameRandom rnd(1);
            Session s(f.fx.program, rnd, ui);
            s.loadSlot(1);
            const auto state = stateBytes(s);
            const std::vector<TPlayer> squad = s.squad();
            DiskFault power(DiskFault::Kind::PowerCut, n);
            try {
                s.confirmTrade(window);
            } catch (const IoError&) {
                EXPECT_EQ(stateBytes(s), state);
                ASSERT_EQ(s.squad().size(), squad.size());
                for (std::size_t k = 0; k < squad.size(); ++k)
                    EXPECT_EQ(encodeRecord(s.squad()[k]), encodeRecord(squad[k]));
            }
            cut = power.fired();
        }
        GameRandom rnd(1);
        Session next(f.fx.program, rnd, ui);
        ASSERT_NO_THROW(next.loadSlot(1));
        const Files now = snapshot(f.dir());
        if (now == beforeOk) {
            EXPECT_EQ(afters, 0) << "a later cut went back before the commit";
            ++befores;
        } else if (now == afterOk) {
            ++afters;
        } else {
            ADD_FAILURE() << "the slot holds a mix of before and after OK";
        }
        f.expectOthersUntouched();
        if (!cut)
            break;
    }
    EXPECT_GT(befores, 1);
    EXPECT_GT(afters, 1);
}

// What a crash leaves in the commit folder decides on the next load.
TEST(DayCommit, RecoveryFinishesAMarkedCommitAndDropsUnfinishedWrites) {
    testing::TempDir tmp;
    const fs::path dir = tmp.path();
    const fs::path staging = dir / SlotTransaction::kStagingFolder;
    struct Case {
        bool marker;
        const char* expect;
    };
    for (const Case c : {Case{true, "new"}, Case{false, "old"}}) {
        SCOPED_TRACE(c.marker ? "marker" : "no marker");
        std::ofstream(dir / "a.sav") << "old";
        fs::create_directories(staging);
        std::ofstream(staging / "a.sav") << "new";
        if (c.marker)
            std::ofstream(staging / SlotTransaction::kMarker) << "ok\n";
        SlotTransaction::recover(dir);
        const auto bytes = testing::bytesOf(dir / "a.sav");
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.expect);
        EXPECT_FALSE(fs::exists(staging));
    }
    // A kill inside the plain replace of a file (the game state saved after
    // the day's unit) leaves its copy before the rename: the old file stands.
    std::ofstream(dir / "main.sav") << "old";
    std::ofstream(dir / "main.sav.tmp") << "ne";
    SlotTransaction::recover(dir);
    EXPECT_FALSE(fs::exists(dir / "main.sav.tmp"));
    const auto bytes = testing::bytesOf(dir / "main.sav");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");
}

// Inside a unit the slot's files are read once and changed only in memory;
// files outside the slot folder are written at once.
TEST(DayCommit, UnitKeepsSlotFilesInMemoryUntilCommit) {
    testing::TempDir tmp;
    const fs::path slot = tmp.path() / "3";
    fs::create_directories(slot);
    const std::vector<std::uint8_t> abc{'a', 'b', 'c'};
    rawfile::replace(slot / "f", abc);
    rawfile::replace(tmp.path() / "list", abc);
    {
        SlotTransaction unit(slot / "." / "");
        const std::vector<std::uint8_t> x{'x'};
        rawfile::write(slot / "f", 1, x);
        rawfile::append(slot / "f", x);
        rawfile::replace(slot / "g", x);
        rawfile::append(tmp.path() / "list", x);
        EXPECT_EQ(rawfile::readAll(slot / "f"), (std::vector<std::uint8_t>{'a', 'x', 'c', 'x'}));
        EXPECT_EQ(rawfile::size(slot / "g"), 1u);
        EXPECT_EQ(testing::bytesOf(slot / "f"), (std::vector<char>{'a', 'b', 'c'}));
        EXPECT_FALSE(fs::exists(slot / "g"));
        EXPECT_EQ(testing::bytesOf(tmp.path() / "list").size(), 4u);
        std::array<std::uint8_t, 2> out{};
        EXPECT_THROW(rawfile::read(slot / "f", 3, out), IoError);
        EXPECT_THROW(rawfile::write(slot / "f", 5, x), IoError);
        EXPECT_THROW(rawfile::readAll(slot / "missing"), IoError);
        {
            SlotTransaction inner(slot);
            rawfile::write(slot / "f", 0, x);
            inner.commit(); // the outer unit decides
        }
        EXPECT_EQ(testing::bytesOf(slot / "f"), (std::vector<char>{'a', 'b', 'c'}));
        EXPECT_THROW(SlotTransaction other(tmp.path()), std::logic_error);
        unit.commit();
    }
    EXPECT_EQ(testing::bytesOf(slot / "f"), (std::vector<char>{'x', 'x', 'c', 'x'}));
    EXPECT_EQ(testing::bytesOf(slot / "g"), (std::vector<char>{'x'}));
    {
        SlotTransaction dropped(slot);
        rawfile::replace(slot / "f", abc);
    }
    EXPECT_EQ(testing::bytesOf(slot / "f"), (std::vector<char>{'x', 'x', 'c', 'x'}));
}

} // namespace
} // namespace dravelin
