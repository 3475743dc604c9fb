// Folder day/, above the competitions, transfers and finance: the day's
// dispatcher, the end of the day, the season end, the new season, the next
// match and the history.
//
// One calendar day: the section the calendar gives it, then the end of the day.
#pragma once

#include "calendar/board.h"
#include "core/game.h"

#include <functional>
#include <string>

namespace dravelin {

struct DayHooks {
    // Called once the day has advanced: the main screen empties its home/away
    // caption and shows the new day (popisek).
    std::function<void()> dayAdvanced;
};

enum class DayOutcome {
    Played,    // the day is over and the next one waits
    Dismissed, // the season end dismissed the manager: the game is over
};

// Plays the current day: one click on the play control.
DayOutcome playDay(Game& game, ResultsBoard& board, const DayHooks& hooks = {});

// The league round of both leagues.
void leagueRound(Game& game, ResultsBoard& board);

// The end of every day.
void endOfDay(Game& game, ResultsBoard& board, const DayHooks& hooks);

} // namespace dravelin
