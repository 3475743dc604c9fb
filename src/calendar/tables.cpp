/*
 * Builds the standings and player lists of one league from the club, squad and fixture files.
 * statisticsLists picks the leading sixteen scorers and goalkeepers; tabulka turns them into text
 * and adds five club tables, the overall one copied from the club records and the other four added
 * up from the played rounds. finalOrder and leaguePlace rank the club records alone. All orderings
 * of clubs use the same rule, ranksHigher.
 */
#include "calendar/tables.h"

#include "players/positions.h"
#include "records/cp1250.h"

#include <algorithm>

namespace dravelin {

std::string statisticsCaption(int league) {
    return "Statistiky " + std::to_string(league) + ". ligy";
}

namespace {

// Entry 17 of a player list bubbles up into the sixteen above it.
template <class Better> void insertCandidate(std::array<StatEntry, 17>& list, Better better) {
    // Each pass runs from the top down, so the candidate climbs one place per pass, and the loop
    // ends with a pass that swaps nothing. better must be strict: if it held for equal players,
    // they would swap for ever. An equal newcomer therefore stays below the earlier one.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t k = 1; k < 17; ++k)
            if (better(list[k].player, list[k - 1].player)) {
                std::swap(list[k], list[k - 1]);
                swapped = true;
            }
    }
}

void book(ClubTableRow& row, int scored, int conceded) {
    // Called once for each side with the goals turned round: a 2:1 gives the home row 3 points,
    // the away row a loss and goals 1:2.
    row.goalsFor += scored;
    row.goalsAgainst += conceded;
    if (scored > conceded) {
        ++row.wins;
        row.points += 3;
    } else if (scored == conceded) {
        ++row.draws;
        row.points += 1;
    } else {
        ++row.losses;
    }
}

} // namespace

void rankTable(ClubTable& table) {
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t r = 0; r + 1 < table.size(); ++r)
            if (ranksHigher(table[r + 1], table[r])) {
                std::swap(table[r], table[r + 1]);
                swapped = true;
            }
    }
}

std::vector<int> finalOrder(const std::vector<TClub>& clubs) {
    std::vector<ClubTableRow> rows(clubs.size());
    std::vector<int> order(clubs.size());
    for (std::size_t i = 0; i < clubs.size(); ++i) {
        rows[i].points = clubs[i].points;
        rows[i].goalsFor = clubs[i].goalsFor;
        rows[i].goalsAgainst = clubs[i].goalsAgainst;
        order[i] = static_cast<int>(i) + 1;
    }
    // order holds record numbers from 1, hence the - 1 in the lookup. Clubs with 10, 20 and 15
    // points give 2, 3, 1.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ranksHigher(rows[static_cast<std::size_t>(a - 1)],
                           rows[static_cast<std::size_t>(b - 1)]);
    });
    return order;
}

int leaguePlace(const Game& game, int league, int clubIndex) {
    std::vector<TClub> clubs;
    for (int i = 1; i <= 16; ++i)
        clubs.push_back(readClub(game.files(), league, i));
    const std::vector<int> order = finalOrder(clubs);
    const auto at = std::find(order.begin(), order.end(), clubIndex);
    // 0 means that clubIndex is not among the 1 to 16 read above.
    return at == order.end() ? 0 : static_cast<int>(at - order.begin()) + 1;
}

StatLists statisticsLists(const Game& game, int league) {
    StatLists out;
    const int R = game.state.leagueRound;
    if (R < 2)
        return out;
    out.listed = true;
    StatEntry emptyScorer;
    StatEntry emptyKeeper = emptyScorer;
    // Filler rows average 40 goals a match, so a real goalkeeper with a lower average pushes them
    // down; the 1 match keeps the division defined.
    emptyKeeper.player.leagueGoals = 40;
    emptyKeeper.player.leagueMatches = 1;
    std::array<StatEntry, 17> scorers, keepers;
    scorers.fill(emptyScorer);
    keepers.fill(emptyKeeper);
    const auto moreGoals = [](const TPlayer& a, const TPlayer& b) {
        return a.leagueGoals > b.leagueGoals;
    };
    const auto lowerAverage = [](const TPlayer& a, const TPlayer& b) {
        return static_cast<long double>(a.leagueGoals) / a.leagueMatches <
               static_cast<long double>(b.leagueGoals) / b.leagueMatches;
    };
    for (int i = 1; i <= 16; ++i) {
        const TClub club = readClub(game.files(), league, i);
        int slot = 0;
        for (const TPlayer& p : readSquad(game.files(), league, i, club.playerCount)) {
            // Counted before the filters, so the number stays the player's place in the squad when
            // others are skipped.
            ++slot;
            // Leaving these out also keeps zero out of the divisor in lowerAverage.
            if (p.leagueMatches < 1)
                continue;
            if (lineOf(p) == Line::Goalkeeper) {
                // The limit is a whole-number division: at R = 10 it is 3, so a goalkeeper needs 4
                // matches to be listed.
                if (p.leagueMatches <= R / 3)
                    continue;
                // The seventeenth place is scratch space: it holds whoever dropped out last and is
                // overwritten by the next candidate.
                keepers[16] = {p, i, slot};
                insertCandidate(keepers, lowerAverage);
            } else {
                scorers[16] = {p, i, slot};
                insertCandidate(scorers, moreGoals);
            }
        }
    }
    std::copy_n(scorers.begin(), 16, out.scorers.begin());
    std::copy_n(keepers.begin(), 16, out.keepers.begin());
    return out;
}

