// "Play to my next match": the manager's match days in every competition, the
// stop before his match, the stop for anything that needs the player, and a
// whole season in which no match of his is ever skipped.
#include "day/next_match.h"
#include "match/lineup.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace dravelin {
namespace {

using Edit = std::function<void(TGameState&, TClub&)>;

// A new game in slot 0 loaded into a session with the headless interface.
struct Play {
    testing::ProgramFixture fx;
    GameRandom rnd{2024};
    HeadlessUi ui;
    Session session{fx.program, rnd, ui};

    // `edit` may change the saved state and the manager's club before loading.
    Play(int league, int club, const Edit& edit = {}) {
        ui.keepBoards = false;
        fx.newGame(0, league, club, 31);
        const fs::path sav = fx.program.slotDir(0) / "main.sav";
        if (edit) {
            TGameState st = loadGameState(sav);
            const fs::path dir = fx.program.slotDir(0);
            TClub c = readClub(dir, st.league, st.clubIndex);
            edit(st, c);
            writeClub(dir, st.league, st.clubIndex, c);
            saveGameState(sav, st);
        }
        session.loadSlot(0);
    }
    const TGameState& state() const { return session.game().state; }
};

// Codes of foreign clubs (league 6) for the pairings the manager is not in.
std::int32_t foreign(int r) {
    return 6000 + r;
}

TCupTie tie(std::int32_t home, std::int32_t away) {
    TCupTie t;
    t.home = home;
    t.away = away;
    return t;
}

// A two-leg tie whose first leg `home` plays at home.
TTwoLegTie twoLegs(std::int32_t home, std::int32_t away) {
    return {tie(home, away), tie(away, home)};
}

std::int32_t euroCode(const TGameState& s) {
    return s.league * 1000 + s.clubIndex;
}

TEST(NextMatch, DayOfTheManagerInEveryCompetitionNeedsHisTieAndHisStage) {
    Play p(1, 5);
    const Game& g = p.session.game();
    const std::int32_t cup = 100 + g.state.clubIndex, euro = euroCode(g.state);
    struct Case {
        const char* what;
        int day;
        Edit set;
        bool plays;
        int lineupClass; // the editor's match class for a line-up set today
    };
    const Case cases[] = {
        {"league round", 4, [](TGameState&, TClub&) {}, true, kDomestic},
        {"winter break", 42, [](TGameState&, TClub&) {}, false, kDomestic},
        {"cup tie", 5,
         [&](TGameState& s, TClub& c) {
             s.cupTies[31] = tie(cup, 301);
             c.cupStage = 3;
         },
         true, kDomestic},
        {"cup tie after the round's pairings", 5,
         [&](TGameState& s, TClub& c) {
             s.cupTies[40] = tie(301, cup);
             c.cupStage = 3;
         },
         false, kDomestic},
        {"cup tie of a lost round", 5,
         [&](TGameState& s, TClub& c) {
             s.cupTies[3] = tie(cup, 301);
             c.cupStage = 0;
         },
         false, kDomestic},
        {"UEFA first leg away", 9,
         [&](TGameState& s, TClub& c) {
             s.uefaTies[40] = twoLegs(foreign(1), euro);
             c.euroStage = 2;
         },
         true, kEuropean},
        {"UEFA second leg, tie lost", 13,
         [&](TGameState& s, TClub& c) {
             s.uefaTies[0] = twoLegs(euro, foreign(1));
             c.euroStage = 0;
         },
         false, kDomestic},
        {"UEFA second leg", 13,
         [&](TGameState& s, TClub& c) {
             s.uefaTies[0] = twoLegs(euro, foreign(1));
             c.euroStage = 2;
         },
         true, kEuropean},
        {"Champions League qualifier", 0,
         [&](TGameState& s, TClub& c) {
             s.clTies[8] = twoLegs(euro, foreign(2));
             c.euroStage = 11;
         },
         true, kEuropean},
        {"Champions League tie after dropping to the UEFA Cup", 12,
         [&](TGameState& s, TClub& c) {
             s.clTies[2] = twoLegs(euro, foreign(2));
             c.euroStage = 2;
         },
         false, kDomestic},
        {"group matchday", 17,
         [&](TGameState& s, TClub& c) {
             s.clGroups[7][0][1] = tie(foreign(3), euro);
             c.euroStage = 14;
         },
         true, kEuropean},
        {"group schedule of another matchday", 20,
         [&](TGameState& s, TClub& c) {
             s.clGroups[7][0][1] = tie(foreign(3), euro);
             c.euroStage = 14;
         },
         false, kDomestic},
    };
    for (const Case& k : cases) {
        Game game(g.program, g.state, g.rnd, g.ui);
        game.state.day = k.day;
        game.state.leagueRound = 2;
        TClub club = g.managerClub();
        k.set(game.state, club);
        EXPECT_EQ(managerPlaysToday(game, club), k.plays) << k.what;
        EXPECT_EQ(lineupClassToday(game, club), k.lineupClass) << k.what;
    }
}

TEST(NextMatch, StopsOnTheManagersNextMatchDayBeforeItIsPlayed) {
    // Day 42 is the winter break, day 43 a second-stage group matchday and
    // day 44 a UEFA Cup first leg.
    const auto afterBreak = [](TGameState& s) {
        s.day = 42;
        s.leagueRound = 17;
        for (int grp = 0; grp < 4; ++grp)
            s.clGroups[static_cast<std::size_t>(grp)][2] = {
                tie(foreign(4 * grp + 1), foreign(4 * grp + 2)),
                tie(foreign(4 * grp + 3), foreign(4 * grp + 4))};
    };
    struct Case {
        const char* what;
        int league, club;
        Edit set;
        int stopDay, played;
    };
    const Case cases[] = {
        {"first league round", 1, 5, {}, 4, 4},
        {"first cup round of a second-league club", 2, 3, {}, 2, 2},
        {"Champions League group after the break", 1, 5,
         [&](TGameState& s, TClub& c) {
             afterBreak(s);
             s.clGroups[1][2][0].home = euroCode(s);
             c.euroStage = 15;
         },
         43, 1},
        {"UEFA Cup after the break and a group matchday without him", 1, 5,
         [&](TGameState& s, TClub& c) {
             afterBreak(s);
             for (std::size_t i = 0; i < 8; ++i) {
                 const int a = 20 + 2 * static_cast<int>(i);
                 s.uefaTies[i] = twoLegs(foreign(a), foreign(a + 1));
             }
             s.uefaTies[2] = twoLegs(foreign(40), euroCode(s));
             c.euroStage = 6;
         },
         44, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Play p(k.league, k.club, k.set);
        const int roundBefore = p.state().leagueRound;
        EXPECT_EQ(p.session.playToNextMatch(), SkipStop::MatchDay);
        EXPECT_EQ(p.session.skippedDays(), k.played);
        EXPECT_EQ(p.state().day, k.stopDay);
        EXPECT_EQ(p.ui.matchesShown, 0) << "a match of the manager's was played";
        EXPECT_EQ(p.state().leagueRound, roundBefore) << "a league round was played";
        EXPECT_TRUE(p.session.managerPlaysToday());
        EXPECT_EQ(loadGameState(p.fx.program.slotDir(0) / "main.sav").day, k.stopDay);
        EXPECT_TRUE(p.session.view().next.managerPlays) << "the caption shows his match";
        // On his match day the control plays nothing.
        EXPECT_EQ(p.session.playToNextMatch(), SkipStop::MatchDay);
        EXPECT_EQ(p.session.skippedDays(), 0);
        EXPECT_EQ(p.state().day, k.stopDay);
    }
}

TEST(NextMatch, StopsAfterADayThatToldThePlayerSomethingOrWhenCancelled) {
    // Debts beyond 5 million force a sale at the end of day 0, with messages.
    Play debts(1, 5, [](TGameState&, TClub& c) { c.money = -6'000'000; });
    EXPECT_EQ(debts.session.playToNextMatch(), SkipStop::Interrupted);
    EXPECT_EQ(debts.session.skippedDays(), 1);
    EXPECT_EQ(debts.state().day, 1);
    ASSERT_FALSE(debts.ui.messages.empty());
    EXPECT_EQ(debts.ui.messages.front().title, "Prodej hráče");

    Play cancelled(1, 5);
    std::vector<int> seen;
    EXPECT_EQ(cancelled.session.playToNextMatch([&](int played) {
        seen.push_back(played);
        return played < 2;
    }),
              SkipStop::Cancelled);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(cancelled.state().day, 2);
}

TEST(NextMatch, SkippingKeepsBackOnlyForeignBoardsAndNotesQuestions) {
    HeadlessUi inner;
    inner.answerYes = true;
    SkipAwareUi gate(inner);
    const BoardView board{};
    gate.showBoard(board);
    gate.skipping = true;
    gate.showBoard(board); // a competition the manager plays in
    gate.showBoards = false;
    gate.showBoard(board); // one he does not
    EXPECT_EQ(inner.boards.size(), 2u);
    EXPECT_FALSE(gate.needsPlayer);
    EXPECT_TRUE(gate.ask("Přijmout nabídku?", "Otázka")) << "the player's answer is passed back";
    EXPECT_TRUE(gate.needsPlayer);
    EXPECT_EQ(inner.questions, (std::vector<std::string>{"Přijmout nabídku?"}));

    struct Case {
        DayKind kind;
        int cupStage, euroStage;
        bool takesPart;
    };
    const Case cases[] = {
        {DayKind::League, 0, 0, true},
        {DayKind::Cup, 2, 0, true},
        {DayKind::Cup, 8, 0, true},
        {DayKind::Cup, 0, 0, false},
        {DayKind::Cup, 99, 0, false},
        {DayKind::UefaFirstLeg, 0, 9, true},
        {DayKind::UefaSecondLeg, 0, 13, false},
        {DayKind::ChampionsFirstLeg, 0, 11, true},
        {DayKind::ChampionsSecondLeg, 0, 2, false},
        {DayKind::Group, 0, 15, true},
        {DayKind::Group, 0, 10, false},
        {DayKind::Break, 0, 0, true},
    };
    for (const Case& k : cases) {
        TClub c;
        c.cupStage = static_cast<std::uint8_t>(k.cupStage);
        c.euroStage = static_cast<std::uint8_t>(k.euroStage);
        EXPECT_EQ(managerInCompetition(k.kind, c), k.takesPart)
            << static_cast<int>(k.kind) << " " << k.cupStage << " " << k.euroStage;
    }
}

TEST(NextMatch, DaysToTheNextLeagueDayCrossTheSeasonEnd) {
    const std::pair<int, int> cases[] = {{0, 4}, {4, 0}, {42, 3}, {41, 4}, {75, 0}, {76, 5}};
    for (const auto& [day, days] : cases)
        EXPECT_EQ(daysToNextLeagueDay(day), days) << "day " << day;
}

TEST(NextMatch, AWholeSeasonNeverSkipsAMatchOfTheManager) {
    Play p(2, 9);
    int leagueDays = 0;
    while (p.state().day < 76) {
        const int shownBefore = p.ui.matchesShown;
        const SkipStop stop = p.session.playToNextMatch();
        ASSERT_EQ(p.ui.matchesShown, shownBefore)
            << "skipped his match before day " << p.state().day;
        if (stop == SkipStop::Interrupted)
            continue;
        ASSERT_EQ(stop, SkipStop::MatchDay) << "day " << p.state().day;
        const bool league = calendarDay(p.state().day)->kind == DayKind::League;
        p.session.playDay(); // the manager plays his match
        if (league) {
            ++leagueDays;
            ASSERT_EQ(p.ui.matchesShown, shownBefore + 1) << "day " << p.state().day - 1;
        }
    }
    EXPECT_EQ(leagueDays, 30);
    EXPECT_EQ(p.state().leagueRound, 31);
}

} // namespace
} // namespace dravelin
