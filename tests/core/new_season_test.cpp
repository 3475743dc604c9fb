// The new season's set-up on clubs held in memory: the reset and ageing, the
// reshuffle of the two leagues, the new history entry and the opening draws.
#include "competitions/opening_draws.h"
#include "day/new_season.h"
#include "records/cp1250.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace dravelin {
namespace {

// Every club and all kSquadSlots of its player slots get the same text, such as "A3", so a test
// can tell whether a club and its whole block of players moved together. Clubs and blocks are
// counted from 1, while the players lie in one flat vector of clubs * kSquadSlots.
League leagueOf(int clubs, const std::string& prefix) {
    League lg;
    lg.clubs.resize(static_cast<std::size_t>(clubs));
    lg.players.resize(static_cast<std::size_t>(clubs) * kSquadSlots);
    for (int r = 1; r <= clubs; ++r) {
        lg.club(r).name.set(prefix + std::to_string(r));
        for (TPlayer& p : lg.block(r))
            p.surname.set(prefix + std::to_string(r));
    }
    return lg;
}

// One squad holds a player per case, so a single reset runs them all. A retiring player is marked
// by status 255 and still grows a year older.
TEST(NewSeason, AgeingAtBothSidesOfTheThreshold) {
    struct Case {
        int age;
        std::vector<int> draws; // Random(28) draws the player takes
        bool retires;
        int ageAfter;
    };
    // The pairs of draws sit on either side of the limit for each age: 35 retires on 0 but not on
    // 1, 37 on 8 but not on 9, 39 on 24 but not on 25. That fits a draw below (age - 34) squared,
    // which gives 1, 9 and 25. At 34 nobody retires and at 40 everybody does, both without a draw.
    const std::vector<Case> cases = {
        {34, {}, false, 35},   {35, {0}, true, 36},  {35, {1}, false, 36},
        {37, {8}, true, 38},   {37, {9}, false, 38}, {39, {24}, true, 40},
        {39, {25}, false, 40}, {40, {}, true, 40},   {22, {}, false, 23},
    };
    Leagues w;
    w[0] = leagueOf(1, "A");
    // The reset works only on the slots counted by playerCount, so it must cover all the cases or
    // the later ones would not age.
    w[0].club(1).playerCount = static_cast<std::uint8_t>(cases.size());
    ScriptedRandom rnd;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        w[0].block(1)[i].age = static_cast<std::uint8_t>(cases[i].age);
        // The draws go in by slot order, the order in which the reset has to consume them for each
        // case to meet its own draw.
        rnd.push(cases[i].draws.begin(), cases[i].draws.end());
    }
    resetForNewSeason(w, rnd);
    EXPECT_EQ(rnd.remaining(), 0u) << "a draw only for ages 35 to 39";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TPlayer& p = w[0].block(1)[i];
        EXPECT_EQ(p.status == 255, cases[i].retires) << "age " << cases[i].age;
        EXPECT_EQ(p.age, cases[i].ageAfter) << "age " << cases[i].age;
    }
}

