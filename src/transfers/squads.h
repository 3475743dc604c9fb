// Moving players between the 40-slot blocks of the player files, and the
// numbers of the manager's players on the transfer market.
#pragma once

#include "records/gamefiles.h"

namespace dravelin {

// The player of slot i (1..count) leaves club r: every later player moves up
// one slot, order kept. The caller lowers the club's playerCount.
void removeFromBlock(Store& files, int league, int r, int count, int i);

// The first slot (1-based) of the squad whose player holds market number m, or 0.
int holderOfMarketNumber(const std::vector<TPlayer>& squad, int m);

// Market number m is no longer held (its player was sold or exchanged): the
// manager's player with the highest number, saleListCount, takes m, and
// saleListCount falls by one, so the numbers in use stay 1 to saleListCount.
void closeMarketNumber(Store& files, TGameState& state, int m);

} // namespace dravelin
