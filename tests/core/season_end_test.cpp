// The season end on clubs held in memory: the European places of the first
// league, relegation and promotion with the manager's club, the sponsors'
// gift and the European money.
#include "calendar/tables.h"
#include "core/money.h"
#include "day/season_end.h"
#include "records/cp1250.h"
#include "session/headless_ui.h"

#include <gtest/gtest.h>

#include <map>

namespace dravelin {
namespace {

// Leagues 1 and 2 with 16 clubs, league 3 with `lower` clubs; club r of
// league L is named "<prefix><r>" and has `r % 3 + 1` players whose surnames
// carry the club's name.
Leagues smallWorld(int lower = 5) {
    Leagues w;
    const auto fill = [](League& lg, int count, const std::string& prefix) {
        lg.clubs.resize(static_cast<std::size_t>(count));
        // Every club owns a fixed block of kSquadSlots players whatever its playerCount, so the
        // vector holds count times kSquadSlots entries and block(r) finds a club's players by its
        // record number alone.
        lg.players.resize(static_cast<std::size_t>(count) * kSquadSlots);
        for (int r = 1; r <= count; ++r) {
            TClub& c = lg.club(r);
            c.name.set(prefix + std::to_string(r));
            c.playerCount = static_cast<std::uint8_t>(r % 3 + 1);
            // All slots of the block get a surname, not just the live ones. Those from playerCount
            // on carry the suffix "-old", so a test can tell a player who moved with his club from
            // one left behind in an unused slot.
            for (int i = 0; i < kSquadSlots; ++i)
                lg.block(r)[static_cast<std::size_t>(i)].surname.set(
                    prefix + std::to_string(r) + (i < c.playerCount ? "" : "-old"));
        }
    };
    fill(w[0], 16, "A");
    fill(w[1], 16, "B");
    fill(w[2], lower, "C");
    return w;
}

// First-league order used by the tests: place k is record 17 - k.
std::vector<int> reversedOrder() {
    // The order lists record numbers by place, with the champion at index 0: 16, 15, and so on
    // down to 1. No place equals its own record here (17 - k is never k), so code that confuses
    // the two gives a visibly wrong club.
    std::vector<int> order;
    for (int k = 1; k <= 16; ++k)
        order.push_back(17 - k);
    return order;
}

// A club by its final place in league 1 (with reversedOrder) or its record
// in leagues 2 and 3.
struct Ref {
    int league, pos;
};

TClub& at(Leagues& w, Ref ref) {
    // Place 1 of league 1 is record 16 and place 16 is record 1. Leagues 2 and 3 use pos as the
    // record directly. Leagues are indexed from 0 but records from 1, hence the subtraction for
    // the league only.
    const int r = ref.league == 1 ? 17 - ref.pos : ref.pos;
    return w[static_cast<std::size_t>(ref.league - 1)].club(r);
}

struct EuroCase {
    const char* name;
    Ref winner, finalist;
    // Index 0 is the champion. The cases expect 13 and 12 for the first two, 1 for the qualifier,
    // 2 for the cup's place and 0 for no place.
    std::array<int, 4> top; // euroStage of places 1 to 4 afterwards
    Ref cupPlace;           // the one Czech club with the cup's UEFA Cup place
};

class EuropeanPlaces : public ::testing::TestWithParam<EuroCase> {};

TEST_P(EuropeanPlaces, OneQualifierAndOneCupPlace) {
    const EuroCase& c = GetParam();
    Leagues w = smallWorld();
    // Stage 8 marks the cup's winner and 99 the beaten finalist. europeanPlaces has to find both
    // across all three leagues, since either may come from a lower one.
    at(w, c.winner).cupStage = 8;
    at(w, c.winner).euroStage = 2; // given at the cup final
    at(w, c.finalist).cupStage = 99;
    europeanPlaces(w, reversedOrder());
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(at(w, {1, k}).euroStage, c.top[static_cast<std::size_t>(k - 1)]) << "place " << k;
    // The totals catch what the checks by place miss: a 2 left on a club outside the top four, or
    // the same place given twice. Qualifiers are counted in the first league only, cup places in
    // all three.
    int qualifiers = 0, cupPlaces = 0;
    for (const TClub& club : w[0].clubs)
        qualifiers += club.euroStage == 1;
    for (int n = 1; n <= 3; ++n)
        for (const TClub& club : w[static_cast<std::size_t>(n - 1)].clubs)
            cupPlaces += club.euroStage == 2;
    EXPECT_EQ(qualifiers, 1);
    EXPECT_EQ(cupPlaces, 1);
    EXPECT_EQ(at(w, c.cupPlace).euroStage, 2);
}

// The cup's place goes to the winner, or to the finalist if the winner finished in the top two, or
// to the third club if both did. When the third club holds it, the qualifier's place passes to the
// fourth. For example, winner 1st and finalist 6th give the 6th club stage 2 and the third stage
// 1, while winner 1st and finalist 2nd give the third stage 2 and the fourth stage 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EuropeanPlaces,
    ::testing::Values(
        EuroCase{"WinnerFirstFinalistSixth", {1, 1}, {1, 6}, {13, 12, 1, 0}, {1, 6}},
        EuroCase{"WinnerFirstFinalistSecondLeague", {1, 1}, {2, 5}, {13, 12, 1, 0}, {2, 5}},
        EuroCase{"WinnerSecondFinalistLowerLeague", {1, 2}, {3, 2}, {13, 12, 1, 0}, {3, 2}},
        EuroCase{"WinnerFirstFinalistSecond", {1, 1}, {1, 2}, {13, 12, 2, 1}, {1, 3}},
        EuroCase{"FinalistFirstWinnerSecond", {1, 2}, {1, 1}, {13, 12, 2, 1}, {1, 3}},
        EuroCase{"WinnerThird", {1, 3}, {1, 9}, {13, 12, 2, 1}, {1, 3}},
        EuroCase{"WinnerFirstFinalistThird", {1, 1}, {1, 3}, {13, 12, 2, 1}, {1, 3}},
        EuroCase{"WinnerSecondFinalistThird", {1, 2}, {1, 3}, {13, 12, 2, 1}, {1, 3}},
        EuroCase{"WinnerFifthFinalistFirst", {1, 5}, {1, 1}, {13, 12, 1, 0}, {1, 5}},
        EuroCase{"WinnerSecondLeagueFinalistSecond", {2, 4}, {1, 2}, {13, 12, 1, 0}, {2, 4}},
        EuroCase{"WinnerLowerLeague", {3, 1}, {1, 7}, {13, 12, 1, 0}, {3, 1}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Second-league points that make record r finish in place placeOf2[r].
constexpr std::array<int, 17> kPlaceOf2 = {0, 7,  16, 3, 12, 1,  9, 15, 5,
                                           2, 11, 14, 4, 8,  10, 6, 13};

int secondLeagueRecordAt(int place) {
    // Entry 0 of the table is only padding for records counted from 1, so the search starts at 1.
    // The table holds each place from 1 to 16 once, so the result is unique: place 1 is record 5,
    // place 2 record 9, place 15 record 7 and place 16 record 2.
    for (int r = 1; r <= 16; ++r)
        if (kPlaceOf2[static_cast<std::size_t>(r)] == place)
            return r;
    return 0;
}

struct Exchange {
    Leagues w = smallWorld();
    TGameState state;
    HeadlessUi ui;
    ScriptedRandom rnd{2, 2, 4}; // lower-league records 3 and (after a repeat) 5
    // exchangeClubs fills this in with the base of the sponsors' gift; it starts at 0, which no
    // surviving manager's case expects.
    std::int64_t base = 0;

    Exchange(int league, int place) {
        // Points run from 39 for the champion down to 24 for the last club. They all differ, so
        // goals never decide the order. Only the second league needs them, because the first
        // league's order is passed in by run().
        for (int r = 1; r <= 16; ++r)
            w[1].club(r).points =
                static_cast<std::uint8_t>(40 - kPlaceOf2[static_cast<std::size_t>(r)]);
        state.league = static_cast<std::uint8_t>(league);
        state.clubIndex =
            static_cast<std::uint8_t>(league == 1 ? 17 - place : secondLeagueRecordAt(place));
    }
    bool run() { return exchangeClubs(w, reversedOrder(), state, base, ui, rnd); }
    std::string nameAt(int league, int r) {
        return w[static_cast<std::size_t>(league - 1)].club(r).name.str();
    }
};

TEST(ExchangeClubs, ClubsMoveWithTheirSquadsAndEveryClubStaysOnce) {
    Exchange x(1, 8);
    const int o = 2, m = 1; // first league places 15 and 16
    const int p1 = secondLeagueRecordAt(1), p2 = secondLeagueRecordAt(2);
    const int o2 = secondLeagueRecordAt(15), m2 = secondLeagueRecordAt(16);
    // The exchange swaps records in place: the first league's 15th and 16th trade with the second
    // league's first two, and the second league's last two trade with the two drawn clubs. Clubs
    // not involved keep their record numbers.
    ASSERT_TRUE(x.run());
    EXPECT_EQ(x.nameAt(1, o), "B" + std::to_string(p1));
    EXPECT_EQ(x.nameAt(1, m), "B" + std::to_string(p2));
    EXPECT_EQ(x.nameAt(2, p1), "A2");
    // A1 has two players (1 % 3 + 1) and takes record 9, whose block held one live player. Slots 0
    // and 1 are overwritten, and slot 2 still reads "B9-old".
    EXPECT_EQ(x.nameAt(2, p2), "A1");
    EXPECT_EQ(x.nameAt(2, o2), "C3");
    EXPECT_EQ(x.nameAt(2, m2), "C5");
    EXPECT_EQ(x.nameAt(3, 3), "B" + std::to_string(o2));
    EXPECT_EQ(x.nameAt(3, 5), "B" + std::to_string(m2));
    // All three scripted values must be used up: 2 picks record 3, the second 2 would pick it
    // again and is rejected, and 4 picks record 5.
    EXPECT_EQ(x.rnd.remaining(), 0u) << "the second lower-league club differs from the first";

    std::map<std::string, int> seen;
    for (int n = 1; n <= 3; ++n) {
        League& lg = x.w[static_cast<std::size_t>(n - 1)];
        for (int r = 1; r <= lg.size(); ++r) {
            ++seen[lg.club(r).name.str()];
            // A surname ending in "-old" would fail here, so playerCount must move together with
            // the players.
            for (const TPlayer& p : lg.squad(r))
                EXPECT_EQ(p.surname.str(), lg.club(r).name.str()) << "squad follows its club";
        }
    }
    // 16 + 16 + 5 clubs. A club lost in a swap lowers this number, and one copied twice shows up
    // in the counts below.
    EXPECT_EQ(seen.size(), 37u);
    for (const auto& [name, count] : seen)
        EXPECT_EQ(count, 1) << name;
    // Slots past the new playerCount keep what the record held before.
    EXPECT_EQ(x.w[1].block(p2)[2].surname.str(), "B" + std::to_string(p2) + "-old");

    // The order matters: the first league's relegations come first, then the promotions into it,
    // then the same for the second league. The dismissal case counts on the first two being shown
    // before the game ends.
    const std::vector<std::string> expected = {
        "A2 sestupuje do druhé ligy!",
        "A1 sestupuje do druhé ligy!",
        "B" + std::to_string(p1) + " postupuje do první ligy!",
        "B" + std::to_string(p2) + " postupuje do první ligy!",
        "B" + std::to_string(o2) + " sestupuje do nižších soutěží!",
        "B" + std::to_string(m2) + " sestupuje do nižších soutěží!",
        "C3 postupuje do druhé ligy!",
        "C5 postupuje do druhé ligy!"};
    ASSERT_EQ(x.ui.messages.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(x.ui.messages[i].text, expected[i]);
        EXPECT_EQ(x.ui.messages[i].title, "Informace");
    }
}

struct ManagerCase {
    const char* name;
    // League and place at the end of the season, before the exchange.
    int league, place;
    int newLeague;
    int newPlace; // the place whose record the club takes (league 1 via the
                  // reversed order, league 2 via kPlaceOf2)
    std::int64_t base;
    // When set, newLeague, newPlace and base are not checked, because the test returns early.
    bool dismissed;
};

class ManagerClub : public ::testing::TestWithParam<ManagerCase> {};

TEST_P(ManagerClub, FollowsItsClubOrIsDismissed) {
    const ManagerCase& c = GetParam();
    Exchange x(c.league, c.place);
    const std::string club = x.nameAt(c.league, x.state.clubIndex);
    // Taken before the run, to show that a dismissal leaves every club in its record.
    const Leagues before = x.w;
    EXPECT_EQ(x.run(), !c.dismissed);
    if (c.dismissed) {
        ASSERT_FALSE(x.ui.messages.empty());
        EXPECT_EQ(x.ui.messages.back().title, "Ukončení hry");
        EXPECT_EQ(x.ui.messages.back().text, kDismissalText);
        EXPECT_EQ(x.ui.messages.size(), 3u) << "after the first league's relegation messages";
        for (int n = 1; n <= 3; ++n)
            for (int r = 1; r <= x.w[static_cast<std::size_t>(n - 1)].size(); ++r)
                EXPECT_EQ(x.nameAt(n, r),
                          before[static_cast<std::size_t>(n - 1)].club(r).name.str());
        return;
    }
    EXPECT_EQ(x.state.league, c.newLeague);
    // The club takes over the record of the club it trades with. Relegated from 15th, it gets the
    // second league champion's record 5; promoted as champion, it gets the first league's record
    // 2.
    const int record = c.newLeague == 1 ? 17 - c.newPlace : secondLeagueRecordAt(c.newPlace);
    EXPECT_EQ(x.state.clubIndex, record);
    EXPECT_EQ(x.nameAt(c.newLeague, x.state.clubIndex), club);
    EXPECT_EQ(x.base, c.base);
    for (const auto& m : x.ui.messages)
        EXPECT_NE(m.title, "Ukončení hry");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManagerClub,
    ::testing::Values(ManagerCase{"RelegatedFifteenth", 1, 15, 2, 1, 4'000'000, false},
                      ManagerCase{"RelegatedSixteenth", 1, 16, 2, 2, 4'000'000, false},
                      ManagerCase{"PromotedFirst", 2, 1, 1, 15, 5'100'000, false},
                      ManagerCase{"PromotedSecond", 2, 2, 1, 16, 5'100'000, false},
                      ManagerCase{"StaysInTheFirstLeague", 1, 14, 1, 14, 5'000'000, false},
                      ManagerCase{"StaysInTheSecondLeague", 2, 14, 2, 14, 100'000, false},
                      ManagerCase{"DismissedFifteenth", 2, 15, 0, 0, 0, true},
                      ManagerCase{"DismissedSixteenth", 2, 16, 0, 0, 0, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SeasonEnd, SponsorGiftFormula) {
    struct Case {
        std::int64_t base;
        int place, draw;
        std::int64_t gift;
    };
    // The gift is base + 500,000 + draw * 1,000 + (26 - place) * 200,000. Place 15 adds 11 *
    // 200,000 = 2,200,000, and place 26 adds nothing.
    for (const Case& c : {Case{5'000'000, 1, 999, 5'000'000 + 500'000 + 999'000 + 5'000'000},
                          Case{100'000, 26, 0, 600'000},
                          Case{4'000'000, 15, 123, 4'000'000 + 500'000 + 123'000 + 2'200'000},
                          Case{5'100'000, 12, 7, 5'100'000 + 500'000 + 7'000 + 2'800'000}}) {
        ScriptedRandom rnd{c.draw};
        EXPECT_EQ(sponsorGift(c.base, c.place, rnd), c.gift) << c.place;
        EXPECT_EQ(rnd.remaining(), 0u);
    }
}

TEST(SeasonEnd, GiftAndEuropeanMoneyGoToTheManagersNewClub) {
    for (const int points : {0, 7}) {
        Leagues w = smallWorld();
        // A club in debt shows that the money is added to the balance instead of replacing it.
        w[1].club(4).money = -300'000;
        TGameState state;
        state.league = 2;
        state.clubIndex = 4;
        state.leagueRound = 31;
        state.day = 76;
        state.saleListCount = 3;
        state.euroPoints = points;
        HeadlessUi ui;
        ScriptedRandom rnd{250};
        // The league and clubIndex in the state already name the club's new record, while base
        // 4,000,000 and place 15 still describe the season just finished.
        closeSeasonAccounts(w, state, 4'000'000, 15, ui, rnd, MoneyBook{});
        const std::int64_t gift = 4'000'000 + 500'000 + 250'000 + 2'200'000;
        // The gift is 6,950,000, so the balance becomes 6,650,000 without European points and
        // 13,650,000 with seven.
        EXPECT_EQ(w[1].club(4).money, -300'000 + gift + points * 1'000'000LL);
        ASSERT_EQ(ui.messages.size(), points > 0 ? 2u : 1u);
        EXPECT_EQ(ui.messages[0].text,
                  "Od sponzorů získáváš za výkon v poslední sezóně dar " + zobraz(gift) + " Kč");
        if (points > 0) {
            EXPECT_EQ(ui.messages[1].text,
                      "Za účast v evropských pohárech získáváš od UEFA 7 000 000 Kč");
        }
        // Cleared once paid, so the same points bring no money in the next season.
        EXPECT_EQ(state.euroPoints, 0);
        EXPECT_EQ(state.leagueRound, 1);
        EXPECT_EQ(state.day, -1);
        EXPECT_EQ(state.saleListCount, 0);
    }
}

TEST(SeasonEnd, TopScorerSkipsGoalkeepersAndKeepsTheFirstOfEquals) {
    const auto player = [](const char* first, const char* position, int league, int cup, int euro) {
        TPlayer p;
        p.firstName.set(first);
        p.surname.set(cp("Novák"));
        p.position.set(cp(position));
        p.leagueGoals = static_cast<std::uint8_t>(league);
        p.cupGoals = static_cast<std::uint8_t>(cup);
        p.euroGoals = static_cast<std::uint8_t>(euro);
        return p;
    };
    // The goalkeeper's 40 goals must not count. Petr (5 + 1 + 1) and Josef (3 + 2 + 2) both reach
    // 7 over the three competitions, and Petr wins by standing first in the squad.
    const std::vector<TPlayer> squad = {
        player("Karel", "brankář", 40, 0, 0), player("Petr", "útočník", 5, 1, 1),
        player("Josef", "záložník", 3, 2, 2), player("Ivan", "obránce", 1, 0, 0)};
    THistoryEntry e;
    recordTopScorer(e, squad);
    EXPECT_EQ(e.topScorer.str(), cp("Petr Novák"));
    EXPECT_EQ(e.topScorerGoals, 7);
    THistoryEntry none;
    // A squad with only a goalkeeper has no candidate, so the entry keeps its empty name and 0
    // goals.
    recordTopScorer(none, std::vector<TPlayer>{squad[0]});
    EXPECT_EQ(none.topScorerGoals, 0);
    EXPECT_TRUE(none.topScorer.empty());
}

TEST(SeasonEnd, FinalOrderRanksByPointsDifferenceAndGoalsKeepingFileOrder) {
    std::vector<TClub> clubs(5);
    // Columns are points, goals for and goals against. Record 2 leads on points despite a
    // difference of -6. The rest have 10 points: record 3 has +2, records 4 and 5 are equal at +1
    // and stay in file order, and record 1 has 0.
    const int table[5][3] = {{10, 5, 5}, {12, 3, 9}, {10, 7, 5}, {10, 7, 6}, {10, 7, 6}};
    for (std::size_t i = 0; i < clubs.size(); ++i) {
        clubs[i].points = static_cast<std::uint8_t>(table[i][0]);
        clubs[i].goalsFor = static_cast<std::uint8_t>(table[i][1]);
        clubs[i].goalsAgainst = static_cast<std::uint8_t>(table[i][2]);
    }
    EXPECT_EQ(finalOrder(clubs), (std::vector<int>{2, 3, 4, 5, 1}));
}

} // namespace
} // namespace dravelin
