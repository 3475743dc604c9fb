// The European competitions: the two-leg decision, the draw, the group
// ranking, the ways out of both competitions and the second-leg board.
#include "calendar/calendar.h"
#include "competitions/champions.h"
#include "competitions/european.h"
#include "competitions/european_view.h"
#include "competitions/finals.h"
#include "competitions/groups.h"
#include "competitions/uefa.h"
#include "day/day.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <set>

namespace dravelin {
namespace {

using testing::ProgramFixture;

// Builds a tie between clubs 1001 and 2001, with the sides swapped in the second leg. X of the
// cases below is 2001, the second-leg home club, so its total is a1 + h2 and Y's is h1 + a2.
TTwoLegTie tieOf(int h1, int a1, int h2, int a2) {
    TTwoLegTie t;
    t.first = {1001, 2001, static_cast<std::uint8_t>(h1), static_cast<std::uint8_t>(a1), {}};
    t.second = {2001, 1001, static_cast<std::uint8_t>(h2), static_cast<std::uint8_t>(a2), {}};
    return t;
}

// Checks the three tie-breakers in order, and that a coin decision is also written into the
// second-leg score, so that the stored goals name a winner.
TEST(TwoLegTie, AggregateThenAwayGoalsThenTheCoinWithItsGoal) {
    struct Case {
        const char* what;
        int h1, a1, h2, a2; // first leg Y h1:a1 X, second leg X h2:a2 Y
        // Raw values handed to the random source. They count from 0 while the coin counts from 1,
        // so 4 is coin 5 (Y) and 5 is coin 6 (X). Cases settled on goals have no value to offer.
        std::vector<int> script;
        bool xThrough;
        int h2After, a2After;
    };
    // Third case: X has 1 + 1 = 2 and Y has 2 + 0 = 2, but X scored one goal away and Y none, so X
    // goes through without a coin. Sixth case: all is level, value 5 is coin 6, X goes through and
    // its second-leg home goals rise from 0 to 1.
    const Case cases[] = {
        {"aggregate for X", 2, 0, 3, 0, {}, true, 3, 0},
        {"aggregate for Y although X won the second leg", 4, 0, 2, 1, {}, false, 2, 1},
        {"2:1, then 1:0 at home: X's away goal counts", 2, 1, 1, 0, {}, true, 1, 0},
        {"1:1 and 2:2: Y's two away goals count", 1, 1, 2, 2, {}, false, 2, 2},
        {"0:0 twice, coin 1..5 for Y", 0, 0, 0, 0, {4}, false, 0, 1},
        {"0:0 twice, coin 6..10 for X", 0, 0, 0, 0, {5}, true, 1, 0},
        {"1:1 twice, coin 1 for Y", 1, 1, 1, 1, {0}, false, 1, 2},
        {"1:1 twice, coin 10 for X", 1, 1, 1, 1, {9}, true, 2, 1},
    };
    for (const Case& c : cases) {
        TTwoLegTie t = tieOf(c.h1, c.a1, c.h2, c.a2);
        ScriptedRandom rnd;
        rnd.push(c.script.begin(), c.script.end());
        EXPECT_EQ(secondLegHomeGoesThrough(t, rnd), c.xThrough) << c.what;
        // In the coin cases this shows that the scripted value was really taken, so the result
        // cannot have come from the goals alone.
        EXPECT_EQ(rnd.remaining(), 0u) << c.what;
        // The goals are read after the call because the decision changes the tie in place. They
        // stay as given unless the coin was needed.
        EXPECT_EQ(t.second.homeGoals, c.h2After) << c.what;
        EXPECT_EQ(t.second.awayGoals, c.a2After) << c.what;
        EXPECT_EQ(t.first.homeGoals, c.h1) << c.what << ": the first leg stays";
        EXPECT_EQ(t.first.awayGoals, c.a1) << c.what;
    }
    // The coin is Random(10): 10 is outside it.
    TTwoLegTie t = tieOf(0, 0, 0, 0);
    // The script refuses a value that does not fit the range asked for. Values 0 to 9 are valid
    // for Random(10), so the exception pins the upper end of the coin; a wider range would accept
    // the 10.
    ScriptedRandom outside{10};
    EXPECT_THROW(secondLegHomeGoesThrough(t, outside), ScriptExhausted);
}

// Walks through the whole range of each weight table, so both the order of the files and the size
// of the range are fixed. With x = 7 the UEFA Cup table gives file 2, while both Champions League
// tables give file 6.
TEST(EuropeanDraw, EveryDrawValueReachesItsFile) {
    struct Table {
        DrawWeights weights;
        std::vector<int> files; // file of x = 1, 2, ...
    };
    const std::vector<int> six(10, 6);
    const Table tables[] = {
        {DrawWeights::UefaCup, {4, 4, 5, 5, 1, 1, 2, 3, 3, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}},
        {DrawWeights::ChampionsKnockout, {4, 4, 5, 5, 1, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}},
        {DrawWeights::ChampionsGroups, {4, 4, 5, 5, 1, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}},
    };
    for (const Table& t : tables) {
        const int n = static_cast<int>(t.files.size());
        for (int x = 1; x <= n; ++x) {
            ScriptedRandom rnd{x - 1};
            EXPECT_EQ(drawFile(t.weights, rnd), t.files[static_cast<std::size_t>(x - 1)])
                << "table " << n << ", x = " << x;
        }
        // The value n is one past the last valid raw value n - 1. Together with the loop above,
        // the exception proves that the range is exactly as long as the table.
        ScriptedRandom beyond{n};
        EXPECT_THROW(drawFile(t.weights, beyond), ScriptExhausted) << "Random(" << n << ")";
    }
}

// Gives its tests a new game in slot 0 and helpers that work on the club files of that slot. The
// helpers go to the files at each call, so they show what the code under test has stored, not a
// copy held in memory.
class EuropeanGame : public ::testing::Test {
protected:
    ProgramFixture fx;
    HeadlessUi ui;

