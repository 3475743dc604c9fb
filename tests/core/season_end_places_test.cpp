// What the season end carries into the next season beyond the leagues: the
// domestic cup winner's UEFA Cup place after a Champions League final, and
// the scout's task following its club through relegation, promotion and the
// new record order.
#include "calendar/tables.h"
#include "day/season_end.h"
#include "records/cp1250.h"
#include "records/leagues.h"
#include "session/session.h"
#include "support/gamefixture.h"
#include "transfers/scout.h"

#include <gtest/gtest.h>

namespace dravelin {
namespace {

using testing::ProgramFixture;

int clubsOnStage(const fs::path& dir, std::uint8_t stage) {
    int n = 0;
    for (int league = 1; league <= kLeagues; ++league)
        for (const TClub& c : readAllRecords<TClub>(clubFile(dir, league)))
            n += c.euroStage == stage;
    return n;
}

// The manager's first-league club (finishing 8th) has won the domestic cup on
// day 73 and meets a foreign club in the Champions League final of day 74.
// Days 74, 75 (the last league round) and 76 are played; the final's result
// follows the seed.
TEST(CupWinnerInTheChampionsLeagueFinal, StartsTheNextSeasonInTheUefaCup) {
    struct Case {
        std::uint64_t seed;
        const char* clResult; // how the final went for the manager
    };
    const Case cases[] = {{6, "vítěz"}, {1, "finále"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clResult) + ", seed " + std::to_string(c.seed));
        ProgramFixture fx;
        fx.newGame(0, 1, 4, 1234);
        TGameState state = testing::moveToSeasonEnd(fx.program, 0, 8);
        const fs::path dir = fx.program.slotDir(0);
        // Nobody else holds the cup: the crafted winner of moveToSeasonEnd is
        // taken out.
        std::vector<TClub> first = readAllRecords<TClub>(clubFile(dir, 1));
        for (TClub& club : first)
            club.cupStage = club.euroStage = 0;
        TClub& mine = first.at(static_cast<std::size_t>(state.clubIndex - 1));
        mine.cupStage = 8;   // the cup's winner
        mine.euroStage = 18; // in the Champions League final
        writeAllRecords<TClub>(clubFile(dir, 1), first);
        TClub foreign = readClub(dir, 4, 1);
        foreign.euroStage = 18;
        writeClub(dir, 4, 1, foreign);
        state.day = 74;
        state.leagueRound = 30;
        state.clTies[0].first = {1000 + state.clubIndex, 4001, 0, 0, {}};
        saveGameState(dir / "main.sav", state);
        const std::string name = mine.name.str();

        GameRandom rnd(c.seed);
        HeadlessUi ui;
        Session s(fx.program, rnd, ui);
        s.loadSlot(0);
        for (int day = 74; day <= 76; ++day)
            ASSERT_EQ(s.playDay(), DayOutcome::Played) << day;

        const TGameState& st = s.game().state;
        ASSERT_EQ(st.day, 0);
        ASSERT_EQ(st.league, 1);
        const TClub club = readClub(dir, 1, st.clubIndex);
        ASSERT_EQ(club.name.str(), name);
        EXPECT_EQ(club.euroStage, 2) << "the cup's UEFA Cup place";
        const std::vector<THistoryEntry> h = readHistory(dir / "main.hst");
        ASSERT_GE(h.size(), 2u);
        EXPECT_EQ(cp1250ToUtf8(h[h.size() - 2].clResult.str()), c.clResult);
        EXPECT_EQ(h.back().uefaResult.str(), "hraje se");
        EXPECT_EQ(cp1250ToUtf8(h.back().clResult.str()), "neúčast");
        // 38 foreign clubs and the cup's winner in the first round, and the 82
        // qualifiers drawn at once (1 -> 2): nobody else lost or took a place.
        EXPECT_EQ(clubsOnStage(dir, 2), 39 + 82);
        EXPECT_EQ(clubsOnStage(dir, 1), 0);
    }
}

// The cup final of day 73: its winner gets the UEFA Cup place at once, over a
// UEFA Cup winner's 9, but a winner still to play the Champions League final
// keeps that final's 18 for one more day.
TEST(CupFinalDay, WinnerTakesTheUefaCupPlaceUnlessTheChampionsFinalWaits) {
    struct Case {
        std::uint8_t homeEuroStage, awayEuroStage;
    };
    const Case cases[] = {{9, 18}, {18, 9}, {0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.homeEuroStage) + " against " +
                     std::to_string(c.awayEuroStage));
        ProgramFixture fx;
        fx.newGame(0, 2, 4, 77);
        const fs::path dir = fx.program.slotDir(0);
        TGameState state = loadGameState(dir / "main.sav");
        TClub home = readClub(dir, 1, 5), away = readClub(dir, 3, 7);
        home.cupStage = away.cupStage = 8;
        home.euroStage = c.homeEuroStage;
        away.euroStage = c.awayEuroStage;
        writeClub(dir, 1, 5, home);
        writeClub(dir, 3, 7, away);
        state.day = 73;
        state.cupTies[0] = {105, 307, 0, 0, {}};
        saveGameState(dir / "main.sav", state);

        GameRandom rnd(9);
        HeadlessUi ui;
        Session s(fx.program, rnd, ui);
        s.loadSlot(0);
        ASSERT_EQ(s.playDay(), DayOutcome::Played);
        home = readClub(dir, 1, 5);
        away = readClub(dir, 3, 7);
        const bool homeWon = home.cupStage == 8;
        ASSERT_EQ(homeWon ? away.cupStage : home.cupStage, 99);
        const TClub& winner = homeWon ? home : away;
        const TClub& loser = homeWon ? away : home;
        const std::uint8_t before = homeWon ? c.homeEuroStage : c.awayEuroStage;
        EXPECT_EQ(winner.euroStage, before == 18 ? 18 : 2);
        EXPECT_EQ(loser.euroStage, homeWon ? c.awayEuroStage : c.homeEuroStage);
    }
}