TEST(NewSeason, ResetClearsTheSeasonOfClubsAndPlayers) {
    Leagues w;
    for (int n = 1; n <= kLeagues; ++n)
        w[static_cast<std::size_t>(n - 1)] = leagueOf(2, "L" + std::to_string(n));
    for (League& lg : w)
        for (int r = 1; r <= 2; ++r) {
            TClub& c = lg.club(r);
            c.wins = c.draws = c.losses = 4;
            c.points = 16;
            c.goalsFor = 9;
            c.goalsAgainst = 8;
            c.attendance.fill(1200);
            c.cupStage = 99;
            // Two players count as the squad, although the loop below fills the whole block; slot
            // 5 therefore keeps its old status and shows where the reset stops.
            c.playerCount = 2;
            for (TPlayer& p : lg.block(r)) {
                p.age = 25;
                p.status = 7;
                p.form = 60;
                p.leagueGoals = p.leagueMatches = p.domesticYellows = p.domesticReds = 3;
                p.cupGoals = p.cupMatches = p.euroGoals = p.euroMatches = 2;
                p.euroYellows = p.euroReds = 1;
                p.saleListNo = 4;
            }
        }
    // Two of these four codes must go and two must stay: 9 and 18 are cleared, 13 and 2 survive. A
    // reset that zeroed every euroStage would fail here.
    w[3].club(1).euroStage = 9;
    w[4].club(1).euroStage = 18;
    w[0].club(1).euroStage = 13;
    w[5].club(2).euroStage = 2;
    // Form rises by 2 at the reset, so 254 would wrap to 0 in a byte unless it is held at 255.
    w[1].block(1)[0].form = 254;
    // No draws are scripted, since players aged 25 take none.
    ScriptedRandom none;
    resetForNewSeason(w, none);
    for (int n = 1; n <= kLeagues; ++n) {
        League& lg = w[static_cast<std::size_t>(n - 1)];
        for (int r = 1; r <= 2; ++r) {
            const TClub& c = lg.club(r);
            EXPECT_EQ(c.wins + c.draws + c.losses + c.points + c.goalsFor + c.goalsAgainst, 0);
            EXPECT_EQ(std::count(c.attendance.begin(), c.attendance.end(), 0), 76);
            // The old stage 99 does not matter: first league clubs start at 2 and the clubs of the
            // other leagues at 1.
            EXPECT_EQ(c.cupStage, n == 1 ? 2 : 1) << "league " << n;
            for (const TPlayer& p : lg.squad(r)) {
                EXPECT_EQ(p.status, 0);
                EXPECT_EQ(p.leagueGoals + p.leagueMatches + p.domesticYellows + p.domesticReds +
                              p.cupGoals + p.cupMatches + p.euroGoals + p.euroMatches +
                              p.euroYellows + p.euroReds + p.saleListNo,
                          0);
                EXPECT_EQ(p.age, 26);
            }
        }
        // Slots past the squad are leftovers: untouched.
        EXPECT_EQ(lg.block(1)[5].status, 7);
    }
    EXPECT_EQ(w[0].block(1)[0].form, 62);
    EXPECT_EQ(w[1].block(1)[0].form, 255) << "form stops at the top of its byte";
    EXPECT_EQ(w[3].club(1).euroStage, 0) << "UEFA Cup winner's code";
    EXPECT_EQ(w[4].club(1).euroStage, 0) << "Champions League winner's code";
    EXPECT_EQ(w[0].club(1).euroStage, 13) << "a new European place stays";
    EXPECT_EQ(w[5].club(2).euroStage, 2);
}

TEST(NewSeason, ReshuffleKeepsEveryClubOnceAndTheManagerOnHisClub) {
    Leagues w;
    w[0] = leagueOf(16, "A");
    w[1] = leagueOf(16, "B");
    TGameState state;
    state.league = 1;
    state.clubIndex = 3;
    // League 1: club k to position (k + 4) mod 16 + 1, so that club 3 goes to 8
    // and club 8 moves on to 13; a repeated draw of a taken position is redrawn.
    ScriptedRandom rnd;
    for (int k = 1; k <= 16; ++k) {
        if (k == 2)
            rnd.push(5); // position 6 is club 1's: drawn again
        rnd.push((k + 4) % 16);
    }
    // A draw is a position counted from 0, so club k lands on 17 - k: club 1 draws 15 and goes to
    // 16.
    for (int k = 1; k <= 16; ++k)
        rnd.push(16 - k); // league 2 reversed
    reshuffleLeagues(w, state, rnd);
    EXPECT_EQ(rnd.remaining(), 0u);
    // The manager's index may be moved only once. If it were compared again after each club's
    // move, it would go from 3 to 8 and then follow club 8 to 13. League 2 must not touch it
    // either, as its club 8 goes to 9.
    EXPECT_EQ(state.clubIndex, 8);
    EXPECT_EQ(w[0].club(8).name.str(), "A3");
    for (int k = 1; k <= 16; ++k) {
        const int s = (k + 4) % 16 + 1;
        EXPECT_EQ(w[0].club(s).name.str(), "A" + std::to_string(k));
        EXPECT_EQ(w[0].block(s)[39].surname.str(), "A" + std::to_string(k)) << "all 40 slots";
        EXPECT_EQ(w[1].club(17 - k).name.str(), "B" + std::to_string(k));
    }
}

