// What the result screens "pohár UEFA" and "Liga Mistrů" show on the current
// calendar day: the pairings of the round under way (or just drawn) on the
// results board, and in the Champions League's group stages the group tables
// computed from the match days played so far.
#pragma once

#include "calendar/board.h"
#include "core/game.h"

#include <array>
#include <string>
#include <vector>

namespace dravelin {

struct KnockoutScreen {
    std::string title;
    std::vector<BoardPairing> pairings; // first-leg home and away club, goals when played
};

// One row of a group grid (UTF-8).
struct GroupLine {
    std::string name, country;
    std::string score; // goals scored ":" goals conceded
    int points = 0;
};

// One window of the group view: four groups and the button.
struct GroupPage {
    int firstGroup = 1; // number of the first of the four groups
    // Default-constructed lines, not value-initialised with {}: clang 14 (the
    // fuzz build) crashes on {} over nested arrays of strings.
    std::array<std::array<GroupLine, 4>, 4> groups;
    std::string button; // "Další skupiny" or "OK"
};

struct ChampionsScreen {
    bool groupView = false;  // days 13..53
    KnockoutScreen knockout; // the other days
    std::vector<GroupPage> pages;
    int playedMatchdays = 0; // group view: match days counted
};

KnockoutScreen uefaScreen(const Game& game);
ChampionsScreen championsScreen(const Game& game);

// The screens opened from "Statistiky": their pages one after another
// through the user interface. They only read the game.
void showUefaScreen(Game& game);
void showChampionsScreen(Game& game);

} // namespace dravelin
