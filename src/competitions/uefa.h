// The UEFA Cup ("pohár UEFA"): a qualifying round and the knock-out rounds of
// two-leg ties up to the semi-finals; the final is a single match.
#pragma once

#include "calendar/board.h"
#include "competitions/european.h"
#include "competitions/finals.h"
#include "core/game.h"

#include <span>
#include <string>

namespace dravelin {

// One two-leg round of the UEFA Cup.
struct UefaRound {
    int firstLegDay;
    int secondLegDay;
    int stage;    // clubs of this stage play the round
    int nextTies; // ties of the round drawn after the second legs
};
// The two-leg rounds, in the order they are played; the final follows.
std::span<const UefaRound> uefaRounds();
// The round whose second legs are played on `day`, or nullptr.
const UefaRound* uefaRoundDecidedOn(int day);

// How the second legs of the round of `stage` end for the loser: stage 0, and
// for the manager's club the round it went out in as the season's UEFA result:
// "předkolo", "1.kolo" .. "4.kolo", "čtvrtfinále", "semifinále".
SecondLegRules uefaSecondLegRules(int stage);

// The final "finále poháru UEFA" of day 71: the first leg of the only tie
// left; the loser gets stage 0, the winner keeps 9; "vítěz" or "finále" as
// the manager's UEFA result.
const FinalRules& uefaFinalRules();

// The first-leg days (9, 18, 29, 38, 44, 51, 58) and the final (71).
void uefaFirstLegDay(Game& game, ResultsBoard& board);
// The second-leg days (13, 23, 34, 41, 47, 54, 63) with the next round's draw.
void uefaSecondLegDay(Game& game, ResultsBoard& board);

} // namespace dravelin
