/*
 * Loads leagues from the store into memory and cuts a club's slots out of the flat player vector;
 * the checks made while reading are what let the unchecked span arithmetic stay in bounds.
 */
#include "records/leagues.h"

namespace dravelin {

std::span<TPlayer> League::block(int r) {
    if (r < 1 || r > size())
        throw std::out_of_range("club record " + std::to_string(r));
    // Club 3 starts at slot (3 - 1) * 40 = 80 and covers 80 to 119.
    return std::span<TPlayer>(players).subspan(static_cast<std::size_t>(r - 1) * kSquadSlots,
                                               kSquadSlots);
}

std::span<const TPlayer> League::block(int r) const {
    if (r < 1 || r > size())
        throw std::out_of_range("club record " + std::to_string(r));
    return std::span<const TPlayer>(players).subspan(static_cast<std::size_t>(r - 1) * kSquadSlots,
                                                     kSquadSlots);
}

League readLeague(Store& files, int league) {
    League lg;
    lg.clubs = readAllRecords<TClub>(files, clubFileName(league));
    lg.players = readAllRecords<TPlayer>(files, playerFileName(league));
    // Surplus slots pass, but block() cannot reach them, since r stops at the club count.
    if (lg.players.size() < lg.clubs.size() * kSquadSlots)
        throw IoError(playerFile(files.dir(), league), "neúplný soubor hráčů");
    // squad() takes first(playerCount) of a 40-slot block, which is undefined beyond 40.
    for (const TClub& c : lg.clubs)
        if (c.playerCount > kSquadSlots)
            throw IoError(clubFile(files.dir(), league), "počet hráčů překračuje 40");
    return lg;
}

Leagues readLeagues(Store& files) {
    Leagues all;
    for (int n = 1; n <= kLeagues; ++n)
        all[static_cast<std::size_t>(n - 1)] = readLeague(files, n);
    return all;
}

} // namespace dravelin
