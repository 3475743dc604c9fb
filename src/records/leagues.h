// The six leagues of a folder held whole in memory: every club record and its
// block of 40 player slots. Work that touches most of the world at once (the
// season end, a new game) reads the files once, changes the records here and
// writes every file whole.
#pragma once

#include "records/gamefiles.h"

#include <array>
#include <span>
#include <vector>

namespace dravelin {

struct League {
    std::vector<TClub> clubs;     // record r (from 1) is clubs[r - 1]
    std::vector<TPlayer> players; // 40 slots per club, in club order

    int size() const { return static_cast<int>(clubs.size()); }
    TClub& club(int r) { return clubs.at(static_cast<std::size_t>(r - 1)); }
    const TClub& club(int r) const { return clubs.at(static_cast<std::size_t>(r - 1)); }
    // The block of all 40 player slots of club r.
    std::span<TPlayer> block(int r);
    std::span<const TPlayer> block(int r) const;
    // The club's players: its first playerCount slots.
    std::span<TPlayer> squad(int r) { return block(r).first(club(r).playerCount); }
    std::span<const TPlayer> squad(int r) const { return block(r).first(club(r).playerCount); }
};

// League N is leagues[N - 1].
using Leagues = std::array<League, kLeagues>;

// Reads both files of league N. A player file shorter than 40 slots per club
// or a squad above 40 is refused.
League readLeague(Store& files, int league);
Leagues readLeagues(Store& files);

} // namespace dravelin
