// Every player of the world has an identity for life: a number given when he
// first appears in a league file and kept, for every player slot of the six
// leagues, in the side file ids.sav. A squad is re-sorted at every match and
// players move between clubs and leagues, so a squad slot names nobody for
// long; the identity follows the player instead.
//
// No rule has to carry it: every unit of work on a store (slottransaction.h)
// carries the identities along when it commits. A player found in another
// slot than before, or in another club or league, keeps his identity; a
// player who was not there before is given the next number; a player who is
// gone (retired, his slot given to a new player) keeps his number for ever,
// and it is never given again. A player is known by what never changes in
// his record: his names, position, nationality, talent and wage group; of two
// such namesakes gone from their slots at once, each keeps the identity of
// the one whose record his own is closest to, his own club's first.
//
// ids.sav is optional: a game saved before it existed has its players
// numbered in the order of the files, and the file is written with the
// first unit that changes a league file. Layout (little-endian uint32): the
// next identity to give, then for each league 1..6 its number of clubs and
// 40 identities per club in club and slot order (0 for an empty slot).
#pragma once

#include "records/store.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace dravelin {

using PlayerId = std::uint32_t; // 0 names no player

inline constexpr const char* kPlayerIdsFileName = "ids.sav";

// The identity of the player in squad slot `slot` (1..40, within the club's
// playerCount) of club r of league N; 0 for a slot without a player.
PlayerId playerId(Store& files, int league, int r, int slot);
// The identities of club r's squad in slot order (playerCount entries).
std::vector<PlayerId> squadIds(Store& files, int league, int r);

struct PlayerPlace {
    int league = 0, club = 0, slot = 0; // club record and squad slot, from 1
};
// Where the player plays now; none once he is gone.
std::optional<PlayerPlace> findPlayer(Store& files, PlayerId id);

// The checks of ids.sav when a slot is loaded: it must hold what its own
// numbers say. A file that no longer fits the league files (a slot changed
// by a program that keeps no identities) is not refused: every player
// without an identity of his own is given a new one.
void checkPlayerIds(Store& files);

// Called by the commit of a unit of work: writes ids.sav into the unit when
// the unit changed a league file (or the file is not there yet), unless the
// unit wrote ids.sav itself.
void carryPlayerIds(Store& files);

} // namespace dravelin