// The finished entry has every field filled, so a value carried over into the new season would
// show. The year goes up by one, and the league comes from the last argument, not from the old
// entry.
TEST(NewSeason, HistoryEntryOfTheNextSeason) {
    THistoryEntry finished;
    finished.year = 2003;
    finished.league = 1;
    finished.place = 4;
    finished.topScorerGoals = 17;
    finished.topScorer.set("Jan Novák");
    finished.cupResult.set(cp("vítěz"));
    finished.uefaResult.set(cp("čtvrtfinále"));
    finished.clResult.set(cp("neúčast"));
    struct Case {
        int euroStage;
        const char *uefa, *cl;
    };
    // Codes 1 and 2 mean a running UEFA Cup, 12 and 13 a running Champions League. Neither 0 nor
    // 11 counts as taking part at the season's start.
    for (const Case& c : {Case{0, "neúčast", "neúčast"}, Case{1, "hraje se", "neúčast"},
                          Case{2, "hraje se", "neúčast"}, Case{12, "neúčast", "hraje se"},
                          Case{13, "neúčast", "hraje se"}, Case{11, "neúčast", "neúčast"}}) {
        TClub club;
        club.euroStage = static_cast<std::uint8_t>(c.euroStage);
        const THistoryEntry h = newSeasonHistory(finished, club, 2);
        EXPECT_EQ(h.uefaResult.str(), cp(c.uefa)) << c.euroStage;
        EXPECT_EQ(h.clResult.str(), cp(c.cl)) << c.euroStage;
        EXPECT_EQ(h.year, 2004);
        EXPECT_EQ(h.league, 2);
        EXPECT_EQ(h.place, 0);
        EXPECT_EQ(h.topScorerGoals, 0);
        EXPECT_TRUE(h.topScorer.empty());
        EXPECT_EQ(h.cupResult.str(), "hraje se");
    }
}

// The world of the built data with the first league's four places of a
// season end, after the reset of a new season.
Leagues builtWorldAtSeasonStart() {
    Leagues w = readLeagues(testing::builtData() / "clubs");
    for (std::size_t n = 0; n < w.size(); ++n)
        for (TClub& c : w[n].clubs) {
            // The built data may hold other stages, so they are set to known values first; the cup
            // stages are those that resetForNewSeason leaves.
            c.euroStage = 0;
            c.cupStage = n == 0 ? 2 : 1;
        }
    w[0].club(4).euroStage = 13;
    w[0].club(9).euroStage = 12;
    w[0].club(1).euroStage = 1;
    w[0].club(16).euroStage = 2;
    return w;
}

// Clubs at 0 are left out, so comparing the whole map also proves that no unexpected code is in
// use.
std::map<int, int> stageCounts(const Leagues& w) {
    std::map<int, int> counts;
    for (const League& lg : w)
        for (const TClub& c : lg.clubs)
            if (c.euroStage != 0)
                ++counts[c.euroStage];
    return counts;
}

