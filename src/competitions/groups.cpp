/*
 * Runs the Champions League group stages on game.state.clGroups: a draw writes the club codes,
 * groupMatchday plays into the goals, and groupTable counts them afresh at each call, so no
 * standings are stored. The sixth match day leads to evaluateGroupStage, which first changes the
 * euroStage of the thirds and fourths and then draws from the clubs still at the stage. The second
 * stage reuses the first four schedules, so the groups must all be evaluated before that draw.
 */
#include "competitions/groups.h"

#include "calendar/calendar.h"
#include "calendar/tables.h"
#include "competitions/european.h"
#include "match/hra.h"
#include "records/cp1250.h"

#include <algorithm>

namespace dravelin {

// The twelve entries are the twelve ordered pairs of four positions, so any two clubs meet once at
// either ground. Match day 1 must name all four positions, since groupTable takes its rows from
// it.
const std::array<std::array<GroupPairing, 2>, 6> kGroupPattern{{
    {{{1, 2}, {3, 4}}},
    {{{4, 1}, {2, 3}}},
    {{{1, 3}, {2, 4}}},
    {{{3, 1}, {4, 2}}},
    {{{2, 1}, {4, 3}}},
    {{{1, 4}, {3, 2}}},
}};

namespace {

constexpr std::array<int, 6> kFirstStageDays{17, 20, 22, 26, 28, 33};
constexpr std::array<int, 6> kSecondStageDays{37, 40, 43, 46, 50, 53};
constexpr int kFirstStage = 14;  // euroStage of the clubs in the first group stage
constexpr int kSecondStage = 15; // and in the second

} // namespace

GroupTable groupTable(const TGroupSchedule& group, int matchdays) {
    GroupTable t;
    t[0].code = group[0][0].home;
    t[1].code = group[0][0].away;
    t[2].code = group[0][1].home;
    t[3].code = group[0][1].away;
    const auto book = [&](std::int32_t code, int scored, int conceded) {
        for (GroupTableRow& r : t)
            if (r.code == code) {
                r.goalsFor += scored;
                r.goalsAgainst += conceded;
                r.points += scored > conceded ? 3 : scored == conceded ? 1 : 0;
                return;
            }
    };
    const int days = std::clamp(matchdays, 0, 6);
    for (int b = 0; b < days; ++b)
        for (const TCupTie& m : group[static_cast<std::size_t>(b)]) {
            book(m.home, m.homeGoals, m.awayGoals);
            book(m.away, m.awayGoals, m.homeGoals);
        }
    // Neighbours are swapped until a pass changes nothing. Only a club that ranks higher moves up,
    // so equal clubs keep their order and the loop comes to an end.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t k = 1; k < t.size(); ++k)
            if (ranksHigher(t[k], t[k - 1])) {
                std::swap(t[k], t[k - 1]);
                swapped = true;
            }
    }
    return t;
}

void drawGroupStage(Game& game, int groups, int stage) {
    EuropeanDraw draw(game, DrawWeights::ChampionsGroups);
    for (int g = 0; g < groups; ++g) {
        TGroupSchedule& schedule = game.state.clGroups[static_cast<std::size_t>(g)];
        for (int p = 1; p <= 4; ++p) {
            // One club is drawn per position and its code copied into its six matches: position 1
            // is at home on match days 1, 3 and 6, away on 2, 4 and 5.
            const std::int32_t code = draw.club(stage);
            for (std::size_t b = 0; b < kGroupPattern.size(); ++b)
                for (std::size_t j = 0; j < 2; ++j) {
                    if (kGroupPattern[b][j].home == p)
                        schedule[b][j].home = code;
                    if (kGroupPattern[b][j].away == p)
                        schedule[b][j].away = code;
                }
        }
    }
}

void evaluateGroupStage(Game& game, int groups, bool first) {
    const std::string managerName = game.managerClub().name.str();
    const std::string groupExit = cp(first ? "zkl. skupina" : "osmifinále");
    const std::string playsOn = cp("hraje se");
    for (int g = 0; g < groups; ++g) {
        const GroupTable t = groupTable(game.state.clGroups[static_cast<std::size_t>(g)], 6);
        // Places count from 0, so 2 and 3 are the third and fourth. The top two keep their stage:
        // 8 groups leave 16 clubs for 4 new groups, 4 groups leave 8 for 4 ties.
        for (std::size_t place = 2; place < 4; ++place) {
            const std::int32_t code = t[place].code;
            TClub c = readEuroClub(game, code);
            // A first-stage third goes on in the UEFA Cup's third round.
            const bool toUefa = first && place == 2;
            // Stage 4 is also that of the UEFA Cup clubs whose second legs fall on day 34: their
            // 24 winners and these 8 thirds fill the 16 ties drawn then.
            c.euroStage = toUefa ? 4 : 0;
            writeEuroClub(game, code, c);
            if (c.name.str() == managerName)
                editSeasonHistory(game, [&](THistoryEntry& e) {
                    e.clResult.set(groupExit);
                    if (toUefa)
                        e.uefaResult.set(playsOn);
                });
        }
    }
    if (first) {
        drawGroupStage(game, 4, kFirstStage);
        return;
    }
    EuropeanDraw draw(game, DrawWeights::ChampionsGroups);
    draw.knockout(std::span<TTwoLegTie>(game.state.clTies).first(4), kSecondStage);
}

void groupMatchday(Game& game, ResultsBoard& board) {
    const CalendarDay* d = calendarDay(game.state.day);
    if (d == nullptr || d->kind != DayKind::Group)
        return;
    const bool first = d->groups == 8;
    const int b = d->matchday;
    board.setTitle(std::to_string(b) + (first ? ".zápasy základních skupin Ligy mistrů"
                                              : ".zápasy osmifinálových skupin Ligy mistrů"));
    for (int g = 0; g < d->groups; ++g)
        for (TCupTie& m :
             game.state.clGroups[static_cast<std::size_t>(g)][static_cast<std::size_t>(b - 1)])
            hra(game, Competition::ChampionsLeague, m.home, m.away, m.homeGoals, m.awayGoals);
    // The first match of every group, then the second.
    std::vector<BoardPairing> shown;
    for (std::size_t j = 0; j < 2; ++j)
        for (int g = 0; g < d->groups; ++g) {
            const TCupTie& m =
                game.state
                    .clGroups[static_cast<std::size_t>(g)][static_cast<std::size_t>(b - 1)][j];
            shown.push_back({readEuroClub(game, m.home), readEuroClub(game, m.away), m.homeGoals,
                             m.awayGoals, true, 0});
        }
    board.show(game.ui, shown, game.managerClub().shortName.str());
    // Comes last because the draw after the first stage overwrites the codes that the board has
    // just read.
    if (b == 6)
        evaluateGroupStage(game, d->groups, first);
}

int playedMatchdays(int day) {
    const auto& days = firstGroupStage(day) ? kFirstStageDays : kSecondStageDays;
    // Counts the days strictly before `day`: day 26 gives 3 (17, 20 and 22). Day 34 gives 0, which
    // keeps the first stage's old goals out of the new table.
    return static_cast<int>(
        std::count_if(days.begin(), days.end(), [&](int d) { return d < day; }));
}

bool firstGroupStage(int day) {
    return day <= 33;
}

} // namespace dravelin
