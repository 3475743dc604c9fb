// Folder players/, above core/: positions, salaries, new players, the roster
// update and the squad view.
//
// New players and the roster update that develops and ages them.
#pragma once

#include "core/random.h"
#include "records/leagues.h"

#include <memory>
#include <string>

namespace dravelin {

// A new young player for a club of `country` (a code page 1250 code):
// names from two donors of the game files, skills drawn around `level`,
// form by the league whose reputation he starts with.
TPlayer CreatePlayer(Store& files, RandomSource& rnd, const std::string& country,
                     const std::string& position, int league, int level);

class DonorFiles;
// New players created one after another, as CreatePlayer creates each, with
// the same draws and the same checks: the files the donors come from are
// viewed once, and again only after the store has changed, and each club
// record is checked once while its bytes stay the same. Files may be written
// between two players, the new player's slot best through writePlayer().
class NewPlayers {
public:
    explicit NewPlayers(Store& files);
    ~NewPlayers();
    NewPlayers(const NewPlayers&) = delete;
    NewPlayers& operator=(const NewPlayers&) = delete;

    TPlayer create(RandomSource& rnd, const std::string& country, const std::string& position,
                   int league, int level);
    // writePlayer() on the store, which lets the next player keep the club
    // records as checked.
    void writePlayer(int league, int r, int i, const TPlayer& player);

private:
    std::unique_ptr<DonorFiles> donors_;
};

// Develops the young, lets the old decline, and recomputes every salary, in
// all six leagues of the game files.
void updrosters(Store& files, RandomSource& rnd);
// The same on leagues held in memory (all six in league order, or one).
void updrosters(Leagues& leagues, RandomSource& rnd);
void updrosters(League& league, RandomSource& rnd);
// The update of one player (r is his draw 1..100 already made).
void updatePlayer(TPlayer& p, int r, RandomSource& rnd);

} // namespace dravelin
