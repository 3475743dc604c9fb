// Formations, eligibility and the automatic line-up.
#pragma once

#include "players/status.h"
#include "records/gamefiles.h"

#include <array>
#include <string>

namespace dravelin {

struct Formation {
    const char* text;
    int defenders, midfielders, forwards;
};

// The seven formations, in the order of the editor's list.
extern const std::array<Formation, 7> kFormations;

// The formation of a club. A stored text that is not one of the seven is read
// as "4-4-2", so that a damaged record still fields a side.
const Formation& clubFormation(const TClub& club);
int formationIndex(const std::string& text); // -1 when not one of the seven

// The match classes kDomestic and kEuropean and who is eligible for them
// (players/status.h).

// Sorts the club's squad by fitness + technique (descending, stable), picks
// the strongest eligible players of each line for its formation and writes
// the squad back in the new order.
void srovnej(Store& files, int league, int r, int d);
// The same on a squad in memory.
void sortAndSelect(std::vector<TPlayer>& squad, const Formation& f, int d);

} // namespace dravelin
