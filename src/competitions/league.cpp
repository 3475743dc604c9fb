/*
 * Adds a round's results to the clubs' running league counters. bookLeagueRound takes the goals
 * from the fixture lists and passes each match to bookLeagueResult twice, once from either side;
 * nothing marks a round as booked, so a second call would count it again.
 */
#include "competitions/league.h"

namespace dravelin {

void bookLeagueResult(TClub& club, int scored, int conceded) {
    if (scored > conceded) {
        // The sum is an int and is cut back to the byte field; 30 wins make 90 points, well within
        // 255.
        club.points = static_cast<std::uint8_t>(club.points + 3);
        ++club.wins;
    } else if (scored == conceded) {
        club.points = static_cast<std::uint8_t>(club.points + 1);
        ++club.draws;
    } else {
        ++club.losses;
    }
    club.goalsFor = static_cast<std::uint8_t>(club.goalsFor + scored);
    club.goalsAgainst = static_cast<std::uint8_t>(club.goalsAgainst + conceded);
}

void bookLeagueRound(Store& files, int round) {
    // Fresh reads: the matches have changed the records.
    for (int N = 1; N <= 2; ++N) {
        const FixtureList list = readFixtures(files, N);
        for (const TFixtureMatch& m : list[static_cast<std::size_t>(round - 1)].matches) {
            const auto book = [&](int record, int scored, int conceded) {
                TClub c = readClub(files, N, record);
                bookLeagueResult(c, scored, conceded);
                writeClub(files, N, record, c);
            };
            book(m.home, m.homeGoals, m.awayGoals);
            book(m.away, m.awayGoals, m.homeGoals);
        }
    }
}

} // namespace dravelin
