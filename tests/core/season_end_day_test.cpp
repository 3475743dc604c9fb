// Day 76 played through the session on a built game: the season end with the
// new season in one click, its failures and the dismissal.
#include "calendar/tables.h"
#include "core/money.h"
#include "day/season_end.h"
#include "records/cp1250.h"
#include "records/diskfault.h"
#include "records/leagues.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace dravelin {
namespace {

using testing::bytesOf;

// Keeps the captions of the statistics windows shown.
struct RecordingUi : HeadlessUi {
    std::vector<std::string> captions;
    void showTables(const LeagueTables& t) override {
        captions.push_back(t.caption);
        HeadlessUi::showTables(t);
    }
};

// A new game moved to day 76 with final tables in which the manager's club
// finishes at `place` of its league (the other clubs in record order).
struct Day76 {
    testing::ProgramFixture fx;
    TGameState state;
    std::string club; // the manager's club name

    Day76(int league, int place, std::int32_t euroPoints = 0) {
        fx.newGame(0, league, 4, 1234);
        state = testing::moveToSeasonEnd(fx.program, 0, place, euroPoints);
        club = readClub(dir(), league, state.clubIndex).name.str();
    }
    fs::path dir() const { return fx.program.slotDir(0); }
    fs::path mainSav() const { return dir() / "main.sav"; }
    std::map<std::string, std::vector<char>> files() const {
        std::map<std::string, std::vector<char>> out;
        for (const auto& e : fs::directory_iterator(dir()))
            if (e.is_regular_file() && e.path().filename() != kJournalName)
                out[e.path().filename().string()] = bytesOf(e.path());
        EXPECT_GE(out.size(), testing::kSlotFilesOfANewGame) << "the slot's files";
        return out;
    }
};

TEST(SeasonEndDay, RelegatedManagerStartsTheNewSeasonInTheSecondLeague) {
    Day76 d(1, 15, 6);
    const std::int64_t moneyBefore = readClub(d.dir(), 1, d.state.clubIndex).money;
    GameRandom rnd(5);
    RecordingUi ui;
    Session s(d.fx.program, rnd, ui);
    s.loadSlot(0);
    ASSERT_EQ(s.playDay(), DayOutcome::Played);

    const TGameState& st = s.game().state;
    EXPECT_EQ(st.day, 0);
    EXPECT_EQ(st.leagueRound, 1);
    EXPECT_EQ(st.euroPoints, 0);
    ASSERT_EQ(st.league, 2);
    const TClub club = readClub(d.dir(), 2, st.clubIndex);
    EXPECT_EQ(club.name.str(), d.club) << "clubIndex points at his club after the reshuffle";
    EXPECT_EQ(encodeRecord(loadGameState(d.mainSav())), encodeRecord(st));

    EXPECT_EQ(ui.captions,
              (std::vector<std::string>{"Konečné statistiky 1.ligy", "Konečné statistiky 2.ligy"}));
    ASSERT_GE(ui.messages.size(), 10u);
    EXPECT_EQ(ui.messages[0].text, cp1250ToUtf8(d.club) + " sestupuje do druhé ligy!");
    // Base 4,000,000 for the relegated club, place 15: the gift lies between
    // 6,700,000 and 7,699,000; the six European points bring 6,000,000.
    const std::string giftText = "Od sponzorů získáváš za výkon v poslední sezóně dar ";
    const auto gift = std::find_if(ui.messages.begin(), ui.messages.end(),
                                   [&](const auto& m) { return m.text.rfind(giftText, 0) == 0; });
    ASSERT_NE(gift, ui.messages.end());
    EXPECT_EQ(std::next(gift)->text,
              "Za účast v evropských pohárech získáváš od UEFA 6 000 000 Kč");
    const std::int64_t earned = club.money - moneyBefore - 6'000'000;
    EXPECT_GE(earned, 6'700'000);
    EXPECT_LE(earned, 7'699'000);
    EXPECT_EQ(earned % 1000, 0);
    EXPECT_EQ(gift->text, giftText + zobraz(earned) + " Kč");

    const std::vector<THistoryEntry> h = readHistory(d.dir() / "main.hst");
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].place, 15);
    EXPECT_EQ(h[0].league, 1);
    EXPECT_EQ(h[1].year, 2001);
    EXPECT_EQ(h[1].league, 2);
    EXPECT_EQ(h[1].place, 0);

    // The after-round step ran at day -1: its progress display went over every club.
    int clubs = 0;
    for (int n = 1; n <= kLeagues; ++n)
        clubs += clubCount(d.dir(), n);
    EXPECT_EQ(ui.progressSteps, clubs);
    for (const char* scratch : {"temp1.sav", "temp1.plr", "temp2.sav", "temp2.plr"})
        EXPECT_EQ(fs::file_size(d.dir() / scratch), 0u) << scratch;
}

TEST(SeasonEndDay, AFileErrorLeavesTheSlotAsItWasBeforeTheDay) {
    // A fixture list cut short fails the second final table, after the roster
    // update and the first table; a power cut before the day's journal is
    // written fails the day's end.
    for (const bool atTheEnd : {false, true}) {
        Day76 d(2, 7);
        GameRandom rnd(8);
        HeadlessUi ui;
        Session s(d.fx.program, rnd, ui);
        s.loadSlot(0);
        if (!atTheEnd) {
            // Cut in the loaded game's files, which the session holds.
            Store& files = s.game().files();
            std::vector<std::uint8_t> cut = files.readAll("liga2.los");
            cut.resize(100);
            files.replace("liga2.los", cut);
        }
        const auto before = d.files();
        {
            std::optional<DiskFault> cut;
            if (atTheEnd)
                cut.emplace(DiskFault::Kind::PowerCut, 0);
            EXPECT_THROW(s.playDay(), IoError);
        }
        EXPECT_EQ(ui.tablesShown, atTheEnd ? 2 : 1);
        if (atTheEnd) {
            Session again(d.fx.program, rnd, ui);
            again.loadSlot(0); // settles what the cut left
            EXPECT_EQ(again.game().state.day, 76);
        }
        EXPECT_EQ(d.files(), before) << (atTheEnd ? "writing" : "reading");
        EXPECT_EQ(s.game().state.day, 76) << "the session holds the game as before the day";
    }
}

TEST(SeasonEndDay, DismissalEndsTheGameAndKeepsTheFinishedSeason) {
    Day76 d(2, 16);
    const auto before = d.files();
    GameRandom rnd(9);
    HeadlessUi ui;
    Session s(d.fx.program, rnd, ui);
    s.loadSlot(0);
    EXPECT_EQ(s.playDay(), DayOutcome::Dismissed);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().title, kDismissalTitle);
    EXPECT_EQ(ui.messages.back().text, kDismissalText);
    const auto after = d.files();
    // Beside the history only the career's side files (day/career.h) change.
    const std::set<std::string> changing = {"main.hst", kCareerFileName, kDealsFileName,
                                            kLastSeasonFileName};
    for (const auto& [name, bytes] : before) {
        if (!changing.contains(name)) {
            EXPECT_EQ(after.at(name), bytes) << name;
        }
    }
    const std::vector<THistoryEntry> h = readHistory(d.dir() / "main.hst");
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].place, 16);
    EXPECT_EQ(s.game().state.day, 76);
}

} // namespace
} // namespace dravelin
