// The rows of the history view ("Historie"): one per season of main.hst,
// oldest first.
#pragma once

#include "core/game.h"

#include <array>
#include <string>
#include <vector>

namespace dravelin {

struct HistoryRow {
    static constexpr std::array<const char*, 7> kHeader = {
        "Sezóna",     "Liga",        "Umístění",        "Pohár ČMFS",
        "Pohár UEFA", "Liga mistrů", "Nejlepší střelec"};
    // Column widths in pixels on the 800 × 600 design.
    static constexpr std::array<int, 7> kWidths = {65, 37, 64, 74, 71, 66, 116};
    std::array<std::string, 7> cells; // UTF-8, in the order of the header
};

// Reads main.hst and the manager's squad (for a season whose best scorer is
// not recorded yet: the current best scorer, or "neurčeno").
std::vector<HistoryRow> historyRows(const Game& game);

} // namespace dravelin
