#include "day/day.h"

#include "calendar/calendar.h"
#include "competitions/champions.h"
#include "competitions/cup.h"
#include "competitions/finals.h"
#include "competitions/groups.h"
#include "competitions/uefa.h"
#include "core/money.h"
#include "day/career.h"
#include "day/season_end.h"
#include "match/hra.h"
#include "players/lifecycle.h"
#include "players/positions.h"
#include "players/salary.h"
#include "records/cp1250.h"
#include "transfers/market.h"
#include "transfers/scout.h"
#include "transfers/squads.h"
#include "transfers/value.h"

#include <cmath>

namespace dravelin {

void leagueRound(Game& game, ResultsBoard& board) {
    board.setTitle("Ligové výsledky");
    board.resetColours();
    if (game.state.day == 19 || game.state.day == 59)
        updrosters(game.files(), game.rnd);
    const int R = game.state.leagueRound;
    if (R < 1 || R > kLeagueRounds)
        throw IoError(game.folder.mainSav(), "ligové kolo " + std::to_string(R) + " neexistuje");
    const std::string managerShort = game.managerClub().shortName.str();
    std::vector<BoardPairing> shown;
    for (int N = 1; N <= 2; ++N) {
        FixtureList list = readFixtures(game.files(), N);
        for (TFixtureMatch& m : list[static_cast<std::size_t>(R - 1)].matches) {
            hra(game, N, N * 100 + m.home, N * 100 + m.away, m.homeGoals, m.awayGoals);
            if (N == game.state.league)
                shown.push_back({readClub(game.files(), N, m.home),
                                 readClub(game.files(), N, m.away), m.homeGoals, m.awayGoals, true,
                                 0});
        }
        writeFixtures(game.files(), N, list);
    }
    for (std::size_t k = 0; k < shown.size(); ++k)
        board.fillRow(static_cast<int>(k) + 1, shown[k], managerShort);
    game.ui.showBoard(board.view());

    // The league counters, from fresh reads: the matches have changed the records.
    for (int N = 1; N <= 2; ++N) {
        const FixtureList list = readFixtures(game.files(), N);
        for (const TFixtureMatch& m : list[static_cast<std::size_t>(R - 1)].matches) {
            const int h = m.homeGoals, a = m.awayGoals;
            const auto book = [&](int record, int scored, int conceded) {
                TClub c = readClub(game.files(), N, record);
                if (scored > conceded) {
                    c.points = static_cast<std::uint8_t>(c.points + 3);
                    ++c.wins;
                } else if (scored == conceded) {
                    c.points = static_cast<std::uint8_t>(c.points + 1);
                    ++c.draws;
                } else {
                    ++c.losses;
                }
                c.goalsFor = static_cast<std::uint8_t>(c.goalsFor + scored);
                c.goalsAgainst = static_cast<std::uint8_t>(c.goalsAgainst + conceded);
                writeClub(game.files(), N, record, c);
            };
            book(m.home, h, a);
            book(m.away, a, h);
        }
    }
    ++game.state.leagueRound;
}

std::int64_t forcedSalePrice(const TPlayer& p) {
    const long double q = std::fabs(static_cast<long double>(p.form) - 100) / 1.5L;
    const long double d = std::nearbyint(q);
    std::int64_t v = baseValue(p) * 700;
    const long double factor = p.form > 100 ? 1 + d / 100 : 1 - d / 100;
    v = static_cast<std::int64_t>(factor * v / 1000) * 1000;
    return v;
}

namespace {

void replaceRetired(Game& game) {
    const bool seasonStart = game.state.day == -1;
    std::vector<RetiredRow> retired;
    // Every day looks at every player of the world; only a replaced slot is
    // written back.
    for (int n = 1; n <= kLeagues; ++n) {
        int clubs = 0;
        for (const RetiringPlayer& r : retiringPlayers(game.files(), n, clubs)) {
            const TPlayer& p = r.player;
            retired.push_back({cp1250ToUtf8(p.firstName.str()), cp1250ToUtf8(p.surname.str()),
                               cp1250ToUtf8(r.clubRecord.name.str()),
                               cp1250ToUtf8(p.position.str()), p.age});
            const TPlayer fresh = CreatePlayer(game.files(), game.rnd, r.clubRecord.country.str(),
                                               p.position.str(), n, (p.fitness + p.technique) / 2);
            writePlayer(game.files(), n, r.club, r.slot, fresh);
        }
        if (seasonStart)
            for (int c = 0; c < clubs; ++c)
                game.ui.progressStep();
    }
    if (seasonStart)
        game.ui.progressEnd();
    if (!retired.empty())
        game.ui.showRetired(retired);
}

void forcedSale(Game& game, TClub& club) {
    const int league = game.state.league, index = game.state.clubIndex;
    const std::vector<TPlayer> squad = readSquad(game.files(), league, index, club.playerCount);
    if (squad.empty())
        return;
    const int j = game.rnd.Random(club.playerCount);
    TPlayer sold = squad[static_cast<std::size_t>(j)];
    // The buyer: any club of another league or of this one but the manager's,
    // with a free slot in its squad. A world without such a club stops the
    // day, as a cup draw that cannot find its club does.
    int L = 0, r = 0;
    TClub buyer;
    int attempts = 0;
    for (;;) {
        L = game.rnd.Random(5) + 1;
        if (L == 3)
            L = 6;
        do {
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
    ++buyer.playerCount;
    writeClub(game.files(), L, r, buyer);
    writePlayer(game.files(), L, r, buyer.playerCount, sold);
    addMoney(club.money, v);
}

} // namespace

void endOfDay(Game& game, ResultsBoard& board, const DayHooks& hooks) {
    if (game.state.day == -1) {
        // One step of the bar for every club of the six leagues.
        int clubs = 0;
        for (int n = 1; n <= kLeagues; ++n)
            clubs += clubCount(game.files(), n);
        game.ui.progressStart(clubs);
    }
    replaceRetired(game);
    board.setTitle("Ligové výsledky");
    ++game.state.day;
    if (hooks.dayAdvanced)
        hooks.dayAdvanced();
    TClub club = game.managerClub();
    if (club.money < 0) {
        addMoney(club.money,
                 static_cast<std::int64_t>(static_cast<long double>(club.money) * 0.05L));
        writeClub(game.files(), game.state.league, game.state.clubIndex, club);
    }
    if (club.money < -5'000'000) {
        forcedSale(game, club);
        writeClub(game.files(), game.state.league, game.state.clubIndex, club);
    }
    scoutDay(game);
    game.saveState();
    if (game.state.saleListCount != 0)
        nakup(game);
}

DayOutcome playDay(Game& game, ResultsBoard& board, const DayHooks& hooks) {
    const int played = game.state.day;
    const long matchesBefore = game.managerMatches;
    const CalendarDay* day = calendarDay(game.state.day);
    if (day != nullptr) {
        switch (day->kind) {
        case DayKind::League:
            leagueRound(game, board);
            break;
        case DayKind::Cup:
            if (game.state.day == 73)
                playFinal(game, board, cupFinalRules());
            else
                playCupRound(game, board);
            break;
        case DayKind::Break:
            updrosters(game.files(), game.rnd);
            break;
        case DayKind::UefaFirstLeg:
            uefaFirstLegDay(game, board);
            break;
        case DayKind::UefaSecondLeg:
            uefaSecondLegDay(game, board);
            break;
        case DayKind::ChampionsFirstLeg:
            championsFirstLegDay(game, board);
            break;
        case DayKind::ChampionsSecondLeg:
            championsSecondLegDay(game, board);
            break;
        case DayKind::Group:
            groupMatchday(game, board);
            break;
        case DayKind::SeasonEnd:
            if (!seasonEnd(game))
                return DayOutcome::Dismissed;
            break;
        }
    }
    endOfDay(game, board, hooks);
    recordDayBalance(game, played, game.managerMatches != matchesBefore);
    return DayOutcome::Played;
}

} // namespace dravelin