// Day 76 played from one prepared slot, with the scout on a given club or
// without a task.
class ScoutAtSeasonEnd : public ::testing::Test {
protected:
    void SetUp() override {
        fx.newGame(0, 1, 4, 1234);
        testing::moveToSeasonEnd(fx.program, 0, 8);
        prepared = testing::snapshot(dir());
        order1 = finalOrder(readAllRecords<TClub>(clubFile(dir(), 1)));
        order2 = finalOrder(readAllRecords<TClub>(clubFile(dir(), 2)));
    }
    fs::path dir() const { return fx.program.slotDir(0); }

    // Plays day 76 from the prepared slot; returns the game state after it.
    TGameState play(std::uint16_t scoutClub) {
        testing::restore(dir(), prepared);
        TGameState state = loadGameState(dir() / "main.sav");
        state.scoutClub = scoutClub;
        if (scoutClub != 0)
            state.scoutPlayer = watched(scoutClub);
        saveGameState(dir() / "main.sav", state);
        // The season end alone: the end of the day after it may deliver the
        // scout's report, which ends the task.
        GameRandom rnd(5);
        HeadlessUi ui;
        Game g = fx.load(0, rnd, ui);
        EXPECT_TRUE(seasonEnd(g));
        return g.state;
    }
    // The third player of the club a scout code names, as the files hold it now.
    TPlayer watched(int code) const {
        const TClub c = readClub(dir(), code / 1000, code % 1000);
        return readSquad(dir(), code / 1000, code % 1000, c.playerCount).at(2);
    }
    std::string nameAt(int code) const {
        return readClub(dir(), code / 1000, code % 1000).name.str();
    }

    ProgramFixture fx;
    testing::Files prepared;
    std::vector<int> order1, order2;
};