TEST(NewSeason, EuropeanEntriesAndFirstRoundDraws) {
    Leagues w = builtWorldAtSeasonStart();
    GameRandom rnd(31);
    drawForeignEntries(w, rnd);
    EXPECT_EQ(stageCounts(w),
              (std::map<int, int>{{13, 16}, {12, 18}, {11, 19}, {10, 18}, {2, 39}, {1, 82}}));

    TGameState state;
    // The opening draw makes the foreign entries itself, so it needs a fresh world; clubs that
    // already hold codes would use up the free places.
    w = builtWorldAtSeasonStart();
    drawSeasonOpening(w, state, rnd);
    // The 41 qualifying ties took the 82 clubs at 1, the 9 ties the 18 at 10.
    EXPECT_EQ(stageCounts(w), (std::map<int, int>{{13, 16}, {12, 18}, {11, 37}, {2, 121}}));
    std::set<int> uefa, cl;
    for (std::size_t i = 0; i < 41; ++i) {
        const TTwoLegTie& t = state.uefaTies[i];
        // The second leg is the same pair with home and away exchanged.
        EXPECT_EQ(t.first.home, t.second.away);
        EXPECT_EQ(t.first.away, t.second.home);
        uefa.insert({t.first.home, t.first.away});
    }
    for (std::size_t i = 0; i < 9; ++i)
        cl.insert({state.clTies[i].first.home, state.clTies[i].first.away});
    // 41 ties of two clubs give 82 different codes only if no club was drawn twice; likewise 9
    // ties give 18.
    EXPECT_EQ(uefa.size(), 82u);
    EXPECT_EQ(cl.size(), 18u);
    // A European code is league * 1000 + club, so 1001 is club 1 of the first league, which the
    // start world puts at stage 1.
    for (int code : uefa)
        EXPECT_TRUE(code / 1000 == 1 || code / 1000 == 6) << code;
    for (int code : cl)
        EXPECT_EQ(code / 1000, 6);

    // The cup: the 16 clubs of the second league and the first 80 of the lower
    // leagues, each in exactly one tie.
    std::set<int> cup;
    for (const TCupTie& t : state.cupTies)
        cup.insert({t.home, t.away});
    ASSERT_EQ(cup.size(), 96u);
    for (int code : cup) {
        // Cup codes use a factor of 100 instead: 216 is club 16 of league 2 and 380 is club 80 of
        // league 3.
        const int league = code / 100, r = code % 100;
        // This has to be an ASSERT, because league and r index the world just below.
        ASSERT_TRUE((league == 2 && r <= 16) || (league == 3 && r <= 80)) << code;
        // Being drawn lifts a club from cup stage 1 to 2.
        EXPECT_EQ(w[static_cast<std::size_t>(league - 1)].club(r).cupStage, 2);
    }
}

TEST(NewSeason, DrawsRefuseAWorldWithTooFewClubsInsteadOfSearchingForEver) {
    {
        Leagues w = builtWorldAtSeasonStart();
        GameRandom rnd(1);
        drawForeignEntries(w, rnd);
        // Taking one club away from stage 10 leaves 17 for the 9 ties, which need 18. The break
        // keeps it to exactly one.
        for (int r = 1; r <= w[5].size(); ++r)
            if (w[5].club(r).euroStage == 10) {
                w[5].club(r).euroStage = 0;
                break;
            }
        TGameState state;
        EXPECT_THROW(drawClFirstQualifying(w, state.clTies, rnd), IoError);
    }
    {
        Leagues w = builtWorldAtSeasonStart();
        // Club 80 is the last of the lower-league clubs the round needs, so without it only 79 of
        // the 80 are left.
        w[2].club(80).cupStage = 0;
        TGameState state;
        GameRandom rnd(2);
        EXPECT_THROW(drawCupFirstRound(w, state.cupTies, 80, rnd), IoError);
    }
    {
        // A second season without the European competitions played: every
        // foreign club of league 4 still holds last season's code.
        Leagues w = builtWorldAtSeasonStart();
        // This state can arise because resetForNewSeason leaves a 2 in place.
        for (TClub& c : w[3].clubs)
            c.euroStage = 2;
        GameRandom rnd(3);
        EXPECT_THROW(drawForeignEntries(w, rnd), IoError);
    }
}

} // namespace
} // namespace dravelin
