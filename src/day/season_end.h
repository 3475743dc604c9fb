// Day 76, "letní přestávka": the season end. Final tables, the manager's
// history entry, the European places of the first league, relegation and
// promotion, the manager following his club (or his dismissal), the sponsors'
// gift and the European money; then the new season is set up in the same
// click (season/new_season.h).
//
// The whole day works on the league files held in memory and writes every
// changed file whole at its end as one unit of work: a failure on the way
// leaves the save folder as it was before the day, so a club can never end up
// in two leagues or in none.
#pragma once

#include "core/game.h"
#include "records/leagues.h"

#include <span>
#include <vector>

namespace dravelin {

inline constexpr const char* kDismissalTitle = "Ukončení hry";
inline constexpr const char* kDismissalText =
    "Vedení klubu: Nezvládl jste řízení klubu natolik, aby jste se s ním udržel alespoň v "
    "druhé lize. Z tohoto důvodu jste okamžitě propuštěn!";

// The club's best scorer of the season (league, cup and European goals; never
// a goalkeeper; the first of equals) into `topScorer` and `topScorerGoals`.
void recordTopScorer(THistoryEntry& entry, std::span<const TPlayer> squad);

// The European places of the first league from its final order (record
// numbers of places 1, 2, ...), with the cup finalists' codes (cupStage 8 the
// winner, 99 the losing finalist) of leagues 1 to 3.
void europeanPlaces(Leagues& leagues, const std::vector<int>& order1);

// Relegation and promotion between the first, the second and the lower
// leagues, with their messages; the manager's club follows its club and the
// sponsor base follows the league. Returns false when the manager is
// dismissed (the dismissal message has then been shown and nothing moved).
bool exchangeClubs(Leagues& leagues, const std::vector<int>& order1, TGameState& state,
                   std::int64_t& sponsorBase, UserInterface& ui, RandomSource& rnd);

// The sponsors' gift for final place P (1..16 first league, 11..26 second).
std::int64_t sponsorGift(std::int64_t sponsorBase, int place, RandomSource& rnd);

// The gift and the European money into the manager's club (and its book),
// with their messages; the season's counters of the game state start again.
void closeSeasonAccounts(Leagues& leagues, TGameState& state, std::int64_t sponsorBase, int place,
                         UserInterface& ui, RandomSource& rnd, const MoneyBook& book);

// The whole of day 76 with the new season's set-up. On return the game state
// stands on day -1 with league round 1 and every file is written. Returns
// false when the manager was dismissed: the game is over, only the finished
// season's history entry and its career record (day/career.h) have been
// written and the game state is unchanged.
bool seasonEnd(Game& game);

} // namespace dravelin