    void SetUp() override { fx.newGame(0, 1, 2, 23); }
    // A club code is file * 1000 + record, with records counted from 1. 4003 is split into file 4
    // and record 3.
    TClub club(std::int32_t code) {
        return readClub(fx.program.slotDir(0), code / 1000, code % 1000);
    }
    // Reads the record, changes the stage and writes it back, so that the club's other fields
    // survive.
    void setStage(std::int32_t code, int stage) {
        TClub c = club(code);
        c.euroStage = static_cast<std::uint8_t>(stage);
        writeClub(fx.program.slotDir(0), code / 1000, code % 1000, c);
    }
    // Collects the codes of the clubs at a stage, by file and then by record. The vector index
    // starts at 0 and record numbers at 1, hence the + 1 when the code is put together.
    std::vector<std::int32_t> clubsAt(int stage) {
        std::vector<std::int32_t> out;
        for (int f = 1; f <= kLeagues; ++f) {
            const auto clubs = readAllRecords<TClub>(clubFile(fx.program.slotDir(0), f));
            for (std::size_t i = 0; i < clubs.size(); ++i)
                if (clubs[i].euroStage == stage)
                    out.push_back(f * 1000 + static_cast<int>(i) + 1);
        }
        return out;
    }
};

// The script supplies pairs of values, first for the file and then for the record, both one less
// than the number they stand for. The pair 0, 2 therefore leads to club 4003.
TEST_F(EuropeanGame, DrawSkipsOtherStagesRaisesTheClubAndFillsBothLegs) {
    setStage(4003, 7);
    setStage(1005, 7);
    // x = 1 (file 4), record 2: a club of another stage, drawn again;
    // x = 1, record 3; then x = 5 (file 1), record 5.
    ScriptedRandom rnd{0, 1, 0, 2, 4, 4};
    Game g = fx.load(0, rnd, ui);
    const std::uint8_t before = club(4002).euroStage;
    // The script relies on 4002 being refused. If the new game had put it at stage 7, the first
    // pair would be accepted and the remaining values would mean something else.
    ASSERT_NE(before, 7);
    std::array<TTwoLegTie, 1> ties{};
    EuropeanDraw draw(g, DrawWeights::UefaCup);
    draw.knockout(ties, 7);
    // Six values are three attempts of two, so a refused club costs a new file as well as a new
    // record.
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_EQ(ties[0].first.home, 4003);
    EXPECT_EQ(ties[0].second.away, 4003);
    EXPECT_EQ(ties[0].first.away, 1005);
    EXPECT_EQ(ties[0].second.home, 1005);
    // The raised stage also keeps a club from being drawn twice: once at 8 it no longer matches
    // the stage 7 that the draw looks for.
    EXPECT_EQ(club(4003).euroStage, 8);
    EXPECT_EQ(club(1005).euroStage, 8);
    EXPECT_EQ(club(4002).euroStage, before);
}

// A draw that repeats until a club fits would never end when no club has the stage. The test
// demands an error that names the stage sought.
TEST_F(EuropeanGame, DrawThatCannotFindItsClubEndsWithAnError) {
    GameRandom rnd(5);
    Game g = fx.load(0, rnd, ui);
    // Precondition of the test: a single club at stage 16 would let the draw succeed.
    ASSERT_TRUE(clubsAt(16).empty());
    EuropeanDraw draw(g, DrawWeights::ChampionsKnockout);
    try {
        draw.club(16);
        FAIL() << "no club has stage 16";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("ve fázi 16"), std::string::npos) << e.what();
    }
}

TEST_F(EuropeanGame, CodesFromTheSaveAreChecked) {
    GameRandom rnd(5);
    Game g = fx.load(0, rnd, ui);
    // Each code breaks the file or record range: 0 has neither, 1000 and 6000 have record 0, 7001
    // names file 7, and -1001 gives a negative file and record.
    for (std::int32_t bad : {0, 1000, 7001, -1001, 6000})
        EXPECT_THROW(euroClub(g, bad), IoError) << bad;
    EXPECT_EQ(euroClub(g, 6126).league, 6);
    EXPECT_EQ(euroClub(g, 6126).record, 126);
}

// A group written by the fixture pattern with the four codes at positions 1..4.
TGroupSchedule groupOf(const std::array<std::int32_t, 4>& codes) {
    // Value initialisation sets all goals to 0, so a match whose goals a test leaves alone counts
    // as 0:0 once its day is evaluated.
    TGroupSchedule s{};
    for (std::size_t b = 0; b < 6; ++b)
        for (std::size_t j = 0; j < 2; ++j) {
            // The pattern holds positions 1 to 4 and the array is indexed from 0. A missing - 1
            // would shift the clubs and read past the end for position 4.
            s[b][j].home = codes[static_cast<std::size_t>(kGroupPattern[b][j].home - 1)];
            s[b][j].away = codes[static_cast<std::size_t>(kGroupPattern[b][j].away - 1)];
        }
    return s;
}

// Each case makes one criterion decide while the earlier ones are level. Days left out of the
// goals are filled with zeros and so count as draws worth one point to both sides.
TEST(GroupTable, PointsThenDifferenceThenGoalsThenTheOrderOfMatchDayOne) {
    struct Case {
        const char* what;
        // Goals of match 0 and match 1 of each match day (home, away).
        std::array<std::array<int, 4>, 6> goals;
        // The number of match days to evaluate, counted from the first. With 0 nobody has a point,
        // although the goals in the schedule are all 0:0.
        int days;
        std::array<std::int32_t, 4> order; // codes from first to last
        std::array<int, 4> points;
    };
    // Positions 1..4 hold codes 11, 12, 13, 14.
    const Case cases[] = {
        {"nothing played: the order of match day 1", {}, 0, {11, 12, 13, 14}, {0, 0, 0, 0}},
        {"all level after six draws", {}, 6, {11, 12, 13, 14}, {6, 6, 6, 6}},
        {"points: 4 beats 1 on day 2, the rest drawn",
         {{{0, 0, 0, 0}, {1, 0, 0, 0}}},
         2,
         {14, 12, 13, 11},
         {4, 2, 2, 1}},
        {"difference: 3 won by three, 2 by two; 1 lost by three, 4 by two",
         {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 3, 2, 0}, {0, 0, 0, 0}}},
         4,
         {13, 12, 14, 11},
         {6, 6, 3, 3}},
        {"goals: 2:1 against 1:0, both one up",
         {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 1, 0, 1}}},
         4,
         {13, 12, 11, 14},
         {6, 6, 3, 3}},
        {"only the days asked for count",
         {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 1, 0, 1}}},
         3,
         {11, 12, 13, 14},
         {3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        TGroupSchedule s = groupOf({11, 12, 13, 14});
        for (std::size_t b = 0; b < 6; ++b)
            for (std::size_t j = 0; j < 2; ++j) {
                // A row lists home and away of match 0, then of match 1, so match j starts at
                // index 2 * j.
                s[b][j].homeGoals = static_cast<std::uint8_t>(c.goals[b][2 * j]);
                s[b][j].awayGoals = static_cast<std::uint8_t>(c.goals[b][2 * j + 1]);
            }
        const GroupTable t = groupTable(s, c.days);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(t[k].code, c.order[k]) << c.what << ", place " << k + 1;
            EXPECT_EQ(t[k].points, c.points[k]) << c.what << ", place " << k + 1;
        }
    }
}

