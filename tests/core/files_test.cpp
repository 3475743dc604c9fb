// The file layer: record access, its errors, and the guards on save data.
#include "records/gamefiles.h"
#include "support/diskfiles.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace dravelin {
namespace {

using testing::TempDir;

// The temporary stream is destroyed at the end of the statement, which flushes and closes it, so
// the bytes are on disk for the next call. An existing file is replaced. With n = 0 the file
// exists but is empty, which is a different case from a missing file.
void writeBytes(const fs::path& p, std::size_t n, char fill = 0) {
    std::ofstream(p, std::ios::binary) << std::string(n, fill);
}

TEST(Files, ShortMissingOrOutOfRangeRecordsRaiseTheIoErrorNamingTheFile) {
    TempDir dir;
    writeBytes(dir.path() / "1liga.sav", TClub::kSize * 2 - 1); // one whole record and a stub
    // The last argument counts clubs from 1: club 1 is the whole record, club 2 falls on the stub
    // that lacks one byte, and 0 is refused below.
    EXPECT_NO_THROW(readClub(dir.path(), 1, 1));
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"short record", [&] { readClub(dir.path(), 1, 2); }, "1liga.sav"},
        {"beyond the end", [&] { readClub(dir.path(), 1, 9); }, "1liga.sav"},
        {"record zero", [&] { readClub(dir.path(), 1, 0); }, "1liga.sav"},
        {"missing file", [&] { readClub(dir.path(), 4, 1); }, "4liga.sav"},
        {"missing squad", [&] { readSquad(dir.path(), 1, 1, 3); }, "1liga.plr"},
        {"missing game state", [&] { loadGameState(dir.path() / "main.sav"); }, "main.sav"},
        {"short fixture list",
         [&] {
             // The length is an exact multiple of the record size, so the refusal has to come from
             // too few rounds and not from a cut record.
             writeBytes(dir.path() / "liga1.los", TFixture::kSize * 29);
             readFixtures(dir.path() / "liga1.los");
         },
         "liga1.los"},
        {"write far past the end", [&] { writeClub(dir.path(), 1, 5, TClub{}); }, "1liga.sav"},
        {"empty history",
         [&] {
             writeBytes(dir.path() / "main.hst", 0);
             readLastHistory(dir.path() / "main.hst");
         },
         "main.hst"},
    };
    // The cases share one directory. ADD_FAILURE does not return, so one silent case does not hide
    // the rest, while an exception of another type escapes the handler and fails the test.
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos)
                << c.what << ": " << e.what();
            EXPECT_EQ(e.path().filename(), c.file) << c.what;
        }
    }
}

TEST(Files, SquadBlocksStartAtFortyPerClubWhateverTheCounts) {
    TempDir dir;
    writeBytes(dir.path() / "2liga.plr", TPlayer::kSize * 40 * 3);
    TPlayer p;
    p.surname.set("Third");
    writePlayer(dir.path(), 2, 3, 1, p);
    p.surname.set("Last");
    writePlayer(dir.path(), 2, 3, 40, p);
    // readRecord takes a zero-based index over the whole file: (3 - 1) * 40 + (1 - 1) = 80 for the
    // first player of club 3, and 80 + 39 = 119 for the fortieth.
    const auto raw = readRecord<TPlayer>(playerFile(dir.path(), 2), 80);
    EXPECT_EQ(raw.surname.str(), "Third");
    EXPECT_EQ(readRecord<TPlayer>(playerFile(dir.path(), 2), 119).surname.str(), "Last");
    const auto squad = readSquad(dir.path(), 2, 3, 1);
    ASSERT_EQ(squad.size(), 1u);
    EXPECT_EQ(squad[0].surname.str(), "Third");
    EXPECT_TRUE(readSquad(dir.path(), 2, 3, 0).empty());
    // A player number of 41 would map to index 120, outside the club's block of 80 to 119.
    EXPECT_THROW(writePlayer(dir.path(), 2, 3, 41, p), IoError);
}

TEST(Files, PlayerCountAboveFortyIsRefused) {
    TempDir dir;
    writeBytes(dir.path() / "1liga.plr", TPlayer::kSize * 40 * 3);
    // The file holds 120 records, so 41 of them could be read from club 1. The refusal therefore
    // comes from the count, which would run into the next club's block, and not from the end of
    // the file.
    EXPECT_THROW(readSquad(dir.path(), 1, 1, 41), IoError);
    EXPECT_THROW(readSquad(dir.path(), 1, 1, 255), IoError);
    EXPECT_EQ(readSquad(dir.path(), 1, 1, 40).size(), 40u);
}

