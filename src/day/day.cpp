/*
 * Runs one calendar day from start to finish: playDay looks up the day's entry, runs the step of
 * its kind, lets endOfDay close the day and then books the balance. A day without an entry goes
 * straight to the closing. endOfDay moves the day counter and saves the state, so whatever depends
 * on the day played runs before it or keeps its own copy of the number. A dismissal at the season
 * end leaves before any of the closing steps.
 */
#include "day/day.h"

#include "calendar/calendar.h"
#include "competitions/champions.h"
#include "competitions/cup.h"
#include "competitions/finals.h"
#include "competitions/groups.h"
#include "competitions/league.h"
#include "competitions/uefa.h"
#include "day/career.h"
#include "day/season_end.h"
#include "finance/finance.h"
#include "match/hra.h"
#include "players/lifecycle.h"
#include "players/retirements.h"
#include "records/clubcode.h"
#include "transfers/forced_sale.h"
#include "transfers/market.h"
#include "transfers/scout.h"

namespace dravelin {

void leagueRound(Game& game, ResultsBoard& board) {
    board.setTitle("Ligové výsledky");
    board.resetColours();
    // On these two days the rosters are updated before the first match of the round is played.
    if (game.state.day == 19 || game.state.day == 59)
        updrosters(game.files(), game.rnd);
    const int R = game.state.leagueRound;
    // Rounds count from 1 while the list is indexed from 0, so R = 0 would index far outside it.
    // The check comes before any match is played or file written.
    if (R < 1 || R > kLeagueRounds)
        throw IoError(game.folder.mainSav(), "ligové kolo " + std::to_string(R) + " neexistuje");
    const std::string managerShort = game.managerClub().shortName.str();
    std::vector<BoardPairing> shown;
    for (int N = 1; N <= 2; ++N) {
        FixtureList list = readFixtures(game.files(), N);
        for (TFixtureMatch& m : list[static_cast<std::size_t>(R - 1)].matches) {
            hra(game, leagueCompetition(N), kDomesticCodes.code(N, m.home),
                kDomesticCodes.code(N, m.away), m.homeGoals, m.awayGoals);
            // Both leagues are played, but only the pairings of the manager's league reach the
            // board.
            if (N == game.state.league)
                shown.push_back({readClub(game.files(), N, m.home),
                                 readClub(game.files(), N, m.away), m.homeGoals, m.awayGoals, true,
                                 0});
        }
        // m refers into the list, so the goals of the round are stored with this one write per
        // league.
        writeFixtures(game.files(), N, list);
    }
    for (std::size_t k = 0; k < shown.size(); ++k)
        board.fillRow(static_cast<int>(k) + 1, shown[k], managerShort);
    game.ui.showBoard(board.view());

    // Books the round just played, so it takes R before the counter moves on. After the last round
    // the counter stands at kLeagueRounds + 1, which the check above refuses until the season end
    // sets it back to 1.
    bookLeagueRound(game.files(), R);
    ++game.state.leagueRound;
}

void endOfDay(Game& game, ResultsBoard& board, const DayHooks& hooks) {
    // The season end leaves the day at -1, and the increment below makes it 0, so a new season
    // opens on day 0.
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
    // A working copy of the record, so each change has to be written back. Interest is charged
    // first and can itself push the account under the forced sale limit.
    TClub club = game.managerClub();
    if (chargeDebtInterest(club, managerBook(game)))
        writeClub(game.files(), game.state.league, game.state.clubIndex, club);
    if (club.money < kForcedSaleDebt) {
        forcedSale(game, club);
        writeClub(game.files(), game.state.league, game.state.clubIndex, club);
    }
    scoutDay(game);
    game.saveState();
    if (game.state.saleListCount != 0)
        nakup(game);
}

DayOutcome playDay(Game& game, ResultsBoard& board, const DayHooks& hooks) {
    // Kept because endOfDay changes the counter: after a season end on day 76 the state already
    // says 0 when the balance is booked.
    const int played = game.state.day;
    if (game.observer)
        game.observer->dayStarted(game);
    // Compared again after the day to tell whether the manager's match count changed.
    const long matchesBefore = game.managerMatches;
    const CalendarDay* day = calendarDay(game.state.day);
    if (day != nullptr) {
        switch (day->kind) {
        case DayKind::League:
            leagueRound(game, board);
            break;
        case DayKind::Cup:
            // The final has the same day kind as the other cup rounds, so the day number picks it
            // out.
            if (game.state.day == kCupFinalDay)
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
            // On a dismissal the season end has already written what it keeps, and the day must
            // not advance.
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
