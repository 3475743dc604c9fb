// A day is one unit of work: its changes reach the slot's files together or
// not at all, whatever fails in between.
#include "day/day.h"
#include "records/diskfault.h"
#include "records/journal.h"
#include "records/playerids.h"
#include "records/slottransaction.h"
#include "session/saveslock.h"
#include "session/session.h"
#include "support/gamefixture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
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
    // The slot's files once the day has been played whole with this seed.
    Files filesAfterTheDay(std::uint64_t seed) {
        GameRandom rnd(seed);
        HeadlessUi ui;
        Session s(fx.program, rnd, ui);
        playFromBefore(s);
        return snapshot(dir());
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

// True when the slot holds a journal whose replay would change its files:
// what a unit of work must never leave once it has finished or failed. The
// running game keeps the records of its units, which the files already hold.
bool journalPending(const fs::path& dir) {
    if (!fs::exists(dir / kJournalName))
        return false;
    testing::TempDir copy;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.is_regular_file())
            fs::copy_file(e.path(), copy.path() / e.path().filename());
    const Files before = snapshot(copy.path());
    SlotTransaction::recover(copy.path());
    return snapshot(copy.path()) != before;
}

// The slot before and after the day that a session plays with `seed`; with
// `kept`, the session has played the day before first, so that the day
// overwrites the journal that the day before kept.
struct AroundTheDay {
    AroundTheDay(DayFixture& fixture, bool keptJournal, std::uint64_t dayseed)
        : f(fixture), kept(keptJournal), seed(dayseed) {
        GameRandom rnd(seed);
        HeadlessUi ui;
        Session s(f.fx.program, rnd, ui);
        start(s);
        before = snapshot(f.dir());
        s.playDay();
        after = snapshot(f.dir());
    }
    // Opens the slot as it stood before the fixture's day, and plays the
    // day before when the journal is to be kept.
    void start(Session& s) const {
        restore(f.dir(), f.before);
        s.loadSlot(1);
        if (kept) {
            s.playDay();
            EXPECT_TRUE(fs::exists(f.dir() / kJournalName)) << "the journal is kept";
            EXPECT_FALSE(journalPending(f.dir()));
        }
    }
    DayFixture& f;
    bool kept;
    std::uint64_t seed;
    Files before, after;
};

std::vector<std::uint8_t> stateBytes(const Session& s) {
    const auto a = encodeRecord(s.game().state);
    return {a.begin(), a.end()};
}

// The same day written record by record straight to the disk and written as
// one unit gives byte-identical files: the unit adds nothing to them but the
// players' identities, which only a unit's commit carries along.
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
            Chronicle chronicle; // as the session keeps one
            game.observer = &chronicle;
            dravelin::playDay(game, board);
            direct = snapshot(f.dir());
        }
        {
            GameRandom rnd(77);
            HeadlessUi ui;
            Session s(f.fx.program, rnd, ui);
            f.playFromBefore(s);
        }
        // The session gone, its journal has gone with it.
        Files unit = snapshot(f.dir());
        EXPECT_TRUE(unit.contains(kPlayerIdsFileName));
        unit.erase(kPlayerIdsFileName);
        direct.erase(kPlayerIdsFileName);
        EXPECT_EQ(unit, direct);
        EXPECT_NE(direct, f.before);
        EXPECT_FALSE(fs::exists(f.dir() / SlotTransaction::kStagingFolder));
        EXPECT_FALSE(fs::exists(f.dir() / kJournalName));
    }
}

// A power cut after every possible number of disk changes of the day: the
// next start finds the slot exactly as before the day or exactly as after
// it, never a mix, and the other slots and the slot list untouched.
// A session's first day writes a new journal; each later day overwrites the
// one that the day before kept.
TEST(DayCommit, PowerCutAtEveryStepLeavesTheDayBeforeOrAfter) {
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "the journal kept from the day before" : "a new journal");
        DayFixture f(kept ? 1 : 2);
        const AroundTheDay day(f, kept, 31);
        int befores = 0, afters = 0;
        for (long n = 0;; ++n) {
            SCOPED_TRACE("power cut after " + std::to_string(n) + " changes");
            bool cut = false;
            {
                GameRandom rnd(31);
                HeadlessUi ui;
                Session s(f.fx.program, rnd, ui);
                day.start(s);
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
            EXPECT_FALSE(fs::exists(f.dir() / kJournalName)) << "opening settles the journal";
            const Files now = snapshot(f.dir());
            if (now == day.before)
                ++befores;
            else if (now == day.after)
                ++afters;
            else
                ADD_FAILURE() << "the slot holds a mix of the day before and after";
            f.expectOthersUntouched();
            if (!cut)
                break;
        }
        // Once the journal's bytes are written the day counts: only a cut before
        // that leaves the day before, every later one the day after.
        EXPECT_EQ(befores, 1);
        EXPECT_GT(afters, 3);
    }
}