TEST(Files, SlotNameMustBeOneDigit) {
    const ProgramFolder program("/tmp/game");
    // The candidates cover a second digit, path separators, parent steps, a letter and blanks on
    // either side, since the name becomes a directory under saves.
    for (const std::string bad : {"", "10", "../x", "/etc", "a", "0/..", " 1", "1 "})
        EXPECT_THROW(SaveFolder(program, bad), IoError) << "'" << bad << "'";
    for (char c = '0'; c <= '9'; ++c) {
        const SaveFolder f(program, std::string(1, c));
        EXPECT_EQ(f.dir(), fs::path("/tmp/game/saves") / std::string(1, c));
        EXPECT_EQ(f.mainSav().parent_path(), f.dir());
    }
}

TEST(Files, GameStateHistoryAndSlotsPersist) {
    TempDir dir;
    TGameState g;
    g.slotName.set("3");
    g.league = 2;
    g.clubIndex = 4;
    g.leagueRound = 20;
    g.day = 42;
    g.cupTies[5].home = 217;
    saveGameState(dir.path() / "main.sav", g);
    EXPECT_EQ(fs::file_size(dir.path() / "main.sav"), TGameState::kSize);
    // Comparing the encoded bytes covers the fields this test leaves at their defaults as well as
    // those it sets.
    EXPECT_EQ(encodeRecord(loadGameState(dir.path() / "main.sav")), encodeRecord(g));

    writeBytes(dir.path() / "main.hst", 0);
    THistoryEntry e;
    e.year = 2000;
    appendHistory(dir.path() / "main.hst", e);
    e.year = 2001;
    appendHistory(dir.path() / "main.hst", e);
    // The entry still carries year 2001, so this rewrite must replace the second entry in place:
    // the size stays 2 and the year 2000 entry is untouched.
    e.place = 4;
    rewriteLastHistory(dir.path() / "main.hst", e);
    const auto hist = readHistory(dir.path() / "main.hst");
    ASSERT_EQ(hist.size(), 2u);
    EXPECT_EQ(hist[0].year, 2000);
    EXPECT_EQ(hist[1].place, 4);

    writeBytes(dir.path() / "saves.dat", 0);
    TSaveSlot s;
    s.gameName.set("a");
    s.slot = 1;
    appendSlot(dir.path() / "saves.dat", s);
    s.gameName.set("b");
    rewriteSlot(dir.path() / "saves.dat", 0, s);
    // Rewriting takes a zero-based position in the file, not the slot number stored in the record.
    // With one entry, position 1 is just past the end and must throw instead of appending.
    EXPECT_THROW(rewriteSlot(dir.path() / "saves.dat", 1, s), IoError);
    const auto slots = readSlots(dir.path() / "saves.dat");
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].gameName.str(), "b");
}

TEST(Files, FixtureListsRoundTripAllThirtyRounds) {
    TempDir dir;
    FixtureList list{};
    // The pairings are 1-16, 2-15 up to 8-9, so each of the sixteen clubs appears once a round.
    // The goals r % 10 tell neighbouring rounds apart, which exposes a shifted round.
    for (std::size_t r = 0; r < kLeagueRounds; ++r)
        for (std::size_t k = 0; k < 8; ++k)
            list[r].matches[k] = TFixtureMatch{.home = static_cast<int>(k) + 1,
                                               .away = 16 - static_cast<int>(k),
                                               .homeGoals = static_cast<std::uint8_t>(r % 10),
                                               .awayGoals = 0,
                                               .reserved10 = {}};
    writeFixtures(dir.path() / "liga2.los", list);
    // Thirty rounds in 2880 bytes make 96 bytes a round, or 12 for each of its eight matches.
    EXPECT_EQ(fs::file_size(dir.path() / "liga2.los"), 2880u);
    const FixtureList back = readFixtures(dir.path() / "liga2.los");
    for (std::size_t r = 0; r < kLeagueRounds; ++r)
        EXPECT_EQ(encodeRecord(back[r]), encodeRecord(list[r]));
}

} // namespace
} // namespace dravelin
