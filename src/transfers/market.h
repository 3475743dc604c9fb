// The transfer market: offers of other clubs for the players the manager has
// put on the market (`nakup`, after every round) and the rows of the market
// screen "Trh hráčů".
#pragma once

#include "core/game.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dravelin {

// The league of a buying club from the draw x = 1..14: 1 to 6 that league,
// 7 and 8 the first, 9 and 10 the second, 11 to 14 the manager's own.
int buyerLeague(int x, int managerLeague);

// The offer of a club of `buyerLeague` whose country is `buyerCountry`, for
// V = B(a) × (600 .. 1199); rounded amounts go to the nearest whole number,
// halves to the even one.
std::int64_t offerAmount(std::int64_t V, int buyerLeague, std::string_view buyerCountry);

// How many clubs a draw for a buyer looks at before it gives up: every draw of
// a club that cannot take the player (the manager's own, or one with 40
// players) counts.
inline constexpr int kBuyerDrawAttempts = 1000;

// Offers for the players on the market: for every market number one chance in
// 100 of three that a club bids; an accepted bid sells the player at once.
void nakup(Game& game);

// What the market screen says while no player is on the market.
inline constexpr const char* kMarketEmpty =
    "Na trhu zatím nikdo není.\nSvé hráče na trh dáš v okně Nákup hráčů.";

// One row of the market screen; all texts UTF-8, empty when no player holds the number.
struct MarketRow {
    std::string position, firstName, surname, age, nationality, fitness, technique, club;
};
// Rows for market numbers 1 to saleListCount.
std::vector<MarketRow> marketRows(Store& files, const TGameState& state);

} // namespace dravelin
