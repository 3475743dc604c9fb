/*
 * Rewrites squad slots and market numbers in the player files, while the lowered counts are left
 * for the caller to store.
 */
#include "transfers/squads.h"

namespace dravelin {

// Index k from 0 is slot k + 1, so each write moves a player up one slot: removing slot 3 of 5
// puts 4 and 5 into 3 and 4.
void removeFromBlock(Store& files, int league, int r, int count, int i) {
    const std::vector<TPlayer> squad = readSquad(files, league, r, count);
    for (int k = i; k < count; ++k)
        writePlayer(files, league, r, k, squad[static_cast<std::size_t>(k)]);
}

int holderOfMarketNumber(const std::vector<TPlayer>& squad, int m) {
    for (std::size_t j = 0; j < squad.size(); ++j)
        if (squad[j].saleListNo == m)
            return static_cast<int>(j) + 1;
    return 0;
}

void closeMarketNumber(Store& files, TGameState& state, int m) {
    if (state.saleListCount == 0)
        return;
    // With numbers 1 to 5 in use, closing 2 gives 2 to the holder of 5; closing 5 only lowers the
    // count.
    if (m != state.saleListCount) {
        const TClub club = readClub(files, state.league, state.clubIndex);
        std::vector<TPlayer> squad =
            readSquad(files, state.league, state.clubIndex, club.playerCount);
        if (const int j = holderOfMarketNumber(squad, state.saleListCount); j != 0) {
            TPlayer& p = squad[static_cast<std::size_t>(j - 1)];
            p.saleListNo = static_cast<std::uint16_t>(m);
            writePlayer(files, state.league, state.clubIndex, j, p);
        }
    }
    --state.saleListCount;
}

} // namespace dravelin
