// The record operations on a folder named by its path, for the tests: each
// call opens a plain store of the folder (records/store.h) and goes to the
// disk, whatever game may hold the folder. A test that wants what a running
// game holds asks the game's own store.
#pragma once

#include "match/lineup.h"
#include "players/lifecycle.h"
#include "players/squad_view.h"
#include "records/checks.h"
#include "records/gamefiles.h"
#include "records/leagues.h"
#include "records/sidefiles.h"
#include "transfers/market.h"
#include "transfers/squads.h"

#include <utility>

namespace dravelin {

namespace ondisk {
// Calls `f` with a plain store of the folder.
template <class F> decltype(auto) in(const fs::path& dir, F&& f) {
    // The store lives only for this call, so f must not return a reference or pointer into it. The
    // lambdas below return by value, because a lambda without a stated return type drops
    // references.
    Store files(dir);
    // Returning the call itself also works when f gives void, so readers and writers share this
    // helper.
    return std::forward<F>(f)(files);
}
} // namespace ondisk

// The call inside the lambda has the same name but passes a Store, so it picks the store's
// overload and does not come back here. The other wrappers work the same way.
inline int clubCount(const fs::path& dir, int league) {
    return ondisk::in(dir, [&](Store& s) { return clubCount(s, league); });
}
inline TClub readClub(const fs::path& dir, int league, int r) {
    return ondisk::in(dir, [&](Store& s) { return readClub(s, league, r); });
}
inline void writeClub(const fs::path& dir, int league, int r, const TClub& club) {
    ondisk::in(dir, [&](Store& s) { writeClub(s, league, r, club); });
}
// The count comes from the caller and is not looked up here; a club's record holds it as
// playerCount.
inline std::vector<TPlayer> readSquad(const fs::path& dir, int league, int r, int count) {
    return ondisk::in(dir, [&](Store& s) { return readSquad(s, league, r, count); });
}
// Opens a store for each player written; for a whole squad writeSquad does the work within one.
inline void writePlayer(const fs::path& dir, int league, int r, int i, const TPlayer& p) {
    ondisk::in(dir, [&](Store& s) { writePlayer(s, league, r, i, p); });
}
inline void writeSquad(const fs::path& dir, int league, int r, const std::vector<TPlayer>& sq) {
    ondisk::in(dir, [&](Store& s) { writeSquad(s, league, r, sq); });
}
// clubs is captured by reference, so what the operation writes to it reaches the caller beside the
// returned list.
inline std::vector<RetiringPlayer> retiringPlayers(const fs::path& dir, int league, int& clubs) {
    return ondisk::in(dir, [&](Store& s) { return retiringPlayers(s, league, clubs); });
}
inline League readLeague(const fs::path& dir, int league) {
    return ondisk::in(dir, [&](Store& s) { return readLeague(s, league); });
}
inline Leagues readLeagues(const fs::path& dir) {
    return ondisk::in(dir, [&](Store& s) { return readLeagues(s); });
}
// The slot number serves twice: it picks the folder to open and is passed on to the check itself.
inline void checkSlot(const ProgramFolder& program, int slot) {
    ondisk::in(program.slotDir(slot), [&](Store& s) { checkSlot(s, slot); });
}

// The files named by their own path: main.hst, lastmatch.sav and the side
// files.
inline std::vector<THistoryEntry> readHistory(const fs::path& mainHst) {
    // Reads exactly the file named, without a store, so here the file name in the path matters.
    return readAllRecords<THistoryEntry>(mainHst);
}
inline THistoryEntry readLastHistory(const fs::path& mainHst) {
    // Only the folder of the path is used: "saves/2/main.hst" opens "saves/2", and the store's
    // operation settles which file is read. Passing the folder "saves/2" itself would open "saves"
    // instead. This holds for each wrapper below that uses parent_path().
    return ondisk::in(mainHst.parent_path(), [&](Store& s) { return readLastHistory(s); });
}
inline void appendHistory(const fs::path& mainHst, const THistoryEntry& e) {
    ondisk::in(mainHst.parent_path(), [&](Store& s) { appendHistory(s, e); });
}
inline void rewriteLastHistory(const fs::path& mainHst, const THistoryEntry& e) {
    ondisk::in(mainHst.parent_path(), [&](Store& s) { rewriteLastHistory(s, e); });
}
inline int readLastMatchDay(const fs::path& file) {
    return ondisk::in(file.parent_path(), [&](Store& s) { return readLastMatchDay(s); });
}
inline void writeLastMatchDay(const fs::path& file, int day) {
    ondisk::in(file.parent_path(), [&](Store& s) { writeLastMatchDay(s, day); });
}
inline std::vector<TDayBalance> readBalances(const fs::path& file) {
    return ondisk::in(file.parent_path(), [&](Store& s) { return readBalances(s); });
}
// Takes the whole list of days, unlike appendCareer, which is handed a single season.
inline void writeBalances(const fs::path& file, const std::vector<TDayBalance>& days) {
    ondisk::in(file.parent_path(), [&](Store& s) { writeBalances(s, days); });
}
inline SeasonBooks readSeasonBooks(const fs::path& file) {
    return ondisk::in(file.parent_path(), [&](Store& s) { return readSeasonBooks(s); });
}
inline std::vector<TCareerSeason> readCareer(const fs::path& file) {
    return ondisk::in(file.parent_path(), [&](Store& s) { return readCareer(s); });
}
inline void appendCareer(const fs::path& file, const TCareerSeason& season) {
    ondisk::in(file.parent_path(), [&](Store& s) { appendCareer(s, season); });
}
inline TSeasonDeals readSeasonDeals(const fs::path& file) {
    return ondisk::in(file.parent_path(), [&](Store& s) { return readSeasonDeals(s); });
}
inline void writeSeasonDeals(const fs::path& file, const TSeasonDeals& deals) {
    ondisk::in(file.parent_path(), [&](Store& s) { writeSeasonDeals(s, deals); });
}
// Hands over one deal with its kind, player and amount, where writeSeasonDeals takes the complete
// record.
inline void noteSeasonDeal(const fs::path& file, DealKind kind, const TPlayer& player,
                           std::int64_t amount) {
    ondisk::in(file.parent_path(), [&](Store& s) { noteSeasonDeal(s, kind, player, amount); });
}
inline std::vector<TPlayer> readLastSeason(const fs::path& file) {
    return ondisk::in(file.parent_path(), [&](Store& s) { return readLastSeason(s); });
}
inline void writeLastSeason(const fs::path& file, const std::vector<TPlayer>& squad) {
    ondisk::in(file.parent_path(), [&](Store& s) { writeLastSeason(s, squad); });
}
// Takes the folder itself, not a file in it, so there is no parent_path() here.
inline void checkSideFiles(const fs::path& dir) {
    ondisk::in(dir, [&](Store& s) { checkSideFiles(s); });
}

// Rules on the files of a folder.
inline SquadView squadView(const fs::path& dir, int clubCode) {
    return ondisk::in(dir, [&](Store& s) { return squadView(s, clubCode); });
}
// Returns nothing: the new order is in the files, and a squad read before the call keeps its old
// order.
inline void sortClubSquad(const fs::path& dir, int clubCode, SquadColumn column) {
    ondisk::in(dir, [&](Store& s) { sortClubSquad(s, clubCode, column); });
}
inline void srovnej(const fs::path& dir, int league, int r, int d) {
    ondisk::in(dir, [&](Store& s) { srovnej(s, league, r, d); });
}
// The random source is the caller's own, passed by reference, so draws made here move it on and a
// later call continues the sequence. A test that needs the same result twice must start from an
// equal source and equal files.
inline void updrosters(const fs::path& dir, RandomSource& rnd) {
    ondisk::in(dir, [&](Store& s) { updrosters(s, rnd); });
}
inline TPlayer CreatePlayer(const fs::path& dir, RandomSource& rnd, const std::string& country,
                            const std::string& position, int league, int level) {
    return ondisk::in(
        dir, [&](Store& s) { return CreatePlayer(s, rnd, country, position, league, level); });
}
inline std::vector<MarketRow> marketRows(const fs::path& dir, const TGameState& state) {
    return ondisk::in(dir, [&](Store& s) { return marketRows(s, state); });
}
// count goes in by value, so the caller's own number is unchanged after the call.
inline void removeFromBlock(const fs::path& dir, int league, int r, int count, int i) {
    ondisk::in(dir, [&](Store& s) { removeFromBlock(s, league, r, count, i); });
}
// Works on two things at once, the folder's files and the caller's state in memory. The state is
// passed by reference and is not saved by this wrapper, so a test that needs it on disk must write
// it itself.
inline void closeMarketNumber(const fs::path& dir, TGameState& state, int m) {
    ondisk::in(dir, [&](Store& s) { closeMarketNumber(s, state, m); });
}

} // namespace dravelin
