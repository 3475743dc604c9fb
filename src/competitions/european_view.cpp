/*
 * Works out from the calendar day what the two European screens show, then hands it to the board
 * or the group window. The day selects a round from a table, and a second table says whether goals
 * are shown yet. Champions League group days take another path, where standings are recomputed
 * from the stored matches on each call. Building a screen is separate from showing it, so the
 * content can be obtained without any window.
 */
#include "competitions/european_view.h"

#include "competitions/european.h"
#include "competitions/groups.h"
#include "records/cp1250.h"

#include <span>

namespace dravelin {

namespace {

struct RoundOnScreen {
    int lastDay; // the round is shown up to this day
    const char* title;
    int ties;
};

struct DayRange {
    int from, to;
};

// Entries must stay in ascending order of lastDay, because roundOn takes the first one that has
// not yet ended. On day 24 the first two rounds are over, so the 24 ties of the second round
// appear, without goals until day 30.
constexpr std::array<RoundOnScreen, 8> kUefaRounds{{
    {13, "předkolo poháru UEFA", 41},
    {23, "1.kolo poháru UEFA", 48},
    {34, "2.kolo poháru UEFA", 24},
    {41, "3.kolo poháru UEFA", 16},
    {47, "4.kolo poháru UEFA", 8},
    {54, "čtvrtfinále poháru UEFA", 4},
    {63, "semifinále poháru UEFA", 2},
    {76, "finále poháru UEFA", 1},
}};
// Days on which the round's first-leg goals are shown: from the day after the
// first leg.
constexpr std::array<DayRange, 8> kUefaGoalDays{{
    {10, 13},
    {19, 23},
    {30, 34},
    {39, 41},
    {45, 47},
    {52, 54},
    {59, 63},
    {72, 76},
}};

// The Champions League's knock-out view; days 13..53 show the groups.
constexpr std::array<RoundOnScreen, 6> kChampionsRounds{{
    {1, "1.předkolo Ligy mistrů", 9},
    {6, "2.předkolo Ligy mistrů", 14},
    {12, "3.předkolo Ligy mistrů", 16},
    {62, "čtvrtfinále Ligy mistrů", 4},
    {69, "semifinále Ligy mistrů", 2},
    {76, "finále Ligy mistrů", 1},
}};
// Each range ends on the lastDay of the round at the same position in kChampionsRounds; the two
// tables have to be changed together.
constexpr std::array<DayRange, 6> kChampionsGoalDays{{
    {1, 1},
    {4, 6},
    {9, 12},
    {58, 62},
    {68, 69},
    {75, 76},
}};

template <std::size_t N>
const RoundOnScreen& roundOn(const std::array<RoundOnScreen, N>& rounds, int day) {
    for (const RoundOnScreen& r : rounds)
        if (day <= r.lastDay)
            return r;
    // Days after the last entry keep showing the final.
    return rounds.back();
}

template <std::size_t N> bool within(const std::array<DayRange, N>& ranges, int day) {
    for (const DayRange& r : ranges)
        if (day >= r.from && day <= r.to)
            return true;
    return false;
}

// The array must hold at least round.ties elements, up to 48 for the UEFA Cup and 16 for the
// Champions League. Only first-leg teams and goals are used, even once the second leg has been
// played.
KnockoutScreen knockoutOf(const Game& game, std::span<const TTwoLegTie> all,
                          const RoundOnScreen& round, bool goals) {
    KnockoutScreen s;
    s.title = round.title;
    for (const TTwoLegTie& t : all.first(static_cast<std::size_t>(round.ties)))
        s.pairings.push_back({readEuroClub(game, t.first.home), readEuroClub(game, t.first.away),
                              t.first.homeGoals, t.first.awayGoals, goals, 0});
    return s;
}

constexpr int kFirstGroupDay = 13;
constexpr int kLastGroupDay = 53;

} // namespace

KnockoutScreen uefaScreen(const Game& game) {
    const int day = game.state.day;
    return knockoutOf(game, game.state.uefaTies, roundOn(kUefaRounds, day),
                      within(kUefaGoalDays, day));
}

ChampionsScreen championsScreen(const Game& game) {
    ChampionsScreen s;
    const int day = game.state.day;
    // Group days must be kept away from roundOn: day 20, for example, would be past lastDay 12 and
    // come out as the quarter-finals.
    if (day < kFirstGroupDay || day > kLastGroupDay) {
        s.knockout = knockoutOf(game, game.state.clTies, roundOn(kChampionsRounds, day),
                                within(kChampionsGoalDays, day));
        return s;
    }
    s.groupView = true;
    // Matches of the current day are not counted, so on day 26 the tables cover the three match
    // days 17, 20 and 22.
    s.playedMatchdays = playedMatchdays(day);
    const bool first = firstGroupStage(day);
    const int groups = first ? 8 : 4;
    // Eight groups make two pages, starting at groups 1 and 5, and the first page's button leads
    // on to the second. The second stage has four groups, so its single page gets "OK" at once.
    for (int g0 = 0; g0 < groups; g0 += 4) {
        GroupPage page;
        page.firstGroup = g0 + 1;
        page.button = g0 + 4 < groups ? "Další skupiny" : "OK";
        for (int k = 0; k < 4; ++k) {
            const GroupTable t = groupTable(game.state.clGroups[static_cast<std::size_t>(g0 + k)],
                                            s.playedMatchdays);
            for (std::size_t r = 0; r < 4; ++r) {
                // Rows carry only a club code, so the record is read for the name and country. A
                // code that euroClub refuses ends the whole screen with an error.
                const TClub c = readEuroClub(game, t[r].code);
                GroupLine& line = page.groups[static_cast<std::size_t>(k)][r];
                // Club records hold Windows-1250 text, while the screen lines are UTF-8.
                line.name = cp1250ToUtf8(c.name.str());
                line.country = cp1250ToUtf8(c.country.str());
                line.score =
                    std::to_string(t[r].goalsFor) + ":" + std::to_string(t[r].goalsAgainst);
                line.points = t[r].points;
            }
        }
        s.pages.push_back(page);
    }
    return s;
}

namespace {

void showKnockout(Game& game, const KnockoutScreen& s) {
    ResultsBoard board(game.program);
    board.setTitle(s.title);
    // The names in the window's text colour: no club is marked as the manager's.
    board.show(game.ui, s.pairings, std::string());
}

} // namespace

void showUefaScreen(Game& game) {
    showKnockout(game, uefaScreen(game));
}

void showChampionsScreen(Game& game) {
    const ChampionsScreen s = championsScreen(game);
    if (!s.groupView) {
        showKnockout(game, s.knockout);
        return;
    }
    for (const GroupPage& page : s.pages)
        game.ui.showGroups(page);
}

} // namespace dravelin
