// The finals of the season: one match on its own day that cannot end level.
// The domestic cup final and the two European finals are played by the same
// procedure; only their rules below differ.
#pragma once

#include "calendar/board.h"
#include "core/game.h"
#include "match/hra.h"
#include "records/clubcode.h"

#include <cstdint>
#include <optional>
#include <string>

namespace dravelin {

// Decides a single match that must have a winner. On a level score Random(10)
// gives the home side (0..4) or the away side (5..9) one more goal, which stays
// in the tie. True when the home side won.
bool decideSingleMatch(TCupTie& tie, RandomSource& rnd);
// The decision told of a single match decided by lot (records/chronicle.h).
std::uint8_t lotsDecision(bool homeWon);
// True when the match left the tie level, for the draw of decideSingleMatch.
bool drawDecides(const TCupTie& tie);

// What only the domestic cup final has: the manager's prize or the message of
// his defeat, and the winner's place in next season's UEFA Cup.
struct FinalCupExtras {
    std::int64_t prize = 0;           // added to the manager's money when his club won
    std::string wonMessage;           // shown after the prize (UTF-8)
    std::string lostMessage;          // shown when his club was still in and lost (UTF-8)
    std::uint8_t winnerEuroStage = 0; // given to the club that holds the winner's stage
};

// One final as the round driver plays it.
struct FinalRules {
    std::string caption;                  // the results board caption (UTF-8)
    TCupTie& (*tie)(TGameState&);         // the pairing in the game state; goals are stored into it
    Competition kind = Competition::Cup;  // the competition of the match
    ClubCodes codes = kDomesticCodes;     // how the tie names its clubs
    std::uint8_t TClub::*stage = nullptr; // the stage byte of the competition
    std::uint8_t loserValue = 0;          // the loser's stage afterwards
    std::uint8_t winnerValue = 0;         // the stage the winner holds and keeps
    PStr<12> THistoryEntry::*history = nullptr; // the manager's history field
    std::optional<FinalCupExtras> cup;          // domestic cup final only
    // A final played after the domestic cup's: the cup's winner (a domestic
    // club holding the cup winner's stage) takes its UEFA Cup place back,
    // whatever this final gave it.
    bool afterCupFinal = false;
};

// The UEFA Cup place of the domestic cup's winner: `euroStage` 2 for a club of
// the first three leagues that holds the cup winner's stage 8 once the cup
// final is over.
inline constexpr std::uint8_t kCupWinnersEuroStage = 2;
inline constexpr std::uint8_t kCupWinnersStage = 8;

// The domestic cup final of day 73.
const FinalRules& cupFinalRules();

// Plays the final: the match, the decision, both clubs' stages, the manager's
// history entry, the board with the one pairing, and the domestic cup extras.
void playFinal(Game& game, ResultsBoard& board, const FinalRules& rules);

} // namespace dravelin