TEST(GroupTable, GoalsCountForBothSides) {
    TGroupSchedule s = groupOf({11, 12, 13, 14});
    s[0][0].homeGoals = 3; // 11 - 12 3:1
    s[0][0].awayGoals = 1;
    s[1][0].homeGoals = 2; // 14 - 11 2:2
    s[1][0].awayGoals = 2;
    // Club 11 wins 3:1 and draws 2:2, which makes 3 + 1 = 4 points and 5:3 goals. Clubs 14 and 13
    // have two draws each, so the goals scored put 14 ahead; 12 has one draw and a defeat and
    // comes last.
    const GroupTable t = groupTable(s, 2);
    EXPECT_EQ(t[0].code, 11);
    EXPECT_EQ(t[0].points, 4);
    EXPECT_EQ(t[0].goalsFor, 5);
    EXPECT_EQ(t[0].goalsAgainst, 3);
    EXPECT_EQ(t[1].code, 14); // 1 point, 2:2, ahead of 13 (1 point, 0:0) on goals
    EXPECT_EQ(t[3].code, 12);
    EXPECT_EQ(t[3].goalsFor, 1);
    EXPECT_EQ(t[3].goalsAgainst, 3);
}

// Both group stages evaluated from stored results: in every group position 1
// beats 2, 3 and 4, 2 beats 3 and 4, 3 beats 4 (each 1:0); the manager's club
// is put at one position of group 1.
TEST_F(EuropeanGame, GroupEvaluationSendsClubsOnOrOutAndDrawsTheNextStage) {
    // Describes one evaluation: the first stage has 8 groups at stage 14, the second 4 groups at
    // stage 15. A "-" in the expected texts means that the history field must not be touched.
    struct Case {
        bool first;
        int managerPosition;
        int managerStage; // after the evaluation and the draw
        const char* cl;
        const char* uefa;
    };
    const Case cases[] = {
        {true, 1, 15, "-", "-"},           {true, 3, 4, "zkl. skupina", "hraje se"},
        {true, 4, 0, "zkl. skupina", "-"}, {false, 2, 16, "-", "-"},
        {false, 3, 0, "osmifinále", "-"},  {false, 4, 0, "osmifinále", "-"},
    };
    GameRandom rnd(8);
    Game g = fx.load(0, rnd, ui);
    const std::int32_t manager = 1000 + g.state.clubIndex;
    for (const Case& c : cases) {
        const std::string what = std::string(c.first ? "first" : "second") + " stage, place " +
                                 std::to_string(c.managerPosition);
        // The cases share one game. Clubs left at these stages by the new game or by an earlier
        // case would be drawn along with the clubs of this case and spoil the counts.
        for (int stage = 13; stage <= 16; ++stage)
            for (std::int32_t code : clubsAt(stage))
                setStage(code, 0);
        editSeasonHistory(g, [](THistoryEntry& e) {
            e.clResult.set("-");
            e.uefaResult.set("-");
        });
        const int groups = c.first ? 8 : 4;
        const int stage = c.first ? 14 : 15;
        std::vector<std::int32_t> codes;
        for (int r = 1; codes.size() < static_cast<std::size_t>(4 * groups); ++r)
            codes.push_back(6000 + r);
        // Puts the manager's club in without a duplicate. For position 3 of 8 groups, 6003 moves
        // to the end, 6032 drops out and the manager takes the free place, so there are still 32
        // different clubs.
        std::swap(codes[static_cast<std::size_t>(c.managerPosition - 1)], codes.back());
        codes[static_cast<std::size_t>(c.managerPosition - 1)] = manager;
        for (int k = 0; k < groups; ++k) {
            std::array<std::int32_t, 4> q{};
            for (std::size_t p = 0; p < 4; ++p) {
                q[p] = codes[static_cast<std::size_t>(4 * k) + p];
                setStage(q[p], stage);
            }
            TGroupSchedule& s = g.state.clGroups[static_cast<std::size_t>(k)];
            s = groupOf(q);
            for (std::size_t b = 0; b < 6; ++b)
                for (std::size_t j = 0; j < 2; ++j) {
                    // The lower position wins 1:0 whether at home or away. Position 1 therefore
                    // wins all six matches for 18 points and position 4 gets none, so the ranking
                    // never needs a tie-breaker.
                    const bool homeAhead = kGroupPattern[b][j].home < kGroupPattern[b][j].away;
                    s[b][j].homeGoals = homeAhead ? 1 : 0;
                    s[b][j].awayGoals = homeAhead ? 0 : 1;
                }
        }
        evaluateGroupStage(g, groups, c.first);

        for (int k = 0; k < groups; ++k) {
            // Looks the clubs up in codes, not in the game state, because after the first stage
            // the draw has already overwritten the groups there.
            const auto at = [&](int p) { return codes[static_cast<std::size_t>(4 * k + p - 1)]; };
            EXPECT_EQ(club(at(3)).euroStage, c.first ? 4 : 0) << what << ", group " << k + 1;
            EXPECT_EQ(club(at(4)).euroStage, 0) << what << ", group " << k + 1;
        }
        EXPECT_EQ(club(manager).euroStage, c.managerStage) << what;
        const THistoryEntry e = readLastHistory(g.folder.mainHst());
        EXPECT_EQ(cp1250ToUtf8(e.clResult.str()), c.cl) << what;
        EXPECT_EQ(cp1250ToUtf8(e.uefaResult.str()), c.uefa) << what;
        // The first two of every group are drawn on.
        const std::vector<std::int32_t> next = clubsAt(stage + 1);
        // Two clubs go on from each group: 16 from the eight groups, 8 from the four. None may
        // remain at the old stage, which would mean a qualified club that was not drawn.
        ASSERT_EQ(next.size(), static_cast<std::size_t>(2 * groups)) << what;
        EXPECT_TRUE(clubsAt(stage).empty()) << what;
        // A multiset keeps repeated codes, so the comparison at the end holds only if each club
        // that went on was placed exactly once.
        std::multiset<std::int32_t> placed;
        if (c.first) {
            // The second stage: groups 1..4, each club at the six places of its position.
            for (std::size_t k = 0; k < 4; ++k) {
                const TGroupSchedule& s = g.state.clGroups[k];
                // Match day 1 pairs position 1 with 2 and 3 with 4, so its two matches give the
                // positions back. The full schedule rebuilt from them must equal the stored one.
                std::array<std::int32_t, 4> q{s[0][0].home, s[0][0].away, s[0][1].home,
                                              s[0][1].away};
                const TGroupSchedule want = groupOf(q);
                for (std::size_t b = 0; b < 6; ++b)
                    for (std::size_t j = 0; j < 2; ++j) {
                        EXPECT_EQ(s[b][j].home, want[b][j].home) << what << ", group " << k + 1;
                        EXPECT_EQ(s[b][j].away, want[b][j].away) << what << ", group " << k + 1;
                    }
                placed.insert(q.begin(), q.end());
            }
        } else {
            for (std::size_t i = 0; i < 4; ++i) {
                const TTwoLegTie& t = g.state.clTies[i];
                EXPECT_EQ(t.first.home, t.second.away);
                EXPECT_EQ(t.first.away, t.second.home);
                placed.insert({t.first.home, t.first.away});
            }
        }
        EXPECT_EQ(placed, std::multiset<std::int32_t>(next.begin(), next.end())) << what;
    }
}

