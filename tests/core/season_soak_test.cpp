// Ten seasons played headlessly from a new game, with the world checked after
// every season end.
#include "records/leagues.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <map>

namespace dravelin {
namespace {

constexpr int kSeasons = 10;

// What must hold on day 0 of every new season.
void checkNewSeason(const fs::path& dir, const TGameState& st, int season,
                    const std::string& managerClub, int lowerLeagueSize) {
    // The trace adds the season number to every failure below, which would otherwise look the same
    // in all ten seasons.
    SCOPED_TRACE("season " + std::to_string(season));
    const Leagues w = readLeagues(dir);
    EXPECT_EQ(w[0].size(), 16);
    EXPECT_EQ(w[1].size(), 16);
    EXPECT_EQ(w[2].size(), lowerLeagueSize);
    // Promotion and relegation must move clubs, not copy them. A copied club counts 2 here, and an
    // overwritten one makes the total below fall short.
    std::map<std::string, int> names;
    for (int n = 1; n <= 3; ++n)
        for (const TClub& c : w[static_cast<std::size_t>(n - 1)].clubs)
            ++names[c.name.str()];
    for (const auto& [name, count] : names)
        EXPECT_EQ(count, 1) << name;
    EXPECT_EQ(static_cast<int>(names.size()), 32 + lowerLeagueSize);

    std::map<int, int> stages;
    // From here on all leagues are checked, not just the three domestic ones whose names were
    // counted above.
    for (int n = 1; n <= kLeagues; ++n) {
        const League& lg = w[static_cast<std::size_t>(n - 1)];
        for (int r = 1; r <= lg.size(); ++r) {
            const TClub& c = lg.club(r);
            ASSERT_LE(c.playerCount, kSquadSlots);
            // One sum stands for six checks, which works as long as none of the counters is
            // negative.
            EXPECT_EQ(c.wins + c.draws + c.losses + c.points + c.goalsFor + c.goalsAgainst, 0)
                << n << "/" << r;
            EXPECT_EQ(std::count(c.attendance.begin(), c.attendance.end(), 0), 76);
            // Stage 0 is left out, so the map holds only clubs entered in Europe and can be
            // compared as a whole.
            if (c.euroStage != 0)
                ++stages[c.euroStage];
            for (const TPlayer& p : lg.squad(r))
                EXPECT_EQ(p.status + p.leagueGoals + p.leagueMatches + p.domesticYellows +
                              p.domesticReds + p.cupGoals + p.cupMatches + p.euroGoals +
                              p.euroMatches + p.euroYellows + p.euroReds + p.saleListNo,
                          0)
                    << n << "/" << r;
        }
    }
    // The entries after the first-round draws: 18 clubs of the 1st qualifying
    // round drawn (10 -> 11), 82 of the UEFA Cup qualifying round (1 -> 2).
    EXPECT_EQ(stages, (std::map<int, int>{{13, 16}, {12, 18}, {11, 37}, {2, 121}}));

    // The running season already has its row, so after one finished season the history holds two.
    EXPECT_EQ(readHistory(dir / "main.hst").size(), static_cast<std::size_t>(season + 1));
    EXPECT_EQ(st.day, 0);
    EXPECT_EQ(st.leagueRound, 1);
    // A club can change league and record at the season end. The manager's league and index must
    // follow it, which the name taken at the start proves.
    EXPECT_EQ(readClub(dir, st.league, st.clubIndex).name.str(), managerClub);
    for (const char* scratch : {"temp1.sav", "temp1.plr", "temp2.sav", "temp2.plr"})
        EXPECT_EQ(fs::file_size(dir / scratch), 0u);
}

TEST(SeasonSoak, SeasonsFromANewGame) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 7, 2718);
    GameRandom rnd(31415);
    HeadlessUi ui;
    ui.keepBoards = false;
    Session session(fx.program, rnd, ui);
    session.loadSlot(0);
    const fs::path dir = session.game().folder.dir();
    const std::string club = session.club().name.str();
    // The third league's size is read from the new game's file, and every later season must keep
    // it.
    const int lowerLeagueSize = clubCount(dir, 3);
    for (int season = 1; season <= kSeasons; ++season) {
        // Day 76 is the season end. Playing it must bring the day back to 0, or the first ASSERT
        // of the next season fails.
        for (int day = 0; day <= 76; ++day) {
            ASSERT_EQ(session.game().state.day, day);
            // A dismissal is a valid end of the run, so the test may finish before the tenth
            // season. The history then has no row for a following season.
            if (session.playDay() == DayOutcome::Dismissed) {
                // The game is over: the finished season is the last history row.
                EXPECT_EQ(day, 76);
                EXPECT_EQ(session.game().state.league, 2);
                EXPECT_EQ(readHistory(dir / "main.hst").size(), static_cast<std::size_t>(season));
                return;
            }
        }
        checkNewSeason(dir, session.game().state, season, club, lowerLeagueSize);
        // An ASSERT inside checkNewSeason leaves only that function. Without this check the loop
        // would play on with a broken world.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace dravelin
