// The manager's career beyond main.hst: the balance of every day of the
// running season (money.sav), a record of every finished season
// (career.sav, with the season's biggest deals kept in deals.sav while it
// runs) and his squad's numbers of the season before (lastseason.sav). The
// day writes them inside its unit of work; the views read them.
#pragma once

#include "core/game.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dravelin {

// End of every day, after all of its work: the balance of the day that has
// come up goes into money.sav, and the day just played (`playedDay`, -1 at
// the season end) is marked when the manager's club played on it
// (`managerPlayed`). Day 0 starts the file afresh.
void recordDayBalance(const Game& game, int playedDay, bool managerPlayed);

// The finished season's record from its history entry (place and results
// filled by the season end), the manager's club as it ended the season and
// the season's deals.
TCareerSeason careerSeason(const THistoryEntry& finished, int league, const TClub& club,
                           const TSeasonDeals& deals);

// The season end's part: the finished season appended to career.sav, the
// squad's numbers (`squad`, before the new season clears them) into
// lastseason.sav, and deals.sav emptied for the next season. Runs inside the
// season end's unit of work, also when the manager is dismissed.
void recordSeasonEnd(const Game& game, const TCareerSeason& season, std::span<const TPlayer> squad);

// One point of the balance chart.
struct BalancePoint {
    int day = 0;
    std::int64_t money = 0;
    bool match = false; // the manager's club played on this day
};
// The running season's balance, day by day (empty when nothing is recorded).
// With `today`, the chart ends on the day the calendar stands on with that
// balance (the account now, after the purchases of the finance screen).
std::vector<BalancePoint> seasonBalances(const Game& game,
                                         std::optional<std::int64_t> today = std::nullopt);

// One finished season of the career: main.hst's row, with the numbers of
// career.sav when it holds the season.
struct CareerRow {
    int year = 0;
    int league = 0;        // 1 or 2
    int place = 0;         // 1..16 in that league
    bool recorded = false; // career.sav holds the season: the fields below are set
    int points = 0, goalsFor = 0, goalsAgainst = 0;
    std::string cupResult, uefaResult, clResult; // UTF-8, from main.hst
    std::string purchase, sale; // "Jan Novák (12 000 000 Kč)", "" when none or unknown
    std::int64_t purchaseAmount = 0, saleAmount = 0; // their amounts, 0 when none

    std::string season() const { return std::to_string(year) + "/" + std::to_string(year + 1); }
    // Place over both leagues: 1..16 the first league, 17..32 the second.
    int overallPlace() const { return place + (league == 2 ? 16 : 0); }
};
std::vector<CareerRow> careerRows(const Game& game);
std::vector<CareerRow> careerRows(Store& files);

// The day of the season end.
inline constexpr int kSeasonEndDay = 76;
// A competition's result when the club won it.
inline constexpr const char* kWon = "vítěz";

// The season end's part at a dismissal: ended.sav marks the career as over.
void markCareerEnded(const Game& game);
// True when the career of the slot is over: ended.sav marks it, or (a slot
// dismissed by an older build) the game stands on the season end, whose
// season career.sav records already, finished 15th or 16th of the 2nd league.
bool careerEnded(Store& files, const TGameState& state);

// The whole career as the epilogue and the hall of fame tell it.
struct CareerSummary {
    std::string manager;            // UTF-8
    std::vector<std::string> clubs; // the manager's clubs (UTF-8)
    std::vector<int> leagues;       // the leagues he played in, rising
    std::vector<CareerRow> seasons; // the finished seasons, oldest first
    int leagueTitles = 0, cupTitles = 0, uefaTitles = 0, clTitles = 0;
    std::optional<CareerRow> best, worst; // by the place over both leagues; the earlier wins a tie
    std::string biggestPurchase, biggestSale; // "2001/2002: Jan Novák (12 000 000 Kč)", "" for none

    int titles() const { return leagueTitles + cupTitles + uefaTitles + clTitles; }
};
CareerSummary careerSummary(Store& files, const TGameState& state);

// The career table's headings, and its text when no season has ended yet.
inline const std::array<std::string, 10> kCareerHeader = {
    "Sezóna",     "Liga",       "Místo",       "Body",           "Skóre",
    "Pohár ČMFS", "Pohár UEFA", "Liga mistrů", "Největší nákup", "Největší prodej"};
inline constexpr const char* kNoCareer = "Žádná sezóna ještě neskončila.";
// The career chart's plot before any season has ended.
inline constexpr const char* kNoSeasonPlayed = "Zatím žádná odehraná sezóna";

// Last season's players of the manager's club, in the order they were kept.
std::vector<TPlayer> lastSeasonSquad(const Game& game);

} // namespace dravelin
