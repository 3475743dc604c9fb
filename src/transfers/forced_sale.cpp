/*
 * Sells one randomly drawn player of the manager's club to a drawn club with room and fills his
 * slot with a new youth player of the same position. The buyer is found before this code writes to
 * the files, so a failed draw throws with the squad as it was. The proceeds go into the caller's
 * club record, whose player count stays the same because the youth replaces the man sold.
 */
#include "transfers/forced_sale.h"

#include "core/money.h"
#include "core/weighted.h"
#include "players/lifecycle.h"
#include "players/salary.h"
#include "records/cp1250.h"
#include "records/sidefiles.h"
#include "transfers/market.h"
#include "transfers/squads.h"
#include "transfers/value.h"

#include <cmath>

namespace dravelin {

// Two thirds of the distance of form from 100, rounded, become per cent added above 100 or taken
// off below it. A form of 130 gives 30 / 1.5 = 20, so the factor is 1.2; a base value of 1234
// gives 863800, then 1036560, and the cast cuts that to 1036000.
std::int64_t forcedSalePrice(const TPlayer& p) {
    const long double q = std::fabs(static_cast<long double>(p.form) - 100) / 1.5L;
    const long double d = std::nearbyint(q);
    std::int64_t v = baseValue(p) * 700;
    const long double factor = p.form > 100 ? 1 + d / 100 : 1 - d / 100;
    v = static_cast<std::int64_t>(factor * v / 1000) * 1000;
    return v;
}

namespace {

// The buyer's league: 1, 2, 4, 5 or 6, one in five each.
constexpr Weight kBuyerLeagues[] = {{1, 1}, {2, 2}, {3, 6}, {4, 4}, {5, 5}};

} // namespace

void forcedSale(Game& game, TClub& club) {
    const int league = game.state.league, index = game.state.clubIndex;
    const std::vector<TPlayer> squad = readSquad(game.files(), league, index, club.playerCount);
    if (squad.empty())
        return;
    const int j = game.rnd.Random(club.playerCount);
    // A copy, because the youth overwrites this slot before the player is written to his new club.
    TPlayer sold = squad[static_cast<std::size_t>(j)];
    // The buyer: any club of another league or of this one but the manager's,
    // with a free slot in its squad. A world without such a club stops the
    // day, as a cup draw that cannot find its club does.
    int L = 0, r = 0;
    TClub buyer;
    int attempts = 0;
    for (;;) {
        L = weightedPick(game.rnd, kBuyerLeagues);
        do {
            // Draws of the manager's own club count too, so both loops share one limit.
            if (++attempts > kBuyerDrawAttempts)
                throw IoError(game.folder.mainSav(),
                              "nucený prodej hráče kvůli dluhům nenašel ani po " +
                                  std::to_string(kBuyerDrawAttempts) +
                                  " pokusech kupce s volným místem v kádru");
            r = game.rnd.Random(clubCount(game.files(), L)) + 1;
        } while (L == league && r == index);
        buyer = readClub(game.files(), L, r);
        if (buyer.playerCount < kSquadSlots)
            break;
    }
    const std::int64_t v = forcedSalePrice(sold) * kurs(buyer.country.str());
    game.ui.message(cp1250ToUtf8(sold.firstName.str() + " " + sold.surname.str()) +
                        " musel být kvůli velkým dluhům vedením klubu prodán za " + zobraz(v) +
                        " Kč do klubu " + cp1250ToUtf8(buyer.name.str()) + ".",
                    "Prodej hráče");
    const TPlayer youth =
        CreatePlayer(game.files(), game.rnd, club.country.str(), sold.position.str(), 3, 15);
    writePlayer(game.files(), league, index, j + 1, youth);
    game.ui.message(cp1250ToUtf8(club.name.str()) + ": Z dorostu přišel " +
                        cp1250ToUtf8(youth.position.str() + " " + youth.firstName.str() + " " +
                                     youth.surname.str()) +
                        ".",
                    "Informace");
    // A player on the market leaves it with the club.
    if (sold.saleListNo != 0) {
        closeMarketNumber(game.files(), game.state, sold.saleListNo);
        sold.saleListNo = 0;
    }
    noteSeasonDeal(game.files(), DealKind::Sale, sold, v);
    buyer = readClub(game.files(), L, r);
    // The raised count is also the slot the player gets: 24 players become 25 and he goes to slot
    // 25.
    ++buyer.playerCount;
    writeClub(game.files(), L, r, buyer);
    writePlayer(game.files(), L, r, buyer.playerCount, sold);
    moveMoney(managerBook(game), MoneyKind::PlayersSold, club.money, v);
}

} // namespace dravelin