// Asks the rules of a round, chosen by its stage, what they write when the manager's club is
// knocked out and where the loser goes. Stages 14 and 15 are absent because they are group stages
// without a second leg. The loser at stage 13 moves to stage 2 of the UEFA Cup, so both history
// fields change there.
TEST(SeasonHistory, EveryWayOutOfAKnockoutRound) {
    struct Case {
        SecondLegRules rules;
        int loserStage;
        const char* uefa;
        const char* cl;
    };
    // "-" marks a field left as it was.
    const Case cases[] = {
        {uefaSecondLegRules(2), 0, "předkolo", "-"},
        {uefaSecondLegRules(3), 0, "1.kolo", "-"},
        {uefaSecondLegRules(4), 0, "2.kolo", "-"},
        {uefaSecondLegRules(5), 0, "3.kolo", "-"},
        {uefaSecondLegRules(6), 0, "4.kolo", "-"},
        {uefaSecondLegRules(7), 0, "čtvrtfinále", "-"},
        {uefaSecondLegRules(8), 0, "semifinále", "-"},
        {championsSecondLegRules(11), 0, "-", "1.předkolo"},
        {championsSecondLegRules(12), 0, "-", "2.předkolo"},
        {championsSecondLegRules(13), 2, "hraje se", "3.předkolo"},
        {championsSecondLegRules(16), 0, "-", "čtvrtfinále"},
        {championsSecondLegRules(17), 0, "-", "semifinále"},
    };
    for (const Case& c : cases) {
        THistoryEntry e;
        e.uefaResult.set("-");
        e.clResult.set("-");
        c.rules.managerOut(e);
        EXPECT_EQ(cp1250ToUtf8(e.uefaResult.str()), c.uefa) << c.cl << c.uefa;
        EXPECT_EQ(cp1250ToUtf8(e.clResult.str()), c.cl) << c.cl << c.uefa;
        EXPECT_EQ(c.rules.loserStage, c.loserStage) << c.cl << c.uefa;
        // The competition is told by the Champions League text, since the row for stage 13 has a
        // UEFA Cup text too and still belongs to the Champions League.
        EXPECT_EQ(c.rules.kind,
                  std::string(c.cl) == "-" ? Competition::UefaCup : Competition::ChampionsLeague)
            << c.cl << c.uefa;
    }
}

