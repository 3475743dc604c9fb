// A level tie that the draw decides is marked on the results board: the
// draw's goal is in the score, and the row says why.
#include "calendar/board.h"
#include "competitions/european.h"
#include "competitions/finals.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace dravelin {
namespace {

TEST(DrawNote, LevelTiesAreTheOnesTheDrawDecides) {
    TCupTie level, won;
    level.homeGoals = level.awayGoals = 2;
    won.homeGoals = 1;
    EXPECT_TRUE(drawDecides(level));
    EXPECT_FALSE(drawDecides(won));
    TTwoLegTie legs;
    // 1:1 and 1:1: two each, one away goal each.
    legs.first.homeGoals = legs.first.awayGoals = 1;
    legs.second.homeGoals = legs.second.awayGoals = 1;
    EXPECT_TRUE(drawDecides(legs));
    // 2:1 and 1:0 for the other side: 2 each, but one away goal to none.
    legs.first = TCupTie{};
    legs.second = TCupTie{};
    legs.first.homeGoals = 2;
    legs.first.awayGoals = 1;
    legs.second.homeGoals = 1;
    EXPECT_FALSE(drawDecides(legs));
}

TEST(DrawNote, TheCupDaysMarkEveryTieTheDrawDecided) {
    testing::ProgramFixture fx;
    fx.newGame(0, 2, 5, 3);
    GameRandom rnd(8);
    HeadlessUi ui;
    Session s(fx.program, rnd, ui);
    s.loadSlot(0);
    while (s.game().state.day < 16)
        s.playDay();
    int marked = 0;
    for (const BoardView& b : ui.boards)
        for (const BoardRow& r : b.rows)
            if (r.byDraw) {
                ++marked;
                // A single match of the domestic cup: the draw's goal is in
                // the score, one goal between them.
                if (b.title.find("ČMFS") != std::string::npos) {
                    EXPECT_EQ(std::abs(std::stoi(r.home.goals) - std::stoi(r.away.goals)), 1)
                        << b.title << ": " << r.home.name << " - " << r.away.name;
                }
            }
    EXPECT_GT(marked, 0) << "level ties are common in the cup's early rounds";
}

} // namespace
} // namespace dravelin
