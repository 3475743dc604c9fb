// A whole season of league rounds played headlessly.
#include "game/session.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

namespace dravelin {
namespace {

using testing::bytesOf;

TEST(SeasonPlay, DaysZeroToSeventyFiveCompleteTheLeagues) {
    testing::ProgramFixture fx;
    fx.newGame(1, 2, 7, 4242);
    GameRandom rnd(99);
    HeadlessUi ui;
    ui.keepBoards = false;
    Session session(fx.program, rnd, ui);
    session.loadSlot(1);
    for (int day = 0; day <= 75; ++day) {
        ASSERT_EQ(session.game().state.day, day);
        session.playDay();
        ASSERT_EQ(encodeRecord(loadGameState(fx.program.slotDir(1) / "main.sav")),
                  encodeRecord(session.game().state))
            << "main.sav after day " << day;
    }
    EXPECT_EQ(session.game().state.day, 76);
    EXPECT_EQ(session.game().state.leagueRound, 31);
    EXPECT_EQ(ui.matchesShown, 30) << "one match screen per league round of the manager";
    for (int N = 1; N <= 2; ++N) {
        int goalsFor = 0, goalsAgainst = 0, wins = 0, losses = 0;
        for (int r = 1; r <= 16; ++r) {
            const TClub c = readClub(session.game().dir(), N, r);
            EXPECT_EQ(c.wins + c.draws + c.losses, 30) << N << "/" << r;
            EXPECT_EQ(c.points, 3 * c.wins + c.draws) << N << "/" << r;
            goalsFor += c.goalsFor;
            goalsAgainst += c.goalsAgainst;
            wins += c.wins;
            losses += c.losses;
            // Every player's league appearances fit in 30 rounds.
            for (const TPlayer& p : readSquad(session.game().dir(), N, r, c.playerCount))
                EXPECT_LE(p.leagueMatches, 30);
        }
        EXPECT_EQ(goalsFor, goalsAgainst) << "league " << N;
        EXPECT_EQ(wins, losses) << "league " << N;
        // The fixture list holds the season's results.
        int fixtureGoals = 0;
        for (const TFixture& f : readFixtures(session.game().folder.fixtureFile(N)))
            for (const TFixtureMatch& m : f.matches)
                fixtureGoals += m.homeGoals + m.awayGoals;
        EXPECT_EQ(fixtureGoals, goalsFor);
    }
}

TEST(SeasonPlay, SameSeedPlaysIntoIdenticalFiles) {
    testing::ProgramFixture a, b;
    for (auto* fx : {&a, &b}) {
        fx->newGame(2, 1, 3, 7);
        GameRandom rnd(1234);
        HeadlessUi ui;
        Session s(fx->program, rnd, ui);
        s.loadSlot(2);
        for (int d = 0; d < 12; ++d)
            s.playDay();
    }
    for (const auto& e : fs::directory_iterator(a.program.slotDir(2)))
        EXPECT_EQ(bytesOf(e.path()), bytesOf(b.program.slotDir(2) / e.path().filename()))
            << e.path().filename();
}

} // namespace
} // namespace dravelin