TEST_F(EuropeanGame, EuropeanFinalsRecordTheManagersWinOrDefeat) {
    // The member pointers let one loop check both finals: field is the history entry the final
    // must write, other the one it must leave at "-".
    struct Final {
        const FinalRules& rules;
        int stage;
        const char* caption;
        PStr<12> THistoryEntry::*field;
        PStr<12> THistoryEntry::*other;
    };
    const Final finals[] = {
        {uefaFinalRules(), 9, "finále poháru UEFA", &THistoryEntry::uefaResult,
         &THistoryEntry::clResult},
        {championsFinalRules(), 18, "finále Ligy mistrů", &THistoryEntry::clResult,
         &THistoryEntry::uefaResult},
    };
    // The winner depends on the random source, so seeds are tried until both outcomes have been
    // seen, at most 40. The size check after the loop fails if one of them never came up.
    for (const Final& f : finals) {
        std::set<std::string> seen;
        // Seeds until the manager's club has both won and lost the final once.
        for (std::uint64_t seed = 1; seed <= 40 && seen.size() < 2; ++seed) {
            GameRandom rnd(seed);
            HeadlessUi local;
            Game g = fx.load(0, rnd, local);
            const std::int32_t manager = 1000 + g.state.clubIndex, other = 6001;
            // Must be repeated for each seed, because the previous final has set its loser to
            // stage 0 in the club file.
            setStage(manager, f.stage);
            setStage(other, f.stage);
            f.rules.tie(g.state) = {manager, other, 0, 0, {}};
            editSeasonHistory(g, [](THistoryEntry& e) {
                e.uefaResult.set("-");
                e.clResult.set("-");
            });
            ResultsBoard board(fx.program);
            playFinal(g, board, f.rules);
            const TCupTie& tie = f.rules.tie(g.state);
            // A final has no replay, so it must end with different goals; the winner is derived
            // from them below.
            ASSERT_NE(tie.homeGoals, tie.awayGoals) << f.caption;
            const bool won = tie.homeGoals > tie.awayGoals;
            // The winner keeps the stage of the final, 9 or 18, and the loser falls to 0.
            EXPECT_EQ(club(manager).euroStage, won ? f.stage : 0) << f.caption;
            EXPECT_EQ(club(other).euroStage, won ? 0 : f.stage) << f.caption;
            const THistoryEntry e = readLastHistory(g.folder.mainHst());
            const std::string text = cp1250ToUtf8((e.*f.field).str());
            EXPECT_EQ(text, won ? "vítěz" : "finále") << f.caption;
            EXPECT_EQ((e.*f.other).str(), "-") << f.caption;
            ASSERT_EQ(local.boards.size(), 1u);
            EXPECT_EQ(local.boards[0].title, f.caption);
            seen.insert(text);
        }
        EXPECT_EQ(seen.size(), 2u) << f.caption;
    }
}

