// The squad view "Soupiska": one row per player of a club, and the sort by
// any column, which becomes the squad's slot order.
#pragma once

#include "records/gamefiles.h"

#include <array>
#include <string>
#include <vector>

namespace dravelin {

constexpr int kSquadColumns = 12;

enum class SquadColumn {
    Position,
    FirstName,
    Surname,
    Age,
    Nationality,
    Fitness,
    Technique,
    Matches,
    Goals,
    Cards,
    Salary,
    // Whom his status keeps out, and for how many of his club's matches.
    State
};

// Headings and widths (pixels on the 800 × 600 design) of the twelve columns.
extern const std::array<const char*, kSquadColumns> kSquadHeadings;
extern const std::array<int, kSquadColumns> kSquadWidths;

using SquadRow = std::array<std::string, kSquadColumns>; // UTF-8 cells

SquadRow squadRow(const TPlayer& p);

// True when `next` comes before `before` by the rule of the column.
bool comesFirst(SquadColumn column, const TPlayer& next, const TPlayer& before);

// Passes over neighbouring pairs, exchanging a pair whenever the second comes
// first, until a pass exchanges nothing: players equal under the rule keep
// their order.
void sortSquad(std::vector<TPlayer>& squad, SquadColumn column);

// The view of a club given by its code league × 100 + record; a code naming
// no club is refused.
struct SquadView {
    std::string title; // the club's name
    std::vector<SquadRow> rows;
};
SquadView squadView(Store& files, int clubCode);

// The switch between this season's numbers and last season's, as the season
// end kept them (lastseason.sav); last season's rows are sorted in the view
// only, by the same rules.
inline constexpr const char* kThisSeasonSwitch = "Tato sezóna";
inline constexpr const char* kLastSeasonSwitch = "Minulá sezóna";
inline constexpr const char* kLastSeasonCaption = "minulá sezóna";
inline constexpr const char* kNoLastSeason = "Minulá sezóna není zaznamenána.";

// Sorts the club's squad by the column and writes it back into its slots.
void sortClubSquad(Store& files, int clubCode, SquadColumn column);

} // namespace dravelin
