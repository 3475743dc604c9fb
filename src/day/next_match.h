// The manager's own match days: which days of the calendar his club plays,
// and which competitions it still takes part in.
#pragma once

#include "calendar/calendar.h"
#include "core/game.h"

namespace dravelin {

// True when the manager's club (its record as read now) still takes part in
// the competition of a day of this kind: always in his league, in the
// domestic cup while its `cupStage` is that of a round (2..8), in the UEFA
// Cup while its `euroStage` is 2..9 and in the Champions League while it is
// 11..18. Breaks and the season end belong to everyone.
bool managerInCompetition(DayKind kind, const TClub& managerClub);

// True when the manager's club plays on the current calendar day: it stands
// in the day's pairings (the league round's fixtures, the cup ties, the
// European ties or the group matchday, as the main screen's caption finds
// them) and still takes part in that competition. A tie left over from an
// earlier round that the club has lost does not count.
bool managerPlaysToday(const Game& game, const TClub& managerClub);

// The match class (kDomestic or kEuropean) of the line-up the manager sets
// now: European when his club plays a European match today, domestic on
// every other day, the days between matches included.
int lineupClassToday(const Game& game, const TClub& managerClub);

// Days from `day` to the next league day (0 on a league day), across the
// season end. The manager's club plays every league round, so "play to my
// next match" never plays more days than this.
int daysToNextLeagueDay(int day);

} // namespace dravelin
