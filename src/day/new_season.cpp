/*
 * Prepares the next season purely in memory, on the leagues, state and history passed in;
 * seasonEnd writes them to the files afterwards. The order matters: counters and ages are reset,
 * the two top leagues are reordered, the history entry is made from the manager's club at its new
 * index, and the draws come last, on the final record order.
 */
#include "day/new_season.h"

#include "competitions/opening_draws.h"
#include "records/clubcode.h"
#include "records/cp1250.h"
#include "records/statuscodes.h"

#include <algorithm>

namespace dravelin {

void resetForNewSeason(Leagues& leagues, RandomSource& rnd) {
    for (int n = 1; n <= kLeagues; ++n) {
        League& lg = leagues[static_cast<std::size_t>(n - 1)];
        for (int r = 1; r <= lg.size(); ++r) {
            TClub& c = lg.club(r);
            c.wins = c.draws = c.losses = c.points = c.goalsFor = c.goalsAgainst = 0;
            c.attendance.fill(0);
            // Only these two codes are cleared. The codes 1, 2, 12 and 13 that europeanPlaces has
            // just given out for the coming season must survive for the history entry.
            if (c.euroStage == 9 || c.euroStage == 18)
                c.euroStage = 0;
            // Overwrites the cup results 8 and 99 that europeanPlaces reads, so the European
            // places have to be settled before this reset.
            c.cupStage = n == 1 ? 2 : 1;
            for (TPlayer& p : lg.squad(r)) {
                p.status = kFit;
                p.leagueGoals = p.leagueMatches = p.domesticYellows = p.domesticReds = 0;
                p.cupGoals = p.cupMatches = 0;
                p.euroGoals = p.euroMatches = p.euroYellows = p.euroReds = 0;
                p.saleListNo = 0;
                // Form never wraps over the top of its byte.
                p.form = static_cast<std::uint8_t>(std::min(255, p.form + 2));
                // Ageing, on the age before this season's birthday.
                if (p.age >= 40) {
                    p.status = kRetiring;
                } else if (p.age >= 35) {
                    // The chance rises with the square: 1 in 28 at 35, 9 in 28 at 37 and 25 in 28
                    // at 39.
                    const int over = p.age - 34;
                    if (rnd.Random(28) < over * over)
                        p.status = kRetiring;
                }
                // A player of 39 who stays becomes 40 here, and his career ends at the next reset
                // without a roll.
                if (p.age < 40)
                    ++p.age;
            }
        }
    }
}

void reshuffleLeagues(Leagues& leagues, TGameState& state, RandomSource& rnd) {
    // The old positions are kept because the loop overwrites the state. If club 3 moved to 7, a
    // test against the updated index would match again at k = 7 and follow the wrong club.
    const int managerLeague = state.league, managerIndex = state.clubIndex;
    const int scoutClub = state.scoutClub;
    for (int n = 1; n <= 2; ++n) {
        League& lg = leagues[static_cast<std::size_t>(n - 1)];
        if (lg.size() != 16)
            throw IoError(fs::path(std::to_string(n) + "liga.sav"), "liga nemá 16 klubů");
        // T[s] = k: club k moves to position s.
        std::array<int, 17> T{};
        for (int k = 1; k <= 16; ++k) {
            int s = 0;
            // Draws again until a free position comes up; 0 marks a free one, as clubs count from
            // 1. Each position is thus used exactly once.
            do {
                s = rnd.Random(16) + 1;
            } while (T[static_cast<std::size_t>(s)] != 0);
            T[static_cast<std::size_t>(s)] = k;
            if (n == managerLeague && k == managerIndex)
                state.clubIndex = static_cast<std::uint8_t>(s);
            // The scout's task follows its club as well.
            if (scoutClub == kEuropeanCodes.code(n, k))
                state.scoutClub = static_cast<std::uint16_t>(kEuropeanCodes.code(n, s));
        }
        // Built beside the old league, since moving clubs in place would overwrite records still
        // to be copied. Copying the players first gives every block its room.
        League shuffled;
        shuffled.clubs.resize(16);
        shuffled.players = lg.players;
        for (int s = 1; s <= 16; ++s) {
            const int k = T[static_cast<std::size_t>(s)];
            shuffled.club(s) = lg.club(k);
            // The whole block moves, unused slots included, so a club's players stay under its own
            // record number.
            const auto from = lg.block(k);
            std::copy(from.begin(), from.end(), shuffled.block(s).begin());
        }
        lg = std::move(shuffled);
    }
}

THistoryEntry newSeasonHistory(const THistoryEntry& finished, const TClub& managerClub,
                               int league) {
    THistoryEntry h = finished;
    h.uefaResult.set(cp("neúčast"));
    h.clResult.set(cp("neúčast"));
    // europeanPlaces gives 1 and 2 for the UEFA Cup, 12 and 13 for the Champions League; with any
    // other code both stay "neúčast".
    if (managerClub.euroStage == 1 || managerClub.euroStage == 2)
        h.uefaResult.set("hraje se");
    if (managerClub.euroStage == 12 || managerClub.euroStage == 13)
        h.clResult.set("hraje se");
    h.year = static_cast<std::uint16_t>(finished.year + 1);
    h.league = static_cast<std::uint8_t>(league);
    // Place 0 and 0 goals mark the season as still running, and historyRows shows them that way.
    h.place = 0;
    h.topScorerGoals = 0;
    h.cupResult.set("hraje se");
    h.topScorer.set("");
    return h;
}

// All four draws share one random source, so changing their order changes the results for the same
// seed.
void drawSeasonOpening(Leagues& leagues, TGameState& state, RandomSource& rnd) {
    drawForeignEntries(leagues, rnd);
    // The cup's first round draws the second league and the first 80 records
    // of the lower leagues; the first league enters in the second round.
    constexpr int kLowerLeagueCupClubs = 80;
    drawCupFirstRound(leagues, state.cupTies, kLowerLeagueCupClubs, rnd);
    drawUefaQualifying(leagues, state.uefaTies, rnd);
    drawClFirstQualifying(leagues, state.clTies, rnd);
}

void newSeason(Leagues& leagues, TGameState& state, std::vector<THistoryEntry>& history,
               RandomSource& rnd) {
    // Checked before anything is changed, because the new entry is built from the last one.
    if (history.empty())
        throw IoError(fs::path("main.hst"), "historie je prázdná");
    resetForNewSeason(leagues, rnd);
    reshuffleLeagues(leagues, state, rnd);
    // Looked up only after the reshuffle, when clubIndex names the club's new record.
    const TClub& club =
        leagues.at(static_cast<std::size_t>(state.league - 1)).club(state.clubIndex);
    history.push_back(newSeasonHistory(history.back(), club, state.league));
    drawSeasonOpening(leagues, state, rnd);
}

} // namespace dravelin
