// The retirements: every player whose status marks him retiring leaves, and
// a new young player created for his club takes his slot.
#pragma once

#include "core/game.h"

namespace dravelin {

// Replaces every retiring player of the six leagues and shows the list of
// those who left. On the first day of a season (day -1) the progress bar
// gets one step per club.
void replaceRetired(Game& game);

} // namespace dravelin
