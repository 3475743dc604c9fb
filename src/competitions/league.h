// The league: the points, wins, draws, losses and goals that a round's
// results give the clubs of the first and the second league.
#pragma once

#include "records/gamefiles.h"

namespace dravelin {

// A result booked into a club's league counters: three points for a win, one
// for a draw.
void bookLeagueResult(TClub& club, int scored, int conceded);

// Books the results of league round `round` (1..30) of both leagues, as the
// fixture lists hold them, into the clubs of their files.
void bookLeagueRound(Store& files, int round);

} // namespace dravelin
