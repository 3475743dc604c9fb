// A new game played headlessly through the European season: after every
// European day the clubs stand at the stages the rounds leave them in.
#include "calendar/calendar.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace dravelin {
namespace {

// Tallies the clubs of every league file by European stage, reading the saved files afresh on each
// call. A stage that no club holds gets no entry at all, so a caller expecting zero has to treat a
// missing key as zero.
std::map<int, int> stageCounts(const fs::path& dir) {
    std::map<int, int> out;
    for (int f = 1; f <= kLeagues; ++f)
        for (const TClub& c : readAllRecords<TClub>(clubFile(dir, f)))
            ++out[c.euroStage];
    return out;
}

// Splits a club code into its league and its number within the league: 3012 is read as league 3,
// club 12.
int stageOf(const fs::path& dir, std::int32_t code) {
    return readClub(dir, code / 1000, code % 1000).euroStage;
}

// The first n ties hold 2n different clubs, all at `stage`, the first leg's
// home club the second leg's away club.
void expectDrawn(const fs::path& dir, std::span<const TTwoLegTie> ties, std::size_t n, int stage,
                 int day) {
    // Collects only first-leg codes, since the mirror checks tie the second leg to the same two
    // clubs. A club drawn twice is stored once, so with n = 14 a single repeat gives 27 codes
    // instead of 28. The span must hold at least n ties, as the index is unchecked.
    std::set<std::int32_t> codes;
    for (std::size_t i = 0; i < n; ++i) {
        const TTwoLegTie& t = ties[i];
        EXPECT_EQ(t.first.home, t.second.away) << "day " << day << ", tie " << i + 1;
        EXPECT_EQ(t.first.away, t.second.home) << "day " << day << ", tie " << i + 1;
        for (std::int32_t code : {t.first.home, t.first.away}) {
            codes.insert(code);
            EXPECT_EQ(stageOf(dir, code), stage) << "day " << day << ", club " << code;
        }
    }
    EXPECT_EQ(codes.size(), 2 * n) << "day " << day;
}

TEST(EuropeSeason, StagesAfterEveryEuropeanDay) {
    testing::ProgramFixture fx;
    fx.newGame(1, 1, 4, 2026);
    GameRandom rnd(11);
    HeadlessUi ui;
    Session session(fx.program, rnd, ui);
    session.loadSlot(1);
    // The same slot the session has loaded, so the stages are checked as they stand in the saved
    // club files and not in the session's memory.
    const fs::path dir = fx.program.slotDir(1);

    // Stage counts the rounds leave after the day (stages not named may hold anything).
    const std::map<int, std::map<int, int>> counts = {
        {0, {{10, 0}, {11, 37}, {12, 18}, {13, 16}, {2, 121}}},
        {1, {{11, 0}, {12, 46}, {13, 16}}},
        {6, {{12, 0}, {13, 48}}},
        {9, {{2, 121}}},
        {12, {{13, 0}, {14, 32}, {2, 137}}},
        {13, {{2, 0}, {3, 96}}},
        {23, {{3, 0}, {4, 48}}},
        {33, {{14, 0}, {15, 16}, {4, 56}}},
        {34, {{4, 0}, {5, 32}}},
        {41, {{5, 0}, {6, 16}}},
        {47, {{6, 0}, {7, 8}}},
        {53, {{15, 0}, {16, 8}}},
        {54, {{7, 0}, {8, 4}}},
        {62, {{16, 0}, {17, 4}}},
        {63, {{8, 0}, {9, 2}}},
        {69, {{17, 0}, {18, 2}}},
        {71, {{9, 1}}},
        {74, {{18, 1}}},
    };
    for (int day = 0; day <= 74; ++day) {
        // Each playDay must move the calendar on by exactly one day. All the expectations below
        // are keyed by day, so a mismatch ends the test at once.
        ASSERT_EQ(session.game().state.day, day);
        // Emptied before the day is played, so that the page counts below cover this day's boards
        // alone.
        ui.boards.clear();
        session.playDay();
        // Looked up by the loop's day, because the game state has already moved on to the next
        // one.
        const CalendarDay& cal = *calendarDay(day);
        const TGameState& st = session.game().state;
        if (const auto it = counts.find(day); it != counts.end()) {
            const std::map<int, int> now = stageCounts(dir);
            for (const auto& [stage, n] : it->second)
                EXPECT_EQ(now.count(stage) ? now.at(stage) : 0, n)
                    << "clubs at stage " << stage << " after day " << day;
        }
        switch (cal.kind) {
        case DayKind::UefaFirstLeg:
        case DayKind::UefaSecondLeg:
        case DayKind::ChampionsFirstLeg:
        case DayKind::ChampionsSecondLeg:
            if (day == 71 || day == 74) {
                // The final: one pairing on a blanked board.
                ASSERT_EQ(ui.boards.size(), 1u) << "day " << day;
                EXPECT_EQ(ui.boards[0].title, cal.caption);
                EXPECT_TRUE(ui.boards[0].rows[1].home.name.empty());
                // Leaves only this switch; the checks by day number below still run.
                break;
            }
            // Eight pairings to a page, rounded up: 41 pairings give 48 / 8 = 6 pages, 40 give 5.
            EXPECT_EQ(ui.boards.size(), static_cast<std::size_t>((cal.pairings + 7) / 8))
                << "board pages of day " << day;
            ASSERT_FALSE(ui.boards.empty());
            EXPECT_EQ(ui.boards.back().title, cal.caption);
            break;
        case DayKind::Group:
            EXPECT_EQ(ui.boards.size(), cal.groups == 8 ? 2u : 1u) << "day " << day;
            break;
        default:
            break;
        }
        switch (day) {
        case 1:
            // 28 of the 46 clubs at stage 12 are drawn and 18 sit out. The 14 losers leave 32,
            // which join the 16 already at stage 13 to make the 48 of day 6.
            expectDrawn(dir, st.clTies, 14, 12, day);
            break;
        case 6:
            expectDrawn(dir, st.clTies, 16, 13, day);
            break;
        case 12: {
            // 32 different clubs, each at the six places of its position in its group.
            std::set<std::int32_t> all;
            for (const TGroupSchedule& g : st.clGroups) {
                std::map<std::int32_t, int> places;
                for (const auto& md : g)
                    for (const TCupTie& m : md) {
                        ++places[m.home];
                        ++places[m.away];
                    }
                EXPECT_EQ(places.size(), 4u);
                for (const auto& [code, n] : places) {
                    // Four clubs meeting each other home and away play six matches each. Home and
                    // away places are counted together, so an uneven split between them would not
                    // show here.
                    EXPECT_EQ(n, 6) << code;
                    EXPECT_EQ(stageOf(dir, code), 14) << code;
                    all.insert(code);
                }
            }
            // The set spans all groups, so a club placed in two of them would bring the total
            // below 32.
            EXPECT_EQ(all.size(), 32u);
            break;
        }
        case 13:
            // Of the 137 clubs at stage 2, the 41 ties knock out 41; the 96 left fill 48 ties
            // exactly.
            expectDrawn(dir, st.uefaTies, 48, 3, day);
            // 41 ties: five full pages and one on a blanked page.
            ASSERT_EQ(ui.boards.size(), 6u);
            EXPECT_EQ(ui.boards[4].button, "Další");
            EXPECT_EQ(ui.boards[5].button, "OK");
            EXPECT_FALSE(ui.boards[5].rows[0].home.name.empty());
            for (std::size_t r = 1; r < 8; ++r)
                EXPECT_TRUE(ui.boards[5].rows[r].home.name.empty()) << "row " << r + 1;
            break;
        case 23:
            expectDrawn(dir, st.uefaTies, 24, 4, day);
            break;
        case 34:
            // Stage 4 grew from 48 to 56 clubs on day 33. The 24 ties drawn on day 23 remove 24,
            // leaving 32 clubs for 16 ties.
            expectDrawn(dir, st.uefaTies, 16, 5, day);
            break;
        case 53:
            expectDrawn(dir, st.clTies, 4, 16, day);
            break;
        case 62:
            expectDrawn(dir, st.clTies, 2, 17, day);
            break;
        case 63:
            expectDrawn(dir, st.uefaTies, 1, 9, day);
            break;
        case 69:
            expectDrawn(dir, st.clTies, 1, 18, day);
            break;
        default:
            break;
        }
        if (day == 17 || day == 37) {
            const std::string caption = day == 17 ? "1.zápasy základních skupin Ligy mistrů"
                                                  : "1.zápasy osmifinálových skupin Ligy mistrů";
            for (const BoardView& v : ui.boards)
                EXPECT_EQ(v.title, caption);
            // Day 17 has a further page to turn to, while on day 37 the first board already closes
            // the display.
            EXPECT_EQ(ui.boards.front().button, day == 17 ? "Další" : "OK");
            EXPECT_EQ(ui.boards.back().button, "OK");
        }
    }
}

} // namespace
} // namespace dravelin
