// The sale that the club's board forces when the debts grow too large: a
// player drawn from the squad goes to a club with a free slot, a youth
// player takes his place.
#pragma once

#include "core/game.h"

#include <cstdint>

namespace dravelin {

// Below this balance (Kč) the board sells a player at the end of the day.
constexpr std::int64_t kForcedSaleDebt = -5'000'000;

// Price of a player sold because of debts, before the buyer's wage group.
std::int64_t forcedSalePrice(const TPlayer& p);

// Sells a player of the manager's club `club` (its record as the day holds
// it; the price is booked into it, the caller writes it).
void forcedSale(Game& game, TClub& club);

} // namespace dravelin
