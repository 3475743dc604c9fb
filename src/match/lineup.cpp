/*
 * Turns a club's stored formation into a quota per line and fills the quotas greedily from the
 * squad sorted by strength. srovnej reads the club first, because its record gives both the
 * formation and the squad size, then sorts and selects in memory and writes the whole squad back.
 * The sort moves players between slots, so a slot number taken before it may belong to somebody
 * else afterwards.
 */
#include "match/lineup.h"

#include "players/positions.h"

#include <algorithm>

namespace dravelin {

const std::array<Formation, 7> kFormations{{
    {"5-4-1", 5, 4, 1},
    {"5-3-2", 5, 3, 2},
    {"4-5-1", 4, 5, 1},
    {"4-4-2", 4, 4, 2},
    {"4-3-3", 4, 3, 3},
    {"3-5-2", 3, 5, 2},
    {"3-4-3", 3, 4, 3},
}};

int formationIndex(const std::string& text) {
    for (std::size_t i = 0; i < kFormations.size(); ++i)
        if (text == kFormations[i].text)
            return static_cast<int>(i);
    return -1;
}

const Formation& clubFormation(const TClub& club) {
    const int i = formationIndex(club.formation.str());
    // Index 3 is "4-4-2", so reordering kFormations would change this fallback.
    return kFormations[static_cast<std::size_t>(i < 0 ? 3 : i)];
}

void sortAndSelect(std::vector<TPlayer>& squad, const Formation& f, int d) {
    std::stable_sort(squad.begin(), squad.end(), [](const TPlayer& a, const TPlayer& b) {
        return a.fitness + a.technique > b.fitness + b.technique;
    });
    // Clears old selections first. A line with too few eligible players leaves the side short, as
    // nobody is moved in from another line.
    for (TPlayer& p : squad)
        p.selected = 0;
    int keepers = 0, defenders = 0, midfielders = 0, forwards = 0;
    for (TPlayer& p : squad) {
        if (!eligible(p.status, d))
            continue;
        switch (lineOf(p)) {
        case Line::Goalkeeper:
            if (keepers < 1) {
                p.selected = 1;
                ++keepers;
            }
            break;
        case Line::Defender:
            if (defenders < f.defenders) {
                p.selected = 1;
                ++defenders;
            }
            break;
        case Line::Midfielder:
            if (midfielders < f.midfielders) {
                p.selected = 1;
                ++midfielders;
            }
            break;
        case Line::Forward:
            if (forwards < f.forwards) {
                p.selected = 1;
                ++forwards;
            }
            break;
        case Line::None:
            break;
        }
    }
}

void srovnej(Store& files, int league, int r, int d) {
    const TClub club = readClub(files, league, r);
    std::vector<TPlayer> squad = readSquad(files, league, r, club.playerCount);
    sortAndSelect(squad, clubFormation(club), d);
    writeSquad(files, league, r, squad);
}

} // namespace dravelin