// One write or flush of the day fails (a full disk) and the ones after it
// succeed: the slot is at once exactly before or after the day, no journal
// is left, and the game in memory is the one in the files.
TEST(DayCommit, OneFailedWriteLeavesTheDayBeforeOrAfter) {
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "the journal kept from the day before" : "a new journal");
        DayFixture f(kept ? 1 : 2);
        const AroundTheDay day(f, kept, 31);
        int befores = 0, afters = 0;
        for (long n = 0;; ++n) {
            SCOPED_TRACE("change " + std::to_string(n) + " fails");
            GameRandom rnd(31);
            HeadlessUi ui;
            Session s(f.fx.program, rnd, ui);
            day.start(s);
            bool failed = false;
            {
                DiskFault full(DiskFault::Kind::WriteError, n);
                try {
                    s.playDay();
                } catch (const IoError& e) {
                    EXPECT_NE(std::string(e.what()).find("na disku není místo"), std::string::npos);
                }
                failed = full.fired();
            }
            const Files now = snapshot(f.dir());
            if (now == day.before) {
                EXPECT_EQ(afters, 0) << "a later failure went back before the day";
                ++befores;
            } else if (now == day.after) {
                ++afters;
            } else {
                ADD_FAILURE() << "the slot holds a mix of the day before and after";
            }
            EXPECT_FALSE(journalPending(f.dir()));
            const auto onDisk = testing::bytesOf(f.dir() / "main.sav");
            EXPECT_EQ(stateBytes(s), std::vector<std::uint8_t>(onDisk.begin(), onDisk.end()));
            if (!failed)
                break;
            // The game goes on from where the files stand.
            s.playDay();
            EXPECT_FALSE(journalPending(f.dir()));
        }
        EXPECT_GE(befores, 1);
        EXPECT_GT(afters, 3);
    }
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
    EXPECT_EQ(befores, 1);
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

// Inside a unit the store's files are read once and changed only in memory;
// a file named by its path, and a plain store of the same folder, go to the
// disk at once.
TEST(DayCommit, UnitKeepsSlotFilesInMemoryUntilCommit) {
    testing::TempDir tmp;
    const fs::path slot = tmp.path() / "3";
    fs::create_directories(slot);
    const std::vector<std::uint8_t> abc{'a', 'b', 'c'};
    rawfile::replace(slot / "f", abc);
    rawfile::replace(tmp.path() / "list", abc);
    Store files(slot / "." / "");
    {
        SlotTransaction unit(files);
        const std::vector<std::uint8_t> x{'x'};
        files.write("f", 1, x);
        files.append("f", x);
        files.replace("g", x);
        rawfile::append(tmp.path() / "list", x);
        EXPECT_EQ(files.readAll("f"), (std::vector<std::uint8_t>{'a', 'x', 'c', 'x'}));
        EXPECT_EQ(files.size("g"), 1u);
        EXPECT_EQ(testing::bytesOf(slot / "f"), (std::vector<char>{'a', 'b', 'c'}));
        EXPECT_EQ(rawfile::readAll(slot / "f"), abc);
        Store plain(slot);
        EXPECT_EQ(plain.readAll("f"), abc);
        EXPECT_FALSE(fs::exists(slot / "g"));
        EXPECT_EQ(testing::bytesOf(tmp.path() / "list").size(), 4u);
        std::array<std::uint8_t, 2> out{};
        EXPECT_THROW(files.read("f", 3, out), IoError);
        EXPECT_THROW(files.write("f", 5, x), IoError);
        EXPECT_THROW(files.readAll("missing"), IoError);
        {
            SlotTransaction inner(files);
            files.write("f", 0, x);
            inner.commit(); // the outer unit decides
        }
        EXPECT_EQ(testing::bytesOf(slot / "f"), (std::vector<char>{'a', 'b', 'c'}));
        unit.commit();
    }
    EXPECT_EQ(testing::bytesOf(slot / "f"), (std::vector<char>{'x', 'x', 'c', 'x'}));
    EXPECT_EQ(testing::bytesOf(slot / "g"), (std::vector<char>{'x'}));
    {
        SlotTransaction dropped(files);
        files.replace("f", abc);
    }
    EXPECT_EQ(testing::bytesOf(slot / "f"), (std::vector<char>{'x', 'x', 'c', 'x'}));
}