// Runs a whole second-leg day through playDay and then checks club files, history, board and the
// new draw, which have to agree with each other.
TEST_F(EuropeanGame, SecondLegDayDecidesRecordsTheManagersExitAndDraws) {
    // Day 47: the UEFA Cup's fourth round, 8 ties of stage 6, then 4 quarter-finals.
    GameRandom rnd(31);
    Game g = fx.load(0, rnd, ui);
    const std::int32_t manager = 1000 + g.state.clubIndex;
    // Takes out the clubs the new game may have at stage 6, so that the 16 set below are the only
    // ones in the round.
    for (std::int32_t code : clubsAt(6))
        setStage(code, 0);
    std::vector<std::int32_t> codes = {manager};
    for (int r = 1; codes.size() < 16; ++r)
        if (6000 + r != manager)
            codes.push_back(6000 + r);
    for (std::size_t i = 0; i < 8; ++i) {
        TTwoLegTie& t = g.state.uefaTies[i];
        // The even index is at home in the second leg. The manager, at index 0, is thus the home
        // club of the first row on the board.
        t.first = {codes[2 * i + 1], codes[2 * i], 0, 0, {}};
        t.second = {codes[2 * i], codes[2 * i + 1], 0, 0, {}};
        setStage(codes[2 * i], 6);
        setStage(codes[2 * i + 1], 6);
    }
    // The manager's club is at home in the second leg after a 9:0 defeat.
    g.state.uefaTies[0].first.homeGoals = 9;
    g.state.day = 47;
    const THistoryEntry before = readLastHistory(g.folder.mainHst());
    ResultsBoard board(fx.program);
    // Also draws the next round into the same array: from here on uefaTies[0] to uefaTies[3] hold
    // the quarter-finals, no longer the ties set up above.
    playDay(g, board);

    EXPECT_EQ(club(manager).euroStage, 0);
    EXPECT_EQ(cp1250ToUtf8(readLastHistory(g.folder.mainHst()).uefaResult.str()), "4.kolo");
    EXPECT_EQ(readLastHistory(g.folder.mainHst()).clResult.str(), before.clResult.str());
    // One page of 8 rows: the winners green, the manager red.
    ASSERT_EQ(ui.boards.size(), 1u);
    const BoardView& v = ui.boards[0];
    EXPECT_EQ(v.title, "odvety 4.kola poháru UEFA");
    EXPECT_EQ(v.rows[0].home.colour, NameColour::Red);
    EXPECT_EQ(v.rows[0].away.colour, NameColour::Green);
    // The quarter-final draw took the 8 winners to stage 7.
    const std::vector<std::int32_t> through = clubsAt(7);
    EXPECT_EQ(through.size(), 8u);
    std::set<std::int32_t> drawn;
    for (std::size_t i = 0; i < 4; ++i) {
        const TTwoLegTie& t = g.state.uefaTies[i];
        drawn.insert(t.first.home);
        drawn.insert(t.first.away);
        EXPECT_EQ(t.first.home, t.second.away);
        EXPECT_EQ(t.first.away, t.second.home);
    }
    // Four ties offer eight places, so equality with the eight clubs at stage 7 also rules out a
    // club drawn twice.
    EXPECT_EQ(drawn, std::set<std::int32_t>(through.begin(), through.end()));
    for (std::size_t row = 1; row < 8; ++row) {
        const BoardRow& r = v.rows[row];
        const bool homeGreen = r.home.colour == NameColour::Green;
        // Exactly one side of a row may be green. Two winners or none would make both values
        // equal.
        EXPECT_NE(homeGreen, r.away.colour == NameColour::Green) << "row " << row + 1;
    }
}

