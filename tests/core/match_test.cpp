// The match, forced branch by branch through a scripted random source.
#include "core/money.h"
#include "finance/finance.h"
#include "match/hra.h"
#include "match/lineup.h"
#include "match/lineup_editor.h"
#include "records/cp1250.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

namespace dravelin {
namespace {

using testing::makePlayer;
using testing::MiniLeague;

// Club 1 hosts club 2; each side has one goalkeeper and one forward, so a
// match draws: two for the crowd, one shot per side, two discipline draws
// per side, then two draws per goal.
class MatchTest : public ::testing::Test {
protected:
    // The tests edit league.clubs, league.squads and league.state in memory, call write(), and
    // after the match look at the result through club() and squad().
    MiniLeague league;
    ScriptedRandom rnd;
    HeadlessUi ui;

    void SetUp() override {
        for (int c = 0; c < 2; ++c) {
            league.squads[static_cast<std::size_t>(c)] = {
                makePlayer(Line::Goalkeeper, 40, 40, c == 0 ? "Brankář1" : "Brankář2"),
                makePlayer(Line::Forward, 60, 60, c == 0 ? "Útočník1" : "Útočník2")};
            for (TPlayer& p : league.squads[static_cast<std::size_t>(c)])
                p.salary = 1000;
        }
    }
    // Plays club 1 against club 2 with the given draws.
    std::pair<int, int> play(Competition kind, std::initializer_list<int> draws) {
        league.write();
        rnd.push(draws.begin(), draws.end());
        Game game = league.game(rnd, ui);
        std::uint8_t h = 77, a = 77; // old values must not leak
        const int f = isEuropean(kind) ? 1000 : 100;
        hra(game, kind, f + 1, f + 2, h, a);
        EXPECT_EQ(rnd.remaining(), 0u) << "unused scripted draws";
        euroPoints = game.state.euroPoints;
        return {h, a};
    }
    int euroPoints = 0;
};

TEST_F(MatchTest, CrowdIsClampedAndPaidByKind) {
    struct Case {
        const char* what;
        Competition kind;
        int capacity, seats, price, firstDraw, secondDraw;
        int attendance;
        std::int64_t gatePerHead; // -1: no gate income
    };
    const Case cases[] = {
        // w = 499 + 333 + 0 = 832; share = (240 - 0) / 100 * 0.7 = 1.68
        {"above capacity", Competition::FirstLeague, 1000, 1000, 0, 499, 0, 1000, 25},
        // share 0.98: 832 * 0.98 = 815.36 -> 815 + 100
        {"normal league day", Competition::FirstLeague, 1000, 1000, 50, 499, 0, 915, 75},
        // K - 2 * price = 0: only capacity div 10
        {"price eats the crowd", Competition::FirstLeague, 1000, 1000, 120, 499, 0, 100, 145},
        // negative share: raised to capacity div 50
        {"below capacity div 50", Competition::FirstLeague, 1000, 1000, 200, 499, 0, 20, 225},
        // second league: K = 200, share 0.84; w = 10 + 100 + 50 = 160 -> 134 + 50
        {"second league", Competition::SecondLeague, 500, 300, 40, 10, 50, 184, 65},
        // cup: attendance stored, no gate money
        {"cup brings no gate", Competition::Cup, 1000, 1000, 50, 0, 0, 100 + 333 * 84 / 100, -1},
        // European: K = 600 and the European price
        {"European price", Competition::UefaCup, 1000, 1000, 100, 0, 0, 1000, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (TClub& club : league.clubs) {
            club.capacity = c.capacity;
            club.seats = c.seats;
            club.ticketPrice = c.price;
            club.euroTicketPrice = c.price;
            club.money = 1'000'000;
            club.attendance.fill(0);
        }
        // Crowd, then two shots that miss (r = 100), four quiet discipline draws.
        for (int side = 0; side < 2; ++side)
            league.squads[static_cast<std::size_t>(side)][1].fitness =
                league.squads[static_cast<std::size_t>(side)][1].technique = 0;
        const auto [h, a] = play(c.kind, {c.firstDraw, c.secondDraw, 99, 99, 0, 0, 0, 0});
        EXPECT_EQ(h, 0);
        EXPECT_EQ(a, 0);
        const TClub home = league.club(1), away = league.club(2);
        EXPECT_EQ(home.attendanceOn(league.state.day), c.attendance);
        const std::int64_t gate = c.gatePerHead < 0 ? 0 : c.attendance * c.gatePerHead;
        EXPECT_EQ(home.money, 1'000'000 + gate - 2000 - c.capacity * 5LL)
            << "gate, all wages and the upkeep";
        EXPECT_EQ(away.money, 1'000'000 - 2000) << "visitors pay wages, no upkeep";
        EXPECT_EQ(away.attendanceOn(league.state.day), 0);
    }
}

// The finance screen's account of the manager's last match and what the
// match booked come from the same gate, wages and upkeep: after a league home
// match the account's total is the booking. It differs only where it means
// to: a cup home match shows a gate that nobody is paid, and the account
// after an away match shows an upkeep that the visitors do not pay.
TEST_F(MatchTest, TheAccountShowsWhatTheMatchBooked) {
    struct Case {
        const char* what;
        Competition kind;
        int side;
        std::int64_t shownMinusBooked;
    };
    const Case cases[] = {
        {"first league, at home", Competition::FirstLeague, 1, 0},
        {"second league, at home", Competition::SecondLeague, 1, 0},
        // K = 220: 832 * 0.84 = 698 + 100 spectators at 50 + 25 Kč
        {"cup, at home", Competition::Cup, 1, 798 * 75},
        {"first league, away", Competition::FirstLeague, 2, -1000 * 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int side = 0; side < 2; ++side)
            league.squads[static_cast<std::size_t>(side)][1].fitness =
                league.squads[static_cast<std::size_t>(side)][1].technique = 0;
        play(c.kind, {499, 0, 99, 99, 0, 0, 0, 0});
        const TClub club = league.club(c.side);
        const std::int64_t booked = club.money - 1'000'000;
        const int day = league.state.day;
        const MatchAccount account = matchAccount(club, league.squad(c.side), day + 1, day);
        EXPECT_EQ(account.total, zobraz(booked + c.shownMinusBooked));
        EXPECT_EQ(account.salaries, zobraz(2000));
        EXPECT_EQ(account.upkeep, zobraz(5000));
    }
}

TEST_F(MatchTest, DayZeroCrowdIsPaidButStoredNowhere) {
    league.state.day = 0;
    const TClub before = league.clubs[0];
    play(Competition::FirstLeague, {499, 0, 99, 99, 0, 0, 0, 0});
    TClub after = league.club(1);
    EXPECT_EQ(after.money, 1'000'000 + 915 * 75 - 2000 - 5000);
    after.money = before.money;
    after.playerCount = 2;
    TClub expected = before;
    expected.playerCount = 2;
    EXPECT_EQ(encodeRecord(after), encodeRecord(expected)) << "no other byte changes";
}

TEST_F(MatchTest, ShotValuesAgainstTheDraw) {
    // Away strength: goalkeeper 2 * (40 + 40) / 80 = 2. Home forward value =
    // (f + t) * 0.35 + 6.2 - 2; the draw r = Random(100) + 1.
    struct Case {
        int sum, draw;
        bool goal;
    };
    const Case cases[] = {
        {280, 99, true},  // 102.2 > 100: always scores
        {0, 0, true},     // 4.2 > 1
        {0, 3, true},     // 4.2 > 4
        {0, 4, false},    // 4.2 > 5 fails
        {100, 38, true},  // 39.2 > 39
        {100, 39, false}, // 39.2 > 40 fails
    };
    for (const Case& c : cases) {
        SetUp();
        league.squads[0][1].fitness = static_cast<std::uint8_t>(c.sum / 2);
        league.squads[0][1].technique = static_cast<std::uint8_t>(c.sum - c.sum / 2);
        league.squads[1][1].fitness = league.squads[1][1].technique = 0;
        // Crowd 2, home shot, away shot misses (value 5.8 - 2 = 3.8 > r = 100? no),
        // four discipline draws, then the scorer and minute of a home goal.
        std::vector<int> d{0, 0, c.draw, 99, 0, 0, 0, 0};
        if (c.goal)
            d.insert(d.end(), {0, 10});
        league.write();
        rnd.push(d.begin(), d.end());
        Game game = league.game(rnd, ui);
        std::uint8_t h = 5, a = 5;
        hra(game, Competition::FirstLeague, 101, 102, h, a);
        EXPECT_EQ(h, c.goal ? 1 : 0) << "sum " << c.sum << " draw " << c.draw;
        EXPECT_EQ(a, 0);
        EXPECT_EQ(rnd.remaining(), 0u);
    }
}

TEST_F(MatchTest, DisciplineOutcomesOfTheDraw) {
    struct Case {
        const char* what;
        Competition kind;
        int draw;       // the home forward's discipline draw
        int injuryDraw; // Random(5) after an injury, -1 when none
        std::uint8_t yellowsBefore;
        std::uint8_t status;
        std::uint8_t selected;
        int domesticYellows, domesticReds, euroYellows, euroReds;
        const char* message; // for the manager's forward; empty: none
    };
    const Case cases[] = {
        {"career end", Competition::FirstLeague, 21240, -1, 0, 255, 1, 0, 0, 0, 0, ""},
        {"yellow", Competition::FirstLeague, 1001, -1, 0, 0, 1, 1, 0, 0, 0,
         " dostal žlutou kartu!"},
        {"fourth yellow", Competition::FirstLeague, 2299, -1, 3, 200, 1, 4, 0, 0, 0,
         " dostal 4.žlutou kartu a v příštím ligovém zápase nebo v poháru ČMFS nemůže hrát!"},
        {"eighth yellow", Competition::Cup, 1500, -1, 7, 200, 1, 8, 0, 0, 0,
         " dostal 4.žlutou kartu a v příštím ligovém zápase nebo v poháru ČMFS nemůže hrát!"},
        {"European yellow", Competition::UefaCup, 2000, -1, 0, 0, 1, 0, 0, 1, 0,
         " dostal žlutou kartu!"},
        {"third European yellow", Competition::ChampionsLeague, 2000, -1, 2, 205, 1, 0, 0, 3, 0,
         " dostal 3.žlutou kartu a v příštím pohárovém zápase nemůže hrát!"},
        {"sixth European yellow", Competition::UefaCup, 2000, -1, 5, 205, 1, 0, 0, 6, 0,
         " dostal 3.žlutou kartu a v příštím pohárovém zápase nemůže hrát!"},
        {"domestic red", Competition::SecondLeague, 4001, -1, 0, 202, 1, 0, 1, 0, 0,
         " dostal červenou kartu a v příštích 2 ligových zápasech a v poháru ČMFS nemůže hrát!"},
        {"European red", Competition::ChampionsLeague, 4149, -1, 0, 207, 1, 0, 0, 0, 1,
         " dostal červenou kartu a v příštích 2 pohárových zápasech nemůže hrát!"},
        {"injury for one match", Competition::FirstLeague, 10001, 0, 0, 2, 0, 0, 0, 0, 0,
         " se zranil a nebude moci hrát v přístích 1 zápasech!"},
        {"injury for five matches", Competition::FirstLeague, 10199, 4, 0, 6, 0, 0, 0, 0, 0,
         " se zranil a nebude moci hrát v přístích 5 zápasech!"},
        {"borders are quiet", Competition::FirstLeague, 1000, -1, 0, 0, 1, 0, 0, 0, 0, ""},
        {"upper borders are quiet", Competition::FirstLeague, 10200, -1, 0, 0, 1, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        league.state.clubIndex = 1; // the home side is the manager's
        TPlayer& fw = league.squads[0][1];
        fw.fitness = fw.technique = 0;
        (isEuropean(c.kind) ? fw.euroYellows : fw.domesticYellows) = c.yellowsBefore;
        league.squads[1][1].fitness = league.squads[1][1].technique = 0;
        std::vector<int> d{0, 0, 99, 99, 0, c.draw};
        if (c.injuryDraw >= 0)
            d.push_back(c.injuryDraw);
        d.insert(d.end(), {0, 0});
        league.write();
        rnd.push(d.begin(), d.end());
        Game game = league.game(rnd, ui);
        std::uint8_t h = 0, a = 0;
        const int f = isEuropean(c.kind) ? 1000 : 100;
        ui.messages.clear();
        hra(game, c.kind, f + 1, f + 2, h, a);
        EXPECT_EQ(rnd.remaining(), 0u);
        const TPlayer after = league.squad(1)[1];
        EXPECT_EQ(after.status, c.status);
        EXPECT_EQ(after.selected, c.selected);
        EXPECT_EQ(after.domesticYellows, c.domesticYellows);
        EXPECT_EQ(after.domesticReds, c.domesticReds);
        EXPECT_EQ(after.euroYellows, c.euroYellows);
        EXPECT_EQ(after.euroReds, c.euroReds);
        if (*c.message) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, std::string("Jan Útočník1") + c.message);
            EXPECT_EQ(ui.messages[0].title, "Informace");
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

TEST_F(MatchTest, TheManagersCardsAndInjuriesAreToldAfterTheMatchScreenInTheirOrder) {
    // What the player sees, in order: the match first, then the goalkeeper's
    // yellow card and the forward's injury as the match drew them.
    struct Log : HeadlessUi {
        std::vector<std::string> seen;
        void showMatch(const MatchReport&) override { seen.push_back("zápas"); }
        void message(const std::string& text, const std::string& title) override {
            seen.push_back(title + ": " + text);
        }
    } log;
    league.state.clubIndex = 1; // the home side is the manager's
    for (int side = 0; side < 2; ++side)
        league.squads[static_cast<std::size_t>(side)][1].fitness =
            league.squads[static_cast<std::size_t>(side)][1].technique = 0;
    league.write();
    // Crowd, one shot a side, then the home goalkeeper's yellow card and the
    // forward's injury (one match), then the away side's quiet draws.
    rnd.push({0, 0, 99, 99, 1001, 10001, 0, 0, 0});
    Game game = league.game(rnd, log);
    std::uint8_t h = 0, a = 0;
    hra(game, Competition::FirstLeague, 101, 102, h, a);
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_EQ(log.seen, (std::vector<std::string>{
                            "zápas",
                            "Informace: Jan Brankář1 dostal žlutou kartu!",
                            "Informace: Jan Útočník1 se zranil a nebude moci hrát v přístích 1 "
                            "zápasech!",
                        }));
    // The files hold the card and the injury as before.
    EXPECT_EQ(league.squad(1)[0].domesticYellows, 1);
    EXPECT_EQ(league.squad(1)[1].status, 2);
}

TEST_F(MatchTest, CardsOfOtherClubsAndOfUnselectedPlayersAreSilentOrVoid) {
    // The away forward (not the manager's) is booked: no message. A reserve
    // forward of the home side draws a red card: nothing happens to him.
    league.squads[0].push_back(makePlayer(Line::Forward, 0, 0, "Náhradník"));
    for (int side = 0; side < 2; ++side)
        league.squads[static_cast<std::size_t>(side)][1].fitness =
            league.squads[static_cast<std::size_t>(side)][1].technique = 0;
    league.clubs[0].formation.set("4-5-1");
    play(Competition::FirstLeague, {0, 0, 99, 99, 0, 0, 4001, 0, 1500});
    const auto home = league.squad(1);
    EXPECT_EQ(home[2].surname.str(), cp("Náhradník"));
    EXPECT_EQ(home[2].status, 0);
    EXPECT_EQ(home[2].domesticReds, 0);
    EXPECT_EQ(league.squad(2)[1].domesticYellows, 1);
    EXPECT_TRUE(ui.messages.empty()) << "the manager runs club 3";
}

TEST_F(MatchTest, FormMovesByLineAndResult) {
    // Home: goalkeeper, defender, midfielder, forward; away: goalkeeper and a
    // forward who scores four (four forwards). Home scores nothing.
    league.squads[0] = {
        makePlayer(Line::Goalkeeper, 40, 40, "G"), makePlayer(Line::Defender, 40, 40, "D"),
        makePlayer(Line::Midfielder, 40, 0, "M"), makePlayer(Line::Forward, 0, 0, "F")};
    league.squads[1] = {makePlayer(Line::Goalkeeper, 40, 40, "g")};
    for (int i = 0; i < 4; ++i)
        league.squads[1].push_back(makePlayer(Line::Forward, 0, 0, "f"));
    league.clubs[1].formation.set("3-4-3");
    // Home defence: 2 * 80 + 80 + 40 = 280 / 80 = 3.5; away forwards: 5.8 - 3.5 = 2.3 > 1 and > 2.
    std::vector<int> d{0, 0};
    d.push_back(99); // home midfielder misses
    d.push_back(99); // home forward misses
    for (int i = 0; i < 3; ++i)
        d.push_back(0); // three away forwards (3-4-3) score: r = 1 < 2.3
    for (int i = 0; i < 4; ++i)
        d.push_back(0); // home discipline
    for (int i = 0; i < 5; ++i)
        d.push_back(0); // away discipline
    for (int g = 0; g < 3; ++g)
        d.insert(d.end(), {0, 30 + g});
    league.write();
    rnd.push(d.begin(), d.end());
    Game game = league.game(rnd, ui);
    std::uint8_t h = 0, a = 0;
    hra(game, Competition::FirstLeague, 101, 102, h, a);
    ASSERT_EQ(rnd.remaining(), 0u);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(a, 3);
    const auto home = league.squad(1);
    EXPECT_EQ(home[0].form, 50) << "3 conceded: goalkeeper keeps his form";
    EXPECT_EQ(home[0].leagueGoals, 3) << "goals conceded";
    EXPECT_EQ(home[0].leagueMatches, 1);
    EXPECT_EQ(home[1].form, 50);
    EXPECT_EQ(home[2].form, 50) << "midfielders never change";
    EXPECT_EQ(home[3].form, 49) << "a forward who did not score";
    const auto away = league.squad(2);
    EXPECT_EQ(away[0].form, 51) << "clean sheet";
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(away[static_cast<std::size_t>(i)].form, 50)
            << "three goals are not more than three";
    EXPECT_EQ(away[4].form, 50) << "not selected";
    EXPECT_EQ(away[4].leagueMatches, 0);
}

TEST_F(MatchTest, FormNeverWrapsBelowZero) {
    league.squads[0][1].fitness = league.squads[0][1].technique = 0;
    league.squads[0][1].form = 0;
    league.squads[1][1].fitness = league.squads[1][1].technique = 0;
    play(Competition::FirstLeague, {0, 0, 99, 99, 0, 0, 0, 0});
    EXPECT_EQ(league.squad(1)[1].form, 0);
}

TEST_F(MatchTest, ScorerIsDrawnByWeightAndInjuredPlayersDoNotScore) {
    // Home after the strength sort: goalkeeper G, midfielder M (weight 10 + 20),
    // forward F (2 * (30 + 0)), defender D (fitness 10): total 100 in that order.
    const auto squad = [] {
        return std::vector<TPlayer>{
            makePlayer(Line::Goalkeeper, 40, 40, "G"), makePlayer(Line::Defender, 10, 0, "D"),
            makePlayer(Line::Midfielder, 10, 20, "M"), makePlayer(Line::Forward, 30, 0, "F")};
    };
    const auto goalsOf = [&](const char* name) {
        for (const TPlayer& p : league.squad(1))
            if (p.surname.str() == name)
                return static_cast<int>(p.leagueGoals);
        return -1;
    };
    struct Case {
        int j;
        const char* scorer;
        bool forwardInjured;
    };
    const Case cases[] = {{0, "M", false},  {29, "M", false}, {30, "F", false}, {89, "F", false},
                          {90, "D", false}, {99, "D", false}, {29, "M", true},  {35, "D", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.j) + (c.forwardInjured ? " with F injured" : ""));
        SetUp();
        league.squads[0] = squad();
        league.squads[1][1].fitness = league.squads[1][1].technique = 0;
        // The midfielder scores (11.2 > 1), the forward and the visitors miss;
        // discipline draws in slot order G, M, F, D and the visitors' two.
        std::vector<int> d{0, 0, 0, 99, 99, 0, 0};
        if (c.forwardInjured)
            d.insert(d.end(), {10100, 2});
        else
            d.push_back(0);
        d.insert(d.end(), {0, 0, 0, c.j, 56});
        league.write();
        rnd.push(d.begin(), d.end());
        Game game = league.game(rnd, ui);
        std::uint8_t h = 0, a = 0;
        hra(game, Competition::FirstLeague, 101, 102, h, a);
        EXPECT_EQ(rnd.remaining(), 0u);
        EXPECT_EQ(h, 1);
        for (const char* name : {"G", "M", "F", "D"})
            EXPECT_EQ(goalsOf(name), std::string(name) == c.scorer ? 1 : 0) << name;
        if (c.forwardInjured) {
            for (const TPlayer& p : league.squad(1)) {
                if (p.surname.str() == "F") {
                    EXPECT_EQ(p.status, 4);
                }
            }
        }
    }
}

TEST_F(MatchTest, GoalWithoutAnyScorerKeepsTheMinuteAlone) {
    // The home goal comes from the midfielder, who is then injured; no
    // outfield player is left to score it.
    league.state.clubIndex = 1;
    league.squads[0] = {makePlayer(Line::Goalkeeper, 40, 40, "G"),
                        makePlayer(Line::Midfielder, 10, 40, "M")};
    league.squads[1][1].fitness = league.squads[1][1].technique = 0;
    struct Capture : HeadlessUi {
        MatchReport report;
        void showMatch(const MatchReport& r) override { report = r; }
    } capture;
    league.write();
    rnd.push({0, 0, 0, 99, 0, 10100, 0, 0, 0, 0, 44});
    Game game = league.game(rnd, capture);
    std::uint8_t h = 0, a = 0;
    hra(game, Competition::FirstLeague, 101, 102, h, a);
    EXPECT_EQ(h, 1);
    ASSERT_EQ(capture.report.homeScorers.size(), 1u);
    EXPECT_EQ(capture.report.homeScorers[0].text, "45. ");
    EXPECT_EQ(capture.report.homeScorers[0].minute, 45);
}

TEST_F(MatchTest, ManagersMatchReportAndEuropeanPoints) {
    league.state.clubIndex = 2;                                   // the away side
    league.clubs[0].stadiumName.set(cp("Na Výšinách u Rybníka")); // 29 with "Stadion "
    league.clubs[1].managerName.set(std::string(40, 'T'));
    struct Capture : HeadlessUi {
        MatchReport report;
        void showMatch(const MatchReport& r) override { report = r; }
    } capture;
    league.squads[0][1].fitness = league.squads[0][1].technique = 0;
    league.state.year = 2004;
    league.write();
    // Away forward: (120 * 0.35 + 5.8 - 2) = 45.8 > r.
    rnd.push({499, 0, 99, 10, 0, 0, 0, 0, 0, 77});
    Game game = league.game(rnd, capture);
    std::uint8_t h = 0, a = 0;
    hra(game, Competition::ChampionsLeague, 1001, 1002, h, a);
    EXPECT_EQ(game.state.euroPoints, 3) << "Champions League match of the manager's club";
    EXPECT_EQ(game.lastMatchDay, league.state.day);
    const MatchReport& r = capture.report;
    EXPECT_EQ(r.title, "liga mistrů");
    EXPECT_EQ(r.stadium, "Stadion Na Výšinách u R");
    EXPECT_EQ(r.crowd, "( 1000 diváků )");
    EXPECT_EQ(r.awayCoach, "Trenér: " + std::string(28, 'T'));
    EXPECT_EQ(r.homeName, "Klub 1");
    // 4-4-2 with only a goalkeeper and a forward: the empty places stay.
    EXPECT_EQ(r.homeLineup, "Brankář1 - , , ,  - , , ,  - Útočník1, ");
    EXPECT_EQ(r.homeGoals, 0);
    EXPECT_EQ(r.awayGoals, 1);
    ASSERT_EQ(r.awayScorers.size(), 1u);
    EXPECT_EQ(r.awayScorers[0].text, "78. Jan Útočník2");
    EXPECT_EQ(r.awayCrest.filename(), "2.gif");
    // When and between whom, for the story's wording.
    EXPECT_EQ(r.year, 2004);
    EXPECT_EQ(r.day, 5);
    EXPECT_EQ(r.homeCode, 1001);
    EXPECT_EQ(r.awayCode, 1002);
}

TEST(MatchScreen, GoalLinesSortByMinuteAndKeepTies) {
    // Two goals share minute 12, and b was drawn before d. The expected bdca holds only if the
    // sort is stable.
    const std::vector<GoalLine> drawn{{75, "a"}, {12, "b"}, {40, "c"}, {12, "d"}};
    const auto sorted = sortedGoalLines(drawn);
    std::string order;
    for (const auto& g : sorted)
        order += g.text;
    EXPECT_EQ(order, "bdca");
    EXPECT_TRUE(sortedGoalLines({}).empty());
}

// One table checks both columns of the status steps. Values from 1 to 199 count down after either
// kind of match. The codes 200 to 204 move only after domestic matches and 205 to 209 only after
// European ones, each run ending in 0: 200, 201, 0 or 202, 203, 204, 0, and likewise 205, 206, 0
// or 207, 208, 209, 0. The value 255 never changes.
TEST(Status, AdvancesByKindOfMatch) {
    struct Case {
        int status, domestic, european;
    };
    const Case cases[] = {{0, 0, 0},       {1, 0, 0},       {5, 4, 4},       {199, 198, 198},
                          {200, 201, 200}, {201, 0, 201},   {202, 203, 202}, {203, 204, 203},
                          {204, 0, 204},   {205, 205, 206}, {206, 206, 0},   {207, 207, 208},
                          {208, 208, 209}, {209, 209, 0},   {255, 255, 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(advanceStatus(static_cast<std::uint8_t>(c.status), false), c.domestic)
            << c.status;
        EXPECT_EQ(advanceStatus(static_cast<std::uint8_t>(c.status), true), c.european) << c.status;
    }
}

TEST(Eligibility, ByStatusAndMatchClass) {
    struct Case {
        int status;
        bool domestic, european;
    };
    // An injury (1 to 199) bars a player from both classes, a domestic ban (200 to 204) only from
    // domestic matches, a European one (205 to 209) only from European matches. The value 255
    // falls on the same side as the European bans.
    const Case cases[] = {{0, true, true},    {1, false, false},  {199, false, false},
                          {200, false, true}, {201, false, true}, {204, false, true},
                          {205, true, false}, {209, true, false}, {255, true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(eligible(static_cast<std::uint8_t>(c.status), kDomestic), c.domestic) << c.status;
        EXPECT_EQ(eligible(static_cast<std::uint8_t>(c.status), kEuropean), c.european) << c.status;
        // A match class that is neither domestic nor European accepts only players with status 0.
        EXPECT_EQ(eligible(static_cast<std::uint8_t>(c.status), 2), c.status == 0);
    }
}

TEST(Srovnej, StableStrengthOrderAndSelectionByFormation) {
    std::vector<TPlayer> squad{
        makePlayer(Line::Forward, 30, 30, "F1"),    makePlayer(Line::Defender, 50, 50, "D1"),
        makePlayer(Line::Defender, 50, 50, "D2"),   makePlayer(Line::Goalkeeper, 60, 60, "G1", 201),
        makePlayer(Line::Defender, 45, 45, "D3"),   makePlayer(Line::Defender, 44, 44, "D4"),
        makePlayer(Line::Goalkeeper, 10, 10, "G2"), makePlayer(Line::Forward, 30, 30, "F2"),
        makePlayer(Line::Forward, 29, 30, "F3"),    makePlayer(Line::Forward, 29, 29, "F4"),
        makePlayer(Line::Midfielder, 20, 20, "M1"),
    };
    // One flag is set beforehand, so the result must come from the formation and not from adding
    // to old selections.
    squad[0].selected = 1;
    // The order goes by fitness plus technique, with ties left as they were: D1 and D2 at 100, F1
    // and F2 at 60. Each line then fills its places from the top, passing over ineligible players.
    // Only one midfielder exists for four places, and the rest stay empty and are not given to D4
    // or F4.
    sortAndSelect(squad, kFormations[6] /* 3-4-3 */, kDomestic);
    std::string order, chosen;
    for (const TPlayer& p : squad) {
        order += p.surname.str() + " ";
        if (p.selected)
            chosen += p.surname.str() + " ";
    }
    EXPECT_EQ(order, "G1 D1 D2 D3 D4 F1 F2 F3 F4 M1 G2 ");
    EXPECT_EQ(chosen, "D1 D2 D3 F1 F2 F3 M1 G2 ")
        << "suspended G1 skipped, the fourth defender left out, only one goalkeeper";
    // The second call runs on the squad as the first one left it. G1 may play now and takes the
    // only goalkeeper's place, so G2's flag from the first call has to be cleared.
    sortAndSelect(squad, kFormations[6], kEuropean);
    chosen.clear();
    for (const TPlayer& p : squad)
        if (p.selected)
            chosen += p.surname.str() + " ";
    EXPECT_EQ(chosen, "G1 D1 D2 D3 F1 F2 F3 M1 ")
        << "a domestic suspension does not count in Europe";
}

TEST(Srovnej, WritesTheSquadBackInTheNewOrder) {
    MiniLeague league;
    league.squads[0] = {makePlayer(Line::Forward, 1, 1, "Slabý"),
                        makePlayer(Line::Goalkeeper, 9, 9, "Silný")};
    // The fallback formation is used for the selection only; the text in the record must survive
    // as it was.
    league.clubs[0].formation.set("??"); // not one of the seven: read as 4-4-2
    league.write();
    // The squad goes in with the weaker forward first, 2 against 18, so a changed order read back
    // afterwards proves that the file was rewritten.
    srovnej(league.dir(), 1, 1, kDomestic);
    const auto squad = league.squad(1);
    EXPECT_EQ(squad[0].surname.str(), cp("Silný"));
    EXPECT_EQ(squad[0].selected, 1);
    EXPECT_EQ(squad[1].selected, 1);
    EXPECT_EQ(league.club(1).formation.str(), "??") << "the club record is not changed";
}

} // namespace
} // namespace dravelin
