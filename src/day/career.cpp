/*
 * Writes the manager's balances and season records and joins them again for display. During a
 * season recordDayBalance rewrites the balance list once a day; at its end recordSeasonEnd stores
 * the record built by careerSeason and clears the deals. Reading starts from the history:
 * careerRows matches its finished seasons to the stored records by year, and careerSummary folds
 * those rows into titles, extremes and biggest deals. No state is held between calls, so results
 * depend on what the game's files hold at that moment.
 */
#include "day/career.h"

#include "core/money.h"
#include "records/cp1250.h"

#include <algorithm>

namespace dravelin {

void recordDayBalance(const Game& game, int playedDay, bool managerPlayed) {
    const int day = game.state.day;
    if (day < 0 || day > TDayBalance::kLastDay)
        return;
    std::vector<TDayBalance> days;
    if (day != 0)
        days = readBalances(game.files());
    // Dropping this day and later ones keeps a day that is played again from being stored twice:
    // with days 0 to 14 on file and the calendar on 12, entries 12 to 14 go and a new 12 is added
    // below.
    std::erase_if(days, [day](const TDayBalance& b) { return b.day >= day; });
    // The played day was stored when it came up, before its match, so its flag can be set only
    // now. Where that entry is not in the list, nothing is marked.
    if (playedDay >= 0 && managerPlayed)
        for (TDayBalance& b : days)
            if (b.day == playedDay)
                b.flags |= TDayBalance::kMatchFlag;
    TDayBalance today;
    today.money = game.managerClub().money;
    today.day = static_cast<std::uint8_t>(day);
    days.push_back(today);
    writeBalances(game.files(), days);
}

TCareerSeason careerSeason(const THistoryEntry& finished, int league, const TClub& club,
                           const TSeasonDeals& deals) {
    TCareerSeason s;
    s.year = finished.year;
    s.league = static_cast<std::uint8_t>(league);
    s.place = finished.place;
    s.points = club.points;
    s.goalsFor = club.goalsFor;
    s.goalsAgainst = club.goalsAgainst;
    s.cupResult = finished.cupResult;
    s.uefaResult = finished.uefaResult;
    s.clResult = finished.clResult;
    s.purchase = deals.purchase;
    s.sale = deals.sale;
    return s;
}

void recordSeasonEnd(const Game& game, const TCareerSeason& season,
                     std::span<const TPlayer> squad) {
    // A season whose place the tables did not find is left out rather than
    // written as a record that would be refused.
    // A season already recorded (a slot dismissed by an older build, which
    // left the day to be played again) is not recorded twice.
    const std::vector<TCareerSeason> recorded = readCareer(game.files());
    // Comparing with the last record is enough to catch a repeated season end, as records are
    // added at the end. The squad and the deals below are written even when the season itself is
    // skipped.
    const bool again = !recorded.empty() && recorded.back().year == season.year;
    if (!again && season.place >= 1 && season.place <= 16 && season.league >= 1 &&
        season.league <= 2)
        appendCareer(game.files(), season);
    writeLastSeason(game.files(), {squad.begin(), squad.end()});
    writeAllRecords<TSeasonDeals>(game.files(), kDealsFileName, {});
}

std::vector<BalancePoint> seasonBalances(const Game& game, std::optional<std::int64_t> today) {
    std::vector<BalancePoint> points;
    for (const TDayBalance& b : readBalances(game.files()))
        points.push_back({b.day, b.money, b.matchDay()});
    // The given balance replaces a point stored for the current day, so the chart has one point
    // for that day. Its match flag is false because a day is marked only once it has been played.
    if (today && game.state.day >= 0) {
        while (!points.empty() && points.back().day >= game.state.day)
            points.pop_back();
        points.push_back({game.state.day, *today, false});
    }
    return points;
}

namespace {

std::string dealText(const TDeal& d) {
    if (d.empty())
        return {};
    return cp1250ToUtf8(d.player.str()) + " (" + zobrazKc(d.amount) + ")";
}

} // namespace

std::vector<CareerRow> careerRows(const Game& game) {
    return careerRows(game.files());
}

std::vector<CareerRow> careerRows(Store& files) {
    const std::vector<TCareerSeason> records = readCareer(files);
    std::vector<CareerRow> rows;
    // The history decides which seasons appear and in what order. A season without a stored record
    // still gets a row, with recorded false and its numbers left at zero.
    for (const THistoryEntry& e : readHistory(files)) {
        if (e.place == 0)
            continue; // the running season
        CareerRow row;
        row.year = e.year;
        row.league = e.league;
        row.place = e.place;
        row.cupResult = cp1250ToUtf8(e.cupResult.str());
        row.uefaResult = cp1250ToUtf8(e.uefaResult.str());
        row.clResult = cp1250ToUtf8(e.clResult.str());
        const auto it = std::find_if(records.begin(), records.end(),
                                     [&](const TCareerSeason& s) { return s.year == e.year; });
        if (it != records.end()) {
            row.recorded = true;
            row.points = it->points;
            row.goalsFor = it->goalsFor;
            row.goalsAgainst = it->goalsAgainst;
            row.purchase = dealText(it->purchase);
            row.sale = dealText(it->sale);
            row.purchaseAmount = it->purchase.amount;
            row.saleAmount = it->sale.amount;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void markCareerEnded(const Game& game) {
    TCareerEnd end;
    // Takes the year from the last history entry, so this has to run while the season that ended
    // the career is still the last one there.
    end.year = readLastHistory(game.files()).year;
    end.how = TCareerEnd::kDismissed;
    writeCareerEnd(game.files(), end);
}

bool careerEnded(Store& files, const TGameState& state) {
    if (readCareerEnd(files))
        return true;
    // A slot dismissed before ended.sav was written: it stands on the season
    // end, whose season is recorded already, and finished where the manager
    // is dismissed.
    if (state.day != kSeasonEndDay)
        return false;
    // The running season is main.hst's last.
    const std::vector<TCareerSeason> career = readCareer(files);
    // Equal years mean that the season end has already run. While it is still to be played, the
    // last record belongs to an earlier season and the career counts as going on.
    return !career.empty() && career.back().year == readLastHistory(files).year &&
           career.back().league == 2 && (career.back().place == 15 || career.back().place == 16);
}

CareerSummary careerSummary(Store& files, const TGameState& state) {
    CareerSummary sum;
    sum.manager = cp1250ToUtf8(state.managerName.str());
    const int league = state.league, index = state.clubIndex;
    // League and index are checked before the club is read; a state that points at no club leaves
    // the list of clubs empty.
    if (league >= 1 && league <= 2 && index >= 1 && index <= clubCount(files, league))
        sum.clubs.push_back(cp1250ToUtf8(readClub(files, league, index).name.str()));
    sum.seasons = careerRows(files);
    std::int64_t bought = 0, sold = 0;
    for (const CareerRow& r : sum.seasons) {
        if (std::find(sum.leagues.begin(), sum.leagues.end(), r.league) == sum.leagues.end())
            sum.leagues.push_back(r.league);
        sum.leagueTitles += r.league == 1 && r.place == 1;
        sum.cupTitles += r.cupResult == kWon;
        sum.uefaTitles += r.uefaResult == kWon;
        sum.clTitles += r.clResult == kWon;
        // Strict comparisons here and below let the earlier season win a tie. Places count over
        // both leagues: 16th in the first is 16 and 1st in the second is 17, so the former is
        // better.
        if (!sum.best || r.overallPlace() < sum.best->overallPlace())
            sum.best = r;
        if (!sum.worst || r.overallPlace() > sum.worst->overallPlace())
            sum.worst = r;
        // Starting from 0 with a strict comparison leaves the text empty when no season has a
        // deal, and keeps the earlier of two equal amounts.
        if (r.purchaseAmount > bought) {
            bought = r.purchaseAmount;
            sum.biggestPurchase = r.season() + ": " + r.purchase;
        }
        if (r.saleAmount > sold) {
            sold = r.saleAmount;
            sum.biggestSale = r.season() + ": " + r.sale;
        }
    }
    std::sort(sum.leagues.begin(), sum.leagues.end());
    return sum;
}

std::vector<TPlayer> lastSeasonSquad(const Game& game) {
    return readLastSeason(game.files());
}

} // namespace dravelin