// The journal that a day leaves when the power goes right after it reached
// the disk: the slot opened next stands after the day. Cut short at any
// length, or with any byte changed, it counts for nothing and the slot
// stands before the day.
TEST(DayCommit, TornOrDamagedJournalIsIgnored) {
    DayFixture f(3);
    const Files after = f.filesAfterTheDay(12);
    std::vector<char> journal;
    {
        restore(f.dir(), f.before);
        GameRandom rnd(12);
        HeadlessUi ui;
        Session s(f.fx.program, rnd, ui);
        s.loadSlot(1);
        // The journal's write and its flush reach the disk, nothing after.
        DiskFault power(DiskFault::Kind::PowerCut, 2);
        EXPECT_THROW(s.playDay(), IoError);
        journal = testing::bytesOf(f.dir() / kJournalName);
    }
    ASSERT_GT(journal.size(), 100u);
    EXPECT_NE(snapshot(f.dir()), after) << "the files themselves are still before the day";
    const auto openWith = [&](const std::vector<char>& bytes) {
        Files files = f.before;
        files[kJournalName] = bytes;
        restore(f.dir(), files);
        GameRandom rnd(1);
        HeadlessUi ui;
        Session next(f.fx.program, rnd, ui);
        next.loadSlot(1);
        return snapshot(f.dir());
    };
    EXPECT_EQ(openWith(journal), after);
    // Cut at every length, the day's journal is torn to its reader; opening
    // the slot with it is tried at the lengths below.
    const std::span<const std::uint8_t> whole(reinterpret_cast<const std::uint8_t*>(journal.data()),
                                              journal.size());
    for (std::size_t n = 0; n < whole.size(); ++n)
        ASSERT_TRUE(decodeJournal(whole.first(n), f.dir() / kJournalName).empty())
            << "cut to " << n;
    // Every length up to the header and the first entries, then a spread of
    // lengths over the rest, and the last bytes one by one.
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n < journal.size(); n += n < 40 ? 1 : journal.size() / 41 + 1)
        lengths.push_back(n);
    for (std::size_t n = journal.size() - 8; n < journal.size(); ++n)
        lengths.push_back(n);
    for (const std::size_t n : lengths) {
        SCOPED_TRACE("journal cut to " + std::to_string(n) + " bytes");
        EXPECT_EQ(openWith(std::vector<char>(journal.begin(),
                                             journal.begin() + static_cast<std::ptrdiff_t>(n))),
                  f.before);
    }
    for (std::size_t at = 0; at < journal.size(); at += at < 40 ? 1 : journal.size() / 31 + 1) {
        SCOPED_TRACE("byte " + std::to_string(at) + " changed");
        std::vector<char> flipped = journal;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x20);
        EXPECT_EQ(openWith(flipped), f.before);
    }
}

