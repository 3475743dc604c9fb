// Formations, eligibility and the automatic line-up.
#pragma once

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

// Match class d: 1 domestic, 10 European.
constexpr int kDomestic = 1;
constexpr int kEuropean = 10;
bool eligible(std::uint8_t status, int d);

// Sorts the club's squad by fitness + technique (descending, stable), picks
// the strongest eligible players of each line for its formation and writes
// the squad back in the new order.
void srovnej(Store& files, int league, int r, int d);
// The same on a squad in memory.
void sortAndSelect(std::vector<TPlayer>& squad, const Formation& f, int d);

} // namespace dravelin
