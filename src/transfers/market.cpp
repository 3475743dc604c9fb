#include "transfers/market.h"

#include "core/money.h"
#include "core/weighted.h"
#include "players/salary.h"
#include "records/cp1250.h"
#include "records/sidefiles.h"
#include "transfers/squads.h"
#include "transfers/value.h"

#include <array>
#include <cmath>
#include <optional>

namespace dravelin {

namespace {

// The bidding club's league: each league one in 14, the first and the second
// two more each, and the manager's own four more.
std::array<Weight, 9> buyerLeagues(int managerLeague) {
    return {{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {8, 1}, {10, 2}, {14, managerLeague}}};
}

} // namespace

int buyerLeague(int x, int managerLeague) {
    return weightedValue(buyerLeagues(managerLeague), x);
}

std::int64_t offerAmount(std::int64_t V, int league, std::string_view buyerCountry) {
    const long double v = static_cast<long double>(V);
    const int G = kurs(buyerCountry);
    // nearbyint follows the current rounding mode, by default halves to even: in league 2, V =
    // 1002 gives 751.5 and so 752, while V = 1006 gives 754.5 and so 754.
    const auto round = [](long double x) { return static_cast<std::int64_t>(std::nearbyint(x)); };
    switch (league) {
    case 2:
        return round(v * 0.75L);
    case 3:
        return round(v * 0.55L);
    case 4:
        return V * G;
    case 5:
        return round(v * G * 0.75L);
    case 6:
        return round(v * G * 0.65L);
    default:
        return V;
    }
}

namespace {

struct Buyer {
    int league = 0, record = 0;
    TClub club;
};

// Draws the bidding club: never the manager's own, and only a club with a
// free slot for the player (a full club is passed over by drawing again).
// A world where no club has room in many draws makes no offer this round.
std::optional<Buyer> drawBuyer(Game& game) {
    for (int attempt = 0; attempt < kBuyerDrawAttempts; ++attempt) {
        Buyer b;
        b.league = weightedPick(game.rnd, buyerLeagues(game.state.league));
        b.record = game.rnd.Random(clubCount(game.files(), b.league)) + 1;
        if (b.league == game.state.league && b.record == game.state.clubIndex)
            continue;
        b.club = readClub(game.files(), b.league, b.record);
        if (b.club.playerCount >= kSquadSlots)
            continue;
        return b;
    }
    return std::nullopt;
}

} // namespace

void nakup(Game& game) {
    TGameState& st = game.state;
    Store& files = game.files();
    int m = 1;
    while (m <= st.saleListCount) {
        if (game.rnd.Random(100) + 1 >= 4) {
            ++m;
            continue;
        }
        TClub club = game.managerClub();
        const std::vector<TPlayer> squad =
            readSquad(files, st.league, st.clubIndex, club.playerCount);
        const int j = holderOfMarketNumber(squad, m);
        if (j == 0) {
            // No player holds the number (the game state and the squad
            // disagree): the number is closed as if its player had been sold.
            closeMarketNumber(files, st, m);
            continue;
        }
        const std::optional<Buyer> buyer = drawBuyer(game);
        if (!buyer) {
            ++m;
            continue;
        }
        const TPlayer sold = squad[static_cast<std::size_t>(j - 1)];
        const std::int64_t V = baseValue(sold) * (600 + game.rnd.Random(600));
        const std::int64_t amount = offerAmount(V, buyer->league, buyer->club.country.str());
        const std::string question = cp1250ToUtf8(buyer->club.name.str()) + " ti nabízí za hráče " +
                                     cp1250ToUtf8(sold.firstName.str() + " " + sold.surname.str()) +
                                     " částku " + zobraz(amount) + " Kč. Souhlasíš?";
        if (!game.ui.ask(question, "Zájem o hráče")) {
            ++m;
            continue;
        }
        game.ui.message("Hráč byl prodán.", "Informace");
        const int count = club.playerCount;
        --club.playerCount;
        moveMoney(managerBook(game), MoneyKind::PlayersSold, club.money, amount);
        writeClub(files, st.league, st.clubIndex, club);
        removeFromBlock(files, st.league, st.clubIndex, count, j);
        TClub to = readClub(files, buyer->league, buyer->record);
        ++to.playerCount;
        addMoney(to.money, -amount);
        writeClub(files, buyer->league, buyer->record, to);
        // At his new club the player is on nobody's market.
        TPlayer moved = sold;
        moved.saleListNo = 0;
        writePlayer(files, buyer->league, buyer->record, to.playerCount, moved);
        noteSeasonDeal(game.files(), DealKind::Sale, sold, amount);
        // The highest number takes the freed one; m is examined again.
        closeMarketNumber(files, st, m);
    }
}

std::vector<MarketRow> marketRows(Store& files, const TGameState& state) {
    const TClub club = readClub(files, state.league, state.clubIndex);
    const std::vector<TPlayer> squad =
        readSquad(files, state.league, state.clubIndex, club.playerCount);
    std::vector<MarketRow> rows(state.saleListCount);
    for (int m = 1; m <= state.saleListCount; ++m) {
        const int j = holderOfMarketNumber(squad, m);
        if (j == 0)
            continue;
        const TPlayer& p = squad[static_cast<std::size_t>(j - 1)];
        rows[static_cast<std::size_t>(m - 1)] = {
            cp1250ToUtf8(p.position.str()),    cp1250ToUtf8(p.firstName.str()),
            cp1250ToUtf8(p.surname.str()),     std::to_string(p.age),
            cp1250ToUtf8(p.nationality.str()), std::to_string(p.fitness),
            std::to_string(p.technique),       cp1250ToUtf8(club.name.str())};
    }
    return rows;
}

} // namespace dravelin
