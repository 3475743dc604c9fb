// League tables and statistics of one domestic league.
#pragma once

#include "core/game.h"

#include <array>
#include <string>

namespace dravelin {

struct ClubTableRow {
    std::string club; // UTF-8
    int wins = 0, draws = 0, losses = 0, points = 0;
    int goalsFor = 0, goalsAgainst = 0;
    std::string score() const {
        return std::to_string(goalsFor) + ":" + std::to_string(goalsAgainst);
    }
};

using ClubTable = std::array<ClubTableRow, 16>;

struct PlayerTableRow {
    std::string name, club, matches, value; // " - " in every column of an empty row
    int clubIndex = 0, slot = 0;            // where he plays (from 1); 0 for an empty row
};

struct LeagueTables {
    static constexpr const char* kTabs[7] = {"Celkem", "Doma",    "Venku",   "Podzim",
                                             "Jaro",   "Střelci", "Brankáři"};
    std::string caption;
    int league = 1;
    // Overall, home, away, autumn, spring; each sorted by the ranking rule.
    std::array<ClubTable, 5> clubs;
    std::array<PlayerTableRow, 16> scorers, keepers;
    bool playersListed = false; // false before the first round: the lists are empty
    // The manager's club when it plays in this league (UTF-8), empty otherwise:
    // the window shows its rows apart.
    std::string managerClub;
};

// The ranking rule of every table: more points, then the better goal
// difference, then more goals scored. Rows equal on all three rank alike.
template <class Row> bool ranksHigher(const Row& a, const Row& b) {
    if (a.points != b.points)
        return a.points > b.points;
    const int da = a.goalsFor - a.goalsAgainst, db = b.goalsFor - b.goalsAgainst;
    if (da != db)
        return da > db;
    return a.goalsFor > b.goalsFor;
}

// Sorts rows by points, goal difference and goals scored; equal rows keep their order.
void rankTable(ClubTable& table);

// The final order of a league's clubs by the same rule: the record numbers
// (from 1) of places 1, 2, ...; clubs equal on all three keep file order.
std::vector<int> finalOrder(const std::vector<TClub>& clubs);

// The place (from 1) of club `clubIndex` in the table of `league` now, by
// the ranking rule on the club records.
int leaguePlace(const Game& game, int league, int clubIndex);

// A player of the scorers' or the goalkeepers' list as found: his record, his
// club's record number (from 1; 0 for an empty row) and his squad slot.
struct StatEntry {
    TPlayer player;
    int club = 0, slot = 0;
};
struct StatLists {
    std::array<StatEntry, 16> scorers, keepers;
    bool listed = false; // false before the first round: the lists are empty
};
// The lists of "Střelci" and "Brankáři" of league 1 or 2 now.
StatLists statisticsLists(const Game& game, int league);

// The seven tables of league 1 or 2 (the operation `tabulka`), with the caption
// the window will show.
LeagueTables tabulka(const Game& game, int league, const std::string& caption);

// "Statistiky N. ligy"
std::string statisticsCaption(int league);

} // namespace dravelin