// The journal of a small unit, cut at every length and changed at every
// byte: only the complete, intact journal is replayed.
TEST(DayCommit, SmallJournalAtEveryLengthAndByte) {
    testing::TempDir tmp;
    const fs::path dir = tmp.path();
    const std::vector<std::uint8_t> abc{'a', 'b', 'c', 'd'}, x{'x', 'y'};
    const auto put = [&](const char* name, const std::vector<char>& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    const std::vector<char> old{'a', 'b', 'c', 'd'};
    put("a.sav", old);
    std::vector<std::uint8_t> journal;
    {
        Store files(dir);
        SlotTransaction unit(files);
        files.write("a.sav", 1, x);
        files.append("a.sav", x);
        files.replace("new.sav", abc);
        journal = encodeJournal(unit.image().changes());
    }
    for (std::size_t n = 0; n <= journal.size(); ++n) {
        for (std::size_t at = 0; at <= journal.size(); ++at) {
            if (n < journal.size() && at < journal.size())
                continue; // a cut journal is tried once, unchanged
            SCOPED_TRACE("length " + std::to_string(n) + ", byte " + std::to_string(at));
            fs::remove(dir / "new.sav");
            put("a.sav", old);
            std::vector<char> bytes(journal.begin(), journal.begin() + static_cast<long>(n));
            if (at < bytes.size())
                bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
            put(kJournalName, bytes);
            SlotTransaction::recover(dir);
            EXPECT_FALSE(fs::exists(dir / kJournalName));
            if (n == journal.size() && at == journal.size()) {
                EXPECT_EQ(testing::bytesOf(dir / "a.sav"),
                          (std::vector<char>{'a', 'x', 'y', 'd', 'x', 'y'}));
                EXPECT_EQ(testing::bytesOf(dir / "new.sav"), old);
            } else {
                EXPECT_EQ(testing::bytesOf(dir / "a.sav"), old);
                EXPECT_FALSE(fs::exists(dir / "new.sav"));
            }
        }
    }
    // A running game keeps its journal file between units: a journal
    // followed by what is left of a longer one is whole; with its head
    // erased it is finished and counts for nothing.
    std::vector<char> longer(journal.begin(), journal.end());
    for (int k = 0; k < 40; ++k)
        longer.push_back(static_cast<char>(0x41 + k));
    for (const bool erased : {false, true}) {
        SCOPED_TRACE(erased ? "head erased" : "an older journal's tail after it");
        fs::remove(dir / "new.sav");
        put("a.sav", old);
        std::vector<char> bytes = longer;
        if (erased)
            std::fill_n(bytes.begin(), 4, '\0');
        put(kJournalName, bytes);
        SlotTransaction::recover(dir);
        EXPECT_FALSE(fs::exists(dir / kJournalName));
        EXPECT_EQ(testing::bytesOf(dir / "a.sav"),
                  erased ? old : (std::vector<char>{'a', 'x', 'y', 'd', 'x', 'y'}));
        EXPECT_EQ(fs::exists(dir / "new.sav"), !erased);
    }
}

// A journal of several units counts the unbroken run of records from its
// start: a torn or changed record ends it, and so does a record of another
// run or out of its place, which is what is left of an earlier run. A record
// that does not fit is refused, and then none of the records is replayed.
TEST(DayCommit, JournalReplaysTheUnbrokenRunFromItsStart) {
    testing::TempDir tmp;
    const fs::path dir = tmp.path();
    const std::vector<char> old{'a', 'b', 'c', 'd'};
    const std::vector<std::uint8_t> x{'x'}, y{'y'}, z{'z'}, w{'w'};
    const auto record = [](std::uint64_t at, const std::vector<std::uint8_t>& byte,
                           std::uint64_t run, std::uint32_t place, std::uint64_t size = 4) {
        return encodeJournal({{"a.sav", size, {{at, byte}}}}, run, place);
    };
    const auto r0 = record(0, x, 7, 0), r1 = record(1, y, 7, 1), r2 = record(2, z, 7, 2);
    const auto join = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
        std::vector<std::uint8_t> out;
        for (const auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    std::vector<std::uint8_t> cutR2 = join({r0, r1, r2});
    cutR2.resize(cutR2.size() - 3);
    std::vector<std::uint8_t> changedR1 = join({r0, r1, r2});
    changedR1[r0.size() + 40] ^= 0x01;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> journal;
        std::vector<char> after;
    };
    const Case cases[] = {
        {"three records", join({r0, r1, r2}), {'x', 'y', 'z', 'd'}},
        {"the last one torn", cutR2, {'x', 'y', 'c', 'd'}},
        {"the second one changed", changedR1, {'x', 'b', 'c', 'd'}},
        {"a place skipped", join({r0, r2}), {'x', 'b', 'c', 'd'}},
        {"an earlier run's records after a new run's first",
         join({record(3, w, 8, 0), r1, r2}),
         {'a', 'b', 'c', 'w'}},
        {"a first record out of its place", join({r1, r2}), old},
        // As the version before wrote it, with a head of 16 bytes (magic,
        // version 1, length): one record, no run, no place.
        {"a first-version journal",
         {0x44, 0x52, 0x56, 0x4a, 0x01, 0x00, 0x00, 0x00, 0x24, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x61, 0x2e, 0x73, 0x61, 0x76, 0x04,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x78, 0x65, 0x64, 0xde, 0x5d},
         {'x', 'b', 'c', 'd'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "a.sav", std::ios::binary).write(old.data(), 4);
        std::ofstream(dir / kJournalName, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.journal.data()),
                   static_cast<std::streamsize>(c.journal.size()));
        SlotTransaction::recover(dir);
        EXPECT_FALSE(fs::exists(dir / kJournalName));
        EXPECT_EQ(testing::bytesOf(dir / "a.sav"), c.after);
    }
    // A later record that writes past the end its file has after the records
    // before it: the whole journal is refused, the files stay.
    std::ofstream(dir / "a.sav", std::ios::binary).write(old.data(), 4);
    const std::vector<std::uint8_t> refused = join({record(0, x, 7, 0, 2), record(3, y, 7, 1)});
    std::ofstream(dir / kJournalName, std::ios::binary)
        .write(reinterpret_cast<const char*>(refused.data()),
               static_cast<std::streamsize>(refused.size()));
    EXPECT_THROW(SlotTransaction::recover(dir), IoError);
    EXPECT_EQ(testing::bytesOf(dir / "a.sav"), old);
    EXPECT_TRUE(fs::exists(dir / kJournalName));

    // A season's end shortens files. A folder that already holds the record
    // that shortened a file lies past none of the records before it, although
    // their ranges lie past the file's present end: the replay lands on the
    // last record's state, wherever the kill left the files.
    const std::vector<std::uint8_t> shortening =
        join({encodeJournal({{"a.sav", 4, {{3, w}}}}, 9, 0),
              encodeJournal({{"a.sav", 1, {{0, x}}}}, 9, 1)});
    const std::vector<std::vector<char>> killedAt = {
        {'a', 'b', 'c'}, {'a', 'b', 'c', 'w'}, {'x', 'b', 'c', 'w'}, {'x'}};
    for (const std::vector<char>& files : killedAt) {
        SCOPED_TRACE(std::string(files.begin(), files.end()));
        std::ofstream(dir / "a.sav", std::ios::binary | std::ios::trunc)
            .write(files.data(), static_cast<std::streamsize>(files.size()));
        std::ofstream(dir / kJournalName, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(shortening.data()),
                   static_cast<std::streamsize>(shortening.size()));
        SlotTransaction::recover(dir);
        EXPECT_FALSE(fs::exists(dir / kJournalName));
        EXPECT_EQ(testing::bytesOf(dir / "a.sav"), std::vector<char>{'x'});
    }
}

// The running game adds one record per unit to its journal and flushes the
// files only when the journal is full, starting it again from its start.
// Whenever the power goes, the files as last flushed and the journal give
// back the state after the last unit.
TEST(DayCommit, RunningGameAddsARecordPerUnitAndStartsAFullJournalAgain) {
    testing::TempDir tmp;
    const fs::path dir = tmp.path() / "3";
    fs::create_directories(dir);
    std::vector<char> now{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    std::ofstream(dir / "a.sav", std::ios::binary).write(now.data(), 8);
    std::vector<char> flushed = now;
    Store files(dir);
    files.hold();
    const std::size_t recordSize =
        encodeJournal({{"a.sav", 8, {{0, std::vector<std::uint8_t>(16, 0)}}}}).size();
    files.heldImage()->setJournalRoom(3 * recordSize);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE("unit " + std::to_string(k));
        const std::vector<char> beforeUnit = now;
        {
            SlotTransaction unit(files);
            files.write("a.sav", static_cast<std::uint64_t>(k),
                        std::vector<std::uint8_t>{static_cast<std::uint8_t>('0' + k)});
            unit.commit();
        }
        now[static_cast<std::size_t>(k)] = static_cast<char>('0' + k);
        // The fourth unit finds the journal full: the files are flushed as
        // they stood before it, and its record starts a new run.
        if (k % 3 == 0 && k > 0)
            flushed = beforeUnit;
        EXPECT_EQ(testing::bytesOf(dir / "a.sav"), now);
        const std::vector<char> bytes = testing::bytesOf(dir / kJournalName);
        const std::vector<JournalRecord> records = decodeJournal(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
            dir / kJournalName);
        ASSERT_EQ(records.size(), static_cast<std::size_t>(k % 3 + 1));
        EXPECT_EQ(records.back().run, static_cast<std::uint64_t>(1 + k / 3));
        EXPECT_FALSE(journalPending(dir));
        // The power goes now: what the files held when last flushed, and the
        // journal.
        testing::TempDir cut;
        std::ofstream(cut.path() / "a.sav", std::ios::binary).write(flushed.data(), 8);
        fs::copy_file(dir / kJournalName, cut.path() / kJournalName);
        SlotTransaction::recover(cut.path());
        EXPECT_EQ(testing::bytesOf(cut.path() / "a.sav"), now);
    }
}

// A new game in a free slot needs no journal, and still lands whole or not
// at all: a power cut after any number of its disk changes leaves, once the
// slot is opened again, the empty slot or the whole game, and nothing beside
// it.
TEST(DayCommit, NewGameInAFreeSlotLandsWholeOrNotAtAll) {
    testing::ProgramFixture whole;
    whole.newGame(2, 1, 7, 99);
    const Files game = snapshot(whole.program.slotDir(2));
    // The slot's files and the five side files a new game starts: balances,
    // career, deals, last season and the account book.
    ASSERT_EQ(game.size(), testing::kSlotFilesOfANewGame + 5);
    testing::ProgramFixture fx;
    const fs::path dir = fx.program.slotDir(2);
    int empties = 0, games = 0;
    for (long n = 0;; ++n) {
        SCOPED_TRACE("power cut after " + std::to_string(n) + " changes");
        fs::remove_all(dir);
        fs::resize_file(fx.program.slotsFile(), 0);
        bool cut = false;
        {
            DiskFault power(DiskFault::Kind::PowerCut, n);
            try {
                fx.newGame(2, 1, 7, 99);
            } catch (const IoError& e) {
                EXPECT_NE(std::string(e.what()).find("výpadek proudu"), std::string::npos);
            }
            cut = power.fired();
        }
        SlotTransaction::recover(dir);
        const Files now = snapshot(dir);
        if (now.empty())
            ++empties;
        else if (now == game)
            ++games;
        else
            ADD_FAILURE() << "the slot holds part of the new game";
        if (!readSlots(fx.program.slotsFile()).empty()) {
            EXPECT_EQ(now, game) << "the list names a slot without its game";
        }
        EXPECT_FALSE(fs::exists(SlotTransaction::freshFolder(dir)));
        EXPECT_EQ(
            std::distance(fs::directory_iterator(fx.program.savesDir()), fs::directory_iterator()),
            2)
            << "saves.dat and the slot folder alone";
        if (!cut)
            break;
    }
    EXPECT_GT(empties, 3);
    EXPECT_GE(games, 1);
}

// A complete journal that names a file outside the slot, writes past a
// file's end or leaves a gap is refused with a message, and nothing changes:
// not the files, not the journal.
TEST(DayCommit, JournalOutsideTheSlotIsRefused) {
    testing::TempDir tmp;
    const fs::path dir = tmp.path() / "2";
    fs::create_directories(dir);
    std::ofstream(dir / "a.sav") << "abcd";
    std::ofstream(tmp.path() / "saves.dat") << "list";
    const std::vector<std::uint8_t> x{'x', 'x'};
    struct Case {
        const char* what;
        JournalFile entry;
        const char* message;
    };
    const std::span<const std::uint8_t> xs(x);
    const Case cases[] = {
        {"parent folder", {"../saves.dat", 4, {{0, xs}}}, "mimo složku"},
        {"path", {"sub/a.sav", 4, {{0, xs}}}, "mimo složku"},
        {"dot", {".", 4, {{0, xs}}}, "mimo složku"},
        {"empty name", {"", 2, {{0, xs}}}, "mimo složku"},
        {"the journal", {kJournalName, 2, {{0, xs}}}, "mimo složku"},
        {"past the new length", {"a.sav", 4, {{3, xs}}}, "za konec souboru"},
        {"offset overflow", {"a.sav", 4, {{~std::uint64_t{0}, xs}}}, "za konec souboru"},
        {"gap after the end", {"a.sav", 8, {{6, xs}}}, "mezeru"},
        {"new file with a gap", {"b.sav", 4, {{2, xs}}}, "mezeru"},
        {"huge", {"a.sav", std::uint64_t{1} << 40, {}}, "prodlužuje"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> journal = encodeJournal({c.entry});
        std::ofstream(dir / kJournalName, std::ios::binary)
            .write(reinterpret_cast<const char*>(journal.data()),
                   static_cast<std::streamsize>(journal.size()));
        const Files before = snapshot(dir);
        try {
            SlotTransaction::recover(dir);
            ADD_FAILURE() << "accepted";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find("deník zápisu"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(snapshot(dir), before);
        EXPECT_EQ(testing::bytesOf(tmp.path() / "saves.dat"),
                  (std::vector<char>{'l', 'i', 's', 't'}));
        EXPECT_FALSE(fs::exists(dir / "b.sav"));
    }
    // A file named twice.
    const JournalFile a{"a.sav", 4, {{0, xs}}};
    const std::vector<std::uint8_t> twice = encodeJournal({a, a});
    std::ofstream(dir / kJournalName, std::ios::binary)
        .write(reinterpret_cast<const char*>(twice.data()),
               static_cast<std::streamsize>(twice.size()));
    EXPECT_THROW(SlotTransaction::recover(dir), IoError);
    EXPECT_EQ(testing::bytesOf(dir / "a.sav"), (std::vector<char>{'a', 'b', 'c', 'd'}));
}

// The running game holds its slot in memory: a side file that no rule read
// when the slot was opened is read, created and written through the same
// unit of work, and a change outside any unit is a unit of its own.
TEST(DayCommit, ImageServesEveryFileOfTheSlot) {
    DayFixture f(0);
    GameRandom rnd(3);
    HeadlessUi ui;
    Session s(f.fx.program, rnd, ui);
    s.loadSlot(1);
    std::ofstream(f.dir() / "later.sav") << "12";
    const std::vector<std::uint8_t> x{'x'};
    Store& files = s.game().files();
    EXPECT_TRUE(files.exists("later.sav"));
    EXPECT_FALSE(files.exists("extra.sav"));
    {
        SlotTransaction unit(files);
        files.append("later.sav", x);
        files.replace("extra.sav", x);
        EXPECT_TRUE(files.exists("extra.sav"));
        EXPECT_FALSE(fs::exists(f.dir() / "extra.sav"));
        unit.commit();
    }
    EXPECT_EQ(testing::bytesOf(f.dir() / "later.sav"), (std::vector<char>{'1', '2', 'x'}));
    EXPECT_EQ(testing::bytesOf(f.dir() / "extra.sav"), (std::vector<char>{'x'}));
    // Outside a unit the write lands at once, through a journal of its own.
    files.write("extra.sav", 0, std::vector<std::uint8_t>{'y'});
    EXPECT_EQ(testing::bytesOf(f.dir() / "extra.sav"), (std::vector<char>{'y'}));
    EXPECT_FALSE(journalPending(f.dir())) << "the game keeps its journal finished";
    // A unit dropped without commit leaves neither the files nor the image
    // changed.
    {
        SlotTransaction unit(files);
        files.replace("extra.sav", std::vector<std::uint8_t>{'z', 'z'});
    }
    EXPECT_EQ(files.size("extra.sav"), 1u);
    s.playDay();
    EXPECT_EQ(s.game().state.day, 1);
    EXPECT_EQ(testing::bytesOf(f.dir() / "extra.sav"), (std::vector<char>{'y'}));
}

// A file that changes its length from unit to unit (the chronicle's grow
// every day) lands byte for byte: on the disk of a held folder, and in a
// store of files in memory, whose dropped unit puts back exactly what the
// last commit left.
TEST(DayCommit, FileThatGrowsAndShrinksLandsByteForByte) {
    using Bytes = std::vector<std::uint8_t>;
    const auto run = [](const fs::path& at, std::size_t n) {
        Bytes b(n);
        std::iota(b.begin(), b.end(), static_cast<std::uint8_t>(at.string().size() + n));
        return b;
    };
    struct Step {
        const char* what;
        std::function<void(Store&, Bytes&)> apply;
    };
    const fs::path name = "grows.sav";
    const std::vector<Step> steps{
        {"append a few bytes to a long file",
         [&](Store& s, Bytes& want) {
             const Bytes more = run(name, 7);
             s.append(name.native(), more);
             want.insert(want.end(), more.begin(), more.end());
         }},
        {"write inside and past the end",
         [&](Store& s, Bytes& want) {
             const Bytes inside{1, 2, 3};
             s.write(name.native(), 1500, inside);
             std::copy(inside.begin(), inside.end(), want.begin() + 1500);
             const Bytes past = run(name, 40);
             s.write(name.native(), want.size() - 10, past);
             want.resize(want.size() - 10);
             want.insert(want.end(), past.begin(), past.end());
         }},
        {"replace with a shorter file",
         [&](Store& s, Bytes& want) {
             want = run(name, 1030);
             s.replace(name.native(), want);
         }},
        {"append a chunk's worth after that",
         [&](Store& s, Bytes& want) {
             const Bytes more = run(name, 1100);
             s.append(name.native(), more);
             want.insert(want.end(), more.begin(), more.end());
         }},
    };
    testing::TempDir tmp;
    const Bytes start = run(name, 3000);
    Store onDisk(tmp.path());
    onDisk.replace(name.native(), start);
    onDisk.hold();
    Store inMemory(tmp.path(), {{name.native(), start}});
    for (Store* files : {&onDisk, &inMemory}) {
        SCOPED_TRACE(files == &onDisk ? "on the disk" : "in memory");
        Bytes want = start;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            {
                SlotTransaction unit(*files);
                step.apply(*files, want);
                unit.commit();
            }
            EXPECT_EQ(files->readAll(name.native()), want);
            if (files == &onDisk) {
                const std::vector<char> disk = testing::bytesOf(tmp.path() / name);
                EXPECT_EQ(Bytes(disk.begin(), disk.end()), want);
            }
            // Dropped: a unit that only appends, and one that writes over.
            {
                SlotTransaction unit(*files);
                files->append(name.native(), run(name, 5));
            }
            EXPECT_EQ(files->readAll(name.native()), want);
            {
                SlotTransaction unit(*files);
                files->write(name.native(), 0, run(name, want.size() + 5));
            }
            EXPECT_EQ(files->readAll(name.native()), want);
        }
    }
}

// A store filled from bytes plays a day as the slot on the disk does, file
// for file, and never touches the disk: not its folder, not the other slots.
TEST(DayCommit, StoreOfFilesInMemoryPlaysTheDayWithoutTheDisk) {
    DayFixture f(2);
    SlotImage::Files held;
    for (const auto& [name, bytes] : f.before)
        held.emplace(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    const Files afterOnDisk = f.filesAfterTheDay(9);
    restore(f.dir(), f.before);
    const Files saves = snapshot(f.fx.program.savesDir());

    GameRandom rnd(9);
    HeadlessUi ui;
    Session s(f.fx.program, rnd, ui);
    s.loadSlot(1, std::make_unique<Store>(f.dir(), held));
    Store& files = s.game().files();
    EXPECT_TRUE(files.inMemory());
    EXPECT_FALSE(files.exists("extra.sav"));
    EXPECT_THROW(files.readAll("extra.sav"), IoError);
    // A unit dropped without commit puts back what the files held.
    {
        SlotTransaction unit(files);
        files.replace(kMainSavName, std::vector<std::uint8_t>{'x'});
        files.replace("extra.sav", std::vector<std::uint8_t>{'x'});
    }
    EXPECT_FALSE(files.exists("extra.sav"));
    EXPECT_EQ(files.readAll(kMainSavName), held.at(kMainSavName));
    s.playDay();
    EXPECT_EQ(s.game().state.day, 3);
    for (const auto& [name, bytes] : afterOnDisk) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> now = files.readAll(name);
        EXPECT_EQ(std::vector<char>(now.begin(), now.end()), bytes);
    }
    EXPECT_EQ(snapshot(f.fx.program.savesDir()), saves);
    // Reading the slot again keeps the store's files, not the disk's.
    s.loadSlot(1);
    EXPECT_EQ(s.game().state.day, 3);

    // Damaged bytes are refused as a damaged file is, and the game held stays.
    SlotImage::Files damaged = held;
    damaged.at(kMainSavName).pop_back();
    try {
        s.loadSlot(1, std::make_unique<Store>(f.dir(), std::move(damaged)));
        ADD_FAILURE() << "loaded";
    } catch (const IoError& e) {
        EXPECT_EQ(e.path(), f.dir() / kMainSavName);
    }
    EXPECT_EQ(s.game().state.day, 3);
    EXPECT_THROW(s.loadSlot(4, std::make_unique<Store>(f.dir(), held)), std::invalid_argument);
}

// One running program per saves folder: a second lock on it is refused with
// the game's message until the first one is gone.
TEST(DayCommit, SavesFolderTakesOneLock) {
    testing::ProgramFixture fx;
    std::optional<SavesLock> first(std::in_place, fx.program);
    try {
        SavesLock second(fx.program);
        ADD_FAILURE() << "a second lock was given";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find(kSavesInUse), std::string::npos);
    }
    first.reset();
    EXPECT_NO_THROW(SavesLock again(fx.program));
}

} // namespace
} // namespace dravelin
