// A whole season of league rounds played headlessly.
#include "competitions/cup.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace dravelin {
namespace {

using testing::bytesOf;

// Clubs of the three domestic files at each cup stage.
std::map<int, int> cupStages(const fs::path& dir) {
    // Counting goes through operator[], so a stage that no club stands at has no key: count() then
    // gives 0, and at() throws and fails the test instead of passing as zero.
    std::map<int, int> n;
    for (int N = 1; N <= 3; ++N)
        for (const TClub& c : readAllRecords<TClub>(clubFile(dir, N)))
            ++n[c.cupStage];
    return n;
}

// After a cup day: the round's losers are out and exactly the clubs of the
// next round stand one stage up, each in one stored tie against another club.
void expectCupDrawn(const Game& game, const CupRound& r) {
    const std::map<int, int> n = cupStages(game.folder.dir());
    EXPECT_EQ(n.count(r.stage), 0u) << "nobody left at stage " << r.stage;
    EXPECT_EQ(n.at(r.stage + 1), 2 * r.nextTies) << r.title;
    // One set spans all ties and both sides, so a club drawn twice fails the insert even when the
    // two ties are far apart.
    std::set<std::int32_t> seen;
    for (int i = 0; i < r.nextTies; ++i) {
        const TCupTie& t = game.state.cupTies[static_cast<std::size_t>(i)];
        EXPECT_NE(t.home, t.away);
        for (const std::int32_t code : {t.home, t.away}) {
            EXPECT_TRUE(seen.insert(code).second) << code;
            // A tie stores a club as league * 100 + record, so 214 is record 14 of league 2.
            // Division and remainder take the code apart again.
            EXPECT_EQ(readClub(game.folder.dir(), code / 100, code % 100).cupStage, r.stage + 1)
                << r.title << ": " << code;
        }
    }
}

TEST(SeasonPlay, DaysZeroToSeventyFiveCompleteTheLeaguesAndTheCup) {
    testing::ProgramFixture fx;
    fx.newGame(1, 2, 7, 4242);
    GameRandom rnd(99);
    HeadlessUi ui;
    ui.keepBoards = false;
    Session session(fx.program, rnd, ui);
    session.loadSlot(1);
    {
        const std::map<int, int> n = cupStages(session.game().folder.dir());
        EXPECT_EQ(n.at(2), 112) << "the first round's 96 clubs and the first league";
    }
    // The code is built the same way as the codes in the ties, so the two can be compared
    // directly: league 2, club 7 gives 207.
    const std::int32_t manager = session.game().state.league * 100 + session.game().state.clubIndex;
    int cupMatches = 0;
    for (int day = 0; day <= 75; ++day) {
        // ASSERT stops the season at the first day out of step, because the ties below are looked
        // up by the loop's own day.
        ASSERT_EQ(session.game().state.day, day);
        const CupRound* round = cupRound(day);
        // Where cupRound has no entry, day 73 still counts one tie, the final. Other days without
        // a round count none.
        const int ties = round ? round->ties : day == 73 ? 1 : 0;
        for (int i = 0; i < ties; ++i) {
            // The manager's ties must be counted before playDay, which overwrites cupTies with the
            // draw of the next round.
            const TCupTie& t = session.game().state.cupTies[static_cast<std::size_t>(i)];
            cupMatches += t.home == manager || t.away == manager;
        }
        session.playDay();
        if (round != nullptr)
            expectCupDrawn(session.game(), *round);
        if (day == 73) {
            const std::map<int, int> n = cupStages(session.game().folder.dir());
            EXPECT_EQ(n.at(8), 1);
            EXPECT_EQ(n.at(99), 1);
            const TCupTie& f = session.game().state.cupTies[0];
            EXPECT_NE(f.homeGoals, f.awayGoals) << "a final never ends level";
        }
        // The encoded records are compared byte for byte after each day, so a field changed in
        // memory after the save shows up on the day it happens.
        ASSERT_EQ(encodeRecord(loadGameState(fx.program.slotDir(1) / "main.sav")),
                  encodeRecord(session.game().state))
            << "main.sav after day " << day;
    }
    EXPECT_EQ(session.game().state.day, 76);
    // The round number starts at 1 and names the next round to play, so 30 played rounds leave it
    // at 31.
    EXPECT_EQ(session.game().state.leagueRound, 31);
    EXPECT_EQ(ui.matchesShown, 30 + cupMatches)
        << "one match screen per league round and per cup match of the manager";
    for (int N = 1; N <= 2; ++N) {
        // The sums run over one league. A goal scored by one of its clubs is conceded by another,
        // and a win is another club's loss, so the totals must agree.
        int goalsFor = 0, goalsAgainst = 0, wins = 0, losses = 0;
        for (int r = 1; r <= 16; ++r) {
            const TClub c = readClub(session.game().folder.dir(), N, r);
            // Sixteen clubs meeting twice give 2 * 15 = 30 matches for each.
            EXPECT_EQ(c.wins + c.draws + c.losses, 30) << N << "/" << r;
            EXPECT_EQ(c.points, 3 * c.wins + c.draws) << N << "/" << r;
            goalsFor += c.goalsFor;
            goalsAgainst += c.goalsAgainst;
            wins += c.wins;
            losses += c.losses;
            // Every player's league appearances fit in 30 rounds.
            for (const TPlayer& p : readSquad(session.game().folder.dir(), N, r, c.playerCount))
                EXPECT_LE(p.leagueMatches, 30);
        }
        EXPECT_EQ(goalsFor, goalsAgainst) << "league " << N;
        EXPECT_EQ(wins, losses) << "league " << N;
        // The fixture list holds the season's results.
        int fixtureGoals = 0;
        // Home and away goals of every match together count each goal once, as the sum of goalsFor
        // over the clubs does.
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
        // The generator is created inside the loop, so both runs start from the same state and
        // share nothing.
        GameRandom rnd(1234);
        HeadlessUi ui;
        Session s(fx->program, rnd, ui);
        s.loadSlot(2);
        // Days 0 to 11 take in the first cup round on day 2, the first league round on day 4 and
        // UEFA first legs on day 9.
        for (int d = 0; d < 12; ++d)
            s.playDay();
    }
    testing::expectSameFiles(a.program.slotDir(2), b.program.slotDir(2),
                             testing::kSlotFilesOfANewGame);
}

} // namespace
} // namespace dravelin