LeagueTables tabulka(const Game& game, int league, const std::string& caption) {
    LeagueTables t;
    t.caption = caption;
    t.league = league;
    const int R = game.state.leagueRound;
    std::vector<TClub> clubs;
    for (int i = 1; i <= 16; ++i)
        clubs.push_back(readClub(game.files(), league, i));

    // Scorers and goalkeepers.
    const StatLists lists = statisticsLists(game, league);
    if (lists.listed) {
        t.playersListed = true;
        const auto row = [&](const StatEntry& e, bool keeper) {
            PlayerTableRow out;
            const TPlayer& p = e.player;
            if (e.club == 0) {
                out.name = out.club = out.matches = out.value = " - ";
                return out;
            }
            out.clubIndex = e.club;
            out.slot = e.slot;
            // Cut while the text still has one byte per character; after the conversion the cut
            // could split a UTF-8 letter.
            out.name = cp1250ToUtf8((p.firstName.str() + " " + p.surname.str()).substr(0, 31));
            out.club = cp1250ToUtf8(clubs.at(static_cast<std::size_t>(e.club - 1)).name.str());
            out.matches = std::to_string(p.leagueMatches);
            if (keeper) {
                // Further decimals are cut off, not rounded: 7 goals in 4 matches are 1.75, x
                // becomes 17 and the text "1,7".
                const int x = static_cast<int>(static_cast<long double>(p.leagueGoals) /
                                               p.leagueMatches * 10);
                out.value = std::to_string(x / 10) + "," + std::to_string(x % 10);
            } else {
                out.value = std::to_string(p.leagueGoals);
            }
            return out;
        };
        for (std::size_t r = 0; r < 16; ++r) {
            t.scorers[r] = row(lists.scorers[r], false);
            t.keepers[r] = row(lists.keepers[r], true);
        }
    }

    // Overall table from the club records.
    for (std::size_t i = 0; i < 16; ++i) {
        const TClub& c = clubs[i];
        ClubTableRow& row = t.clubs[0][i];
        row.club = cp1250ToUtf8(c.name.str());
        row.wins = c.wins;
        row.draws = c.draws;
        row.losses = c.losses;
        row.points = c.points;
        row.goalsFor = c.goalsFor;
        row.goalsAgainst = c.goalsAgainst;
    }
    // Home, away, autumn and spring tables from the played rounds.
    for (std::size_t k = 1; k < 5; ++k)
        for (std::size_t i = 0; i < 16; ++i)
            t.clubs[k][i] = ClubTableRow{cp1250ToUtf8(clubs[i].name.str())};
    if (R >= 2) {
        const FixtureList list = readFixtures(game.files(), league);
        // Round R itself is still to come, so the last round added up is R - 1.
        for (int round = 1; round <= std::min(R - 1, kLeagueRounds); ++round)
            for (const TFixtureMatch& m : list[static_cast<std::size_t>(round - 1)].matches) {
                if (m.home < 1 || m.home > 16 || m.away < 1 || m.away > 16)
                    throw IoError(game.folder.fixtureFile(league),
                                  "neplatné číslo klubu v rozpisu");
                const auto h = static_cast<std::size_t>(m.home - 1);
                const auto a = static_cast<std::size_t>(m.away - 1);
                book(t.clubs[1][h], m.homeGoals, m.awayGoals);
                book(t.clubs[2][a], m.awayGoals, m.homeGoals);
                // Sixteen clubs need 15 rounds to meet once, so rounds 1 to 15 go to the autumn
                // table and later ones to spring. Each match is booked four times, twice by ground
                // and twice by half.
                ClubTable& half = t.clubs[round <= 15 ? 3 : 4];
                book(half[h], m.homeGoals, m.awayGoals);
                book(half[a], m.awayGoals, m.homeGoals);
            }
    }
    // Sorting has to wait until here, because the booking relies on row i belonging to club i + 1.
    for (ClubTable& table : t.clubs)
        rankTable(table);
    if (game.state.league == league)
        t.managerClub = cp1250ToUtf8(game.managerClub().name.str());
    return t;
}

} // namespace dravelin
