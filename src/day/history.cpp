/*
 * Turns the stored season entries into text rows in file order, converting the stored CP1250
 * strings to UTF-8. A season with no scorer goals recorded shows the squad's present best scorer,
 * found by the same recordTopScorer that fills the entry at the season end.
 */
#include "day/history.h"

#include "day/season_end.h"
#include "records/cp1250.h"

namespace dravelin {

std::vector<HistoryRow> historyRows(const Game& game) {
    const std::vector<THistoryEntry> entries = readHistory(game.files());
    std::vector<HistoryRow> rows;
    std::string current; // the running season's best scorer, read once when needed
    bool currentKnown = false;
    for (const THistoryEntry& e : entries) {
        HistoryRow row;
        // The entry stores the starting year, so 2004 shows as 2004/2005.
        row.cells[0] = std::to_string(e.year) + "/" + std::to_string(e.year + 1);
        row.cells[1] = std::to_string(e.league) + ".";
        // newSeasonHistory opens an entry with place 0, and seasonEnd fills in the final one.
        row.cells[2] = e.place == 0 ? "hraje se" : std::to_string(e.place) + ". místo";
        row.cells[3] = cp1250ToUtf8(e.cupResult.str());
        row.cells[4] = cp1250ToUtf8(e.uefaResult.str());
        row.cells[5] = cp1250ToUtf8(e.clResult.str());
        if (e.topScorerGoals != 0) {
            row.cells[6] =
                cp1250ToUtf8(e.topScorer.str()) + " - " + std::to_string(e.topScorerGoals);
        } else {
            if (!currentKnown) {
                // The squad is read at most once per call, and not at all when every entry has its
                // scorer. recordTopScorer skips goalkeepers and needs more goals than the entry
                // holds, so a squad without outfield goals gives "neurčeno".
                const TClub club = game.managerClub();
                THistoryEntry best;
                recordTopScorer(best, readSquad(game.files(), game.state.league,
                                                game.state.clubIndex, club.playerCount));
                current = best.topScorerGoals == 0 ? "neurčeno"
                                                   : cp1250ToUtf8(best.topScorer.str()) + " - " +
                                                         std::to_string(best.topScorerGoals);
                currentKnown = true;
            }
            row.cells[6] = current;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace dravelin
