// The new season's set-up, the second half of day 76: every club and player
// starts the season afresh, the players age and the oldest end their careers,
// the first and second league get a new record order, the manager's history
// gets the new season's entry, and the first rounds of the three cups are
// drawn.
#pragma once

#include "core/random.h"
#include "records/leagues.h"

#include <vector>

namespace dravelin {

// The season's counters of every club and player of the six leagues back to
// 0, the cup stages (2 in the first league, 1 elsewhere), the European
// winners' codes cleared, form + 2, and the ageing: at 40 the career ends, at
// 35 to 39 it ends when Random(28) < (age - 34)²; below 40 the age grows by one.
void resetForNewSeason(Leagues& leagues, RandomSource& rnd);

// A new record order of the first and the second league; the manager's
// `clubIndex` follows his club.
void reshuffleLeagues(Leagues& leagues, TGameState& state, RandomSource& rnd);

// The next season's history entry after `finished`, for the manager's club.
THistoryEntry newSeasonHistory(const THistoryEntry& finished, const TClub& managerClub, int league);

// The foreign European entries and the first rounds of the domestic cup, the
// UEFA Cup qualifying round and the Champions League 1st qualifying round.
void drawSeasonOpening(Leagues& leagues, TGameState& state, RandomSource& rnd);

// All of it in order; the new history entry is appended to `history`.
void newSeason(Leagues& leagues, TGameState& state, std::vector<THistoryEntry>& history,
               RandomSource& rnd);

} // namespace dravelin
