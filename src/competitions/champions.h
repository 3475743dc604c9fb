// The Champions League ("Liga mistrů") outside its groups: three qualifying
// rounds, the quarter-finals and the semi-finals, each of two legs.
#pragma once

#include "calendar/board.h"
#include "competitions/european.h"
#include "competitions/finals.h"
#include "core/game.h"

#include <span>
#include <string>

namespace dravelin {

struct ChampionsRound {
    int firstLegDay;
    int secondLegDay;
    int stage;    // clubs of this stage play the round
    int nextTies; // ties drawn after the second legs; 0 after the third
                  // qualifying round, which is followed by the group draw
};
// The two-leg knock-out rounds, in the order they are played; the groups
// follow the third qualifying round, the final the semi-finals.
std::span<const ChampionsRound> championsRounds();
// The round whose second legs are played on `day`, or nullptr.
const ChampionsRound* championsRoundDecidedOn(int day);

// How the second legs of the round of `stage` end for the loser: stage 0, and
// for the manager's club the round as the season's Champions League result:
// "1.předkolo" .. "3.předkolo", "čtvrtfinále", "semifinále". The third
// qualifying round's loser gets stage 2 instead and plays on in the UEFA Cup
// ("hraje se").
SecondLegRules championsSecondLegRules(int stage);

// The final "finále Ligy mistrů" of day 74: the first leg of the only tie
// left; the loser gets stage 0, the winner keeps 18; "vítěz" or "finále" as
// the manager's Champions League result. A finalist that has won the domestic
// cup on day 73 leaves with the cup's UEFA Cup place (2) either way.
const FinalRules& championsFinalRules();

// The first-leg days 0, 3, 8, 57 and 67, and the final on day 74.
void championsFirstLegDay(Game& game, ResultsBoard& board);
// The second-leg days 1, 6, 62 and 69 with the next round's draw, and day 12:
// the third qualifying round, whose losers go on in the UEFA Cup, and the
// draw of the first group stage.
void championsSecondLegDay(Game& game, ResultsBoard& board);

} // namespace dravelin