// The UEFA Cup and Champions League screens show a round's first-leg goals
// from the day after its first leg until the round is replaced: never on the
// first-leg day itself, when the ties hold the new pairings beside the goals
// of the round before.
TEST(EuropeanScreens, FirstLegGoalsFromTheDayAfterTheFirstLeg) {
    ProgramFixture fx;
    fx.newGame(0, 1, 2, 5);
    GameRandom rnd(1);
    HeadlessUi ui;
    Game g = fx.load(0, rnd, ui);
    // Every tie between two valid clubs, whatever round the day shows.
    for (TTwoLegTie& t : g.state.uefaTies)
        t = tieOf(3, 1, 0, 0);
    for (TTwoLegTie& t : g.state.clTies)
        t = tieOf(3, 1, 0, 0);
    // Sets the day without playing it, so the stored 3:1 never changes and the answer depends on
    // the calendar alone. A screen without pairings counts as showing no goals.
    const auto uefaGoals = [&](int day) {
        g.state.day = day;
        const KnockoutScreen s = uefaScreen(g);
        return !s.pairings.empty() && s.pairings.front().showGoals;
    };
    // On days with the group view there are no knockout pairings to look at, so that is tested
    // before front() is called.
    const auto championsGoals = [&](int day) {
        g.state.day = day;
        const ChampionsScreen s = championsScreen(g);
        return !s.groupView && s.knockout.pairings.front().showGoals;
    };
    int uefaFirstLegs = 0, championsFirstLegs = 0;
    // Stops one day early because the body also asks for day d + 1.
    for (int d = 0; d + 1 < kSeasonDays; ++d) {
        SCOPED_TRACE(d);
        const DayKind kind = calendarDay(d)->kind;
        if (kind == DayKind::UefaFirstLeg) {
            ++uefaFirstLegs;
            EXPECT_FALSE(uefaGoals(d)) << "first leg not played yet";
            EXPECT_TRUE(uefaGoals(d + 1));
        }
        if (kind == DayKind::ChampionsFirstLeg) {
            ++championsFirstLegs;
            EXPECT_FALSE(championsGoals(d));
            EXPECT_TRUE(championsGoals(d + 1));
        }
    }
    // The counts keep the loop from passing without having tested anything, should a kind of day
    // vanish from the calendar.
    EXPECT_EQ(uefaFirstLegs, 8);
    EXPECT_EQ(championsFirstLegs, 6);
    // The last days of a round, and the first of the next round's draw.
    struct Case {
        int day;
        bool goals;
    };
    // The neighbouring days 13 and 14, 23 and 24, and 54 and 55 hold the change from goals to no
    // goals, so a shift by one day in either direction is noticed.
    const Case uefa[] = {{13, true},  {14, false}, {17, false}, {23, true}, {24, false},
                         {50, false}, {54, true},  {55, false}, {76, true}};
    for (const Case& c : uefa)
        EXPECT_EQ(uefaGoals(c.day), c.goals) << c.day;
}

} // namespace
} // namespace dravelin
