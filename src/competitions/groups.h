// The two group stages of the Champions League: the first ("základní
// skupiny", 8 groups of 4) and the second ("osmifinálové skupiny", groups 1..4
// of the same schedules), each a double round robin over six match days.
#pragma once

#include "calendar/board.h"
#include "core/game.h"

#include <array>
#include <cstdint>

namespace dravelin {

// Home and away position (1..4) of the two matches of each match day.
struct GroupPairing {
    int home, away;
};
extern const std::array<std::array<GroupPairing, 2>, 6> kGroupPattern;

struct GroupTableRow {
    std::int32_t code = 0;
    int points = 0, goalsFor = 0, goalsAgainst = 0;
};
using GroupTable = std::array<GroupTableRow, 4>;

// The table of a group after its first `matchdays` match days (0..6): the four
// clubs of match day 1 (home and away of its first match, then of its second),
// 3 points for a win and 1 for a draw, ranked by points, goal difference and
// goals scored; fully equal clubs keep that order. The evaluation of a stage
// and the result screen both count with it.
GroupTable groupTable(const TGroupSchedule& group, int matchdays);

// Draws `groups` groups from the clubs of `stage` (each raised by one) with
// the group weights: four positions per group, each club's code written into
// its six places of the fixture pattern. The goals stay until played.
void drawGroupStage(Game& game, int groups, int stage);

// After the sixth match day of a stage (8 groups in the first, 4 in the
// second): the thirds of the first stage go to the UEFA Cup's third round
// (stage 4), the fourths and every third and fourth of the second stage go
// out (stage 0), with the manager's results in the season history; then the
// second stage or the quarter-finals are drawn.
void evaluateGroupStage(Game& game, int groups, bool first);

// A group match day (days 17 .. 53): the matches of every group, the results
// board, and after the sixth match day the evaluation and the next draw.
void groupMatchday(Game& game, ResultsBoard& board);

// The match days of the current stage played before calendar day `day`, and
// whether the day belongs to the first stage (13..33) or the second (34..53).
int playedMatchdays(int day);
bool firstGroupStage(int day);

} // namespace dravelin
