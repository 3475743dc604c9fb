// The domestic cup, "pohár ČMFS": six knock-out rounds of single matches on
// days 2, 5, 15, 32, 60 and 66, then the final on day 73 (competitions/finals).
#pragma once

#include "calendar/board.h"
#include "core/game.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dravelin {

// One round before the final.
struct CupRound {
    int day;
    const char* title;  // the results board's title (UTF-8)
    int ties;           // ties of this round
    int stage;          // cupStage of the clubs that play it
    int nextTies;       // ties of the round drawn afterwards
    std::int64_t prize; // for going through, Kč
    const char* exit;   // the season history's cup result of a club that goes out here
};

// The rounds before the final, in the order they are played.
std::span<const CupRound> cupRounds();
// The round played on `day`, or nullptr on any other day.
const CupRound* cupRound(int day);

// Every draw attempt for one club of the next round; a world in which every
// round's winners keep their stage never comes near it.
constexpr int kCupDrawAttempts = 1'000'000;

// Plays the round of the current day: the ties, their decisions, the board,
// the manager's prize or elimination, and the draw of the next round.
void playCupRound(Game& game, ResultsBoard& board);

// Draws the `ties` ties of the next round into the first entries of the
// game state's cup ties from the clubs of `stage`, moving each drawn club to
// stage + 1. When a club cannot be found within kCupDrawAttempts attempts the
// draw stops with an error and nothing of it is written.
void drawCupRound(Game& game, int stage, int ties);

// The cup screen of the "Statistiky" menu: the round now under way or just
// drawn, as the day gives it.
struct CupScreen {
    std::string caption; // UTF-8
    std::vector<BoardPairing> pairings;
};
CupScreen cupScreen(const Game& game);
// Shows the cup screen on a results board of its own, eight ties a page.
void showCupScreen(Game& game);

} // namespace dravelin