TEST_F(ScoutAtSeasonEnd, TheTaskFollowsItsClubAndChangesNoDraw) {
    // A run without a task: which clubs of the lower leagues went up, and the
    // league files that every run with a task must reproduce.
    play(0);
    std::vector<int> promoted, stayed; // records of league 3 that went up, and the others
    testing::Files reference;
    for (int n = 1; n <= kLeagues; ++n)
        for (const std::string& f :
             {std::to_string(n) + "liga.sav", std::to_string(n) + "liga.plr"})
            reference[f] = testing::bytesOf(dir() / f);
    const auto l2After = readAllRecords<TClub>(clubFile(dir(), 2));
    testing::restore(dir(), prepared);
    const auto l3Before = readAllRecords<TClub>(clubFile(dir(), 3));
    for (std::size_t r = 0; r < l3Before.size(); ++r) {
        const bool wentUp = std::any_of(l2After.begin(), l2After.end(), [&](const TClub& c) {
            return c.name.str() == l3Before[r].name.str();
        });
        (wentUp ? promoted : stayed).push_back(static_cast<int>(r) + 1);
    }
    ASSERT_EQ(promoted.size(), 2u);

    struct Case {
        const char* what;
        int code;
    };
    const Case cases[] = {
        {"1st league, 15th: down", 1000 + order1[14]},
        {"1st league, 16th: down", 1000 + order1[15]},
        {"1st league, 10th: reshuffled", 1000 + order1[9]},
        {"2nd league, champion: up", 2000 + order2[0]},
        {"2nd league, runner-up: up", 2000 + order2[1]},
        {"2nd league, 15th: down", 2000 + order2[14]},
        {"2nd league, 16th: down", 2000 + order2[15]},
        {"2nd league, 7th: reshuffled", 2000 + order2[6]},
        {"lower leagues: up", 3000 + promoted[0]},
        {"lower leagues: up", 3000 + promoted[1]},
        {"lower leagues: stays", 3000 + stayed[0]},
        {"foreign club", 4007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", code " + std::to_string(c.code));
        testing::restore(dir(), prepared);
        const std::string name = nameAt(c.code);
        const TPlayer player = watched(c.code);
        const TGameState st = play(static_cast<std::uint16_t>(c.code));
        ASSERT_NE(st.scoutClub, 0);
        EXPECT_EQ(nameAt(st.scoutClub), name);
        const int L = st.scoutClub / 1000, r = st.scoutClub % 1000;
        const auto squad = readSquad(dir(), L, r, readClub(dir(), L, r).playerCount);
        EXPECT_TRUE(std::any_of(squad.begin(), squad.end(),
                                [&](const TPlayer& p) { return samePlayer(p, player); }));
        for (const auto& [file, bytes] : reference)
            EXPECT_EQ(testing::bytesOf(dir() / file), bytes) << file << ": a draw changed";
    }
}

// The end-of-day step when the report is due: the scout reports on a player
// still at the club of the task; a player who has left it (sold, or retired
// and replaced) ends the task without a report. One draw either way.
TEST(ScoutDay, PlayerWhoLeftTheClubEndsTheTaskWithoutAReport) {
    ProgramFixture fx;
    fx.newGame(0, 1, 4, 1234);
    const fs::path dir = fx.program.slotDir(0);
    const TClub club = readClub(dir, 5, 12);
    const TPlayer player = readSquad(dir, 5, 12, club.playerCount).at(3);
    struct Case {
        const char* what;
        int draw;      // Random(100): the report is due while draw + 1 < 55 (league 5)
        bool leaves;   // the slot of the player is taken by a new one
        bool reported; // the report is shown
        bool busy;     // the task still runs afterwards
    };
    const Case cases[] = {
        {"still there, report due", 0, false, true, false},
        {"left, report due", 0, true, false, false},
        {"left, report not yet due", 60, true, false, true},
        {"still there, report not yet due", 99, false, false, true},
    };
    const testing::Files prepared = testing::snapshot(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::restore(dir, prepared);
        if (c.leaves)
            writePlayer(dir, 5, 12, 4, testing::makePlayer(Line::Defender, 60, 60, "Nový"));
        ScriptedRandom rnd{c.draw};
        HeadlessUi ui;
        Game g = fx.load(0, rnd, ui);
        g.state.scoutClub = 5012;
        g.state.scoutPlayer = player;
        scoutDay(g);
        EXPECT_EQ(rnd.drawn(), 1u);
        EXPECT_EQ(ui.messages.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(ui.messages[0].title, "Informace o hráči");
            EXPECT_EQ(ui.messages[0].text, scoutReport(player, club.name.str()));
        }
        EXPECT_EQ(g.state.scoutClub, c.busy ? 5012 : 0);
        EXPECT_EQ(encodeRecord(g.state.scoutPlayer), encodeRecord(player))
            << "the copy stays, as after a cancellation";
    }
}

} // namespace
} // namespace dravelin
