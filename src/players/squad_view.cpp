/*
 * Turns a club's stored player records into display rows and reorders the squad by a chosen
 * column. A club code is first resolved to a league and record, then the club record tells how
 * many slots to read. The view converts those players to text, while the sort compares the records
 * themselves, so numbers compare as numbers, and writes them back in the new order. Headings,
 * widths, cells and SquadColumn share one column order and must change together.
 */
#include "players/squad_view.h"

#include "players/positions.h"
#include "players/status.h"
#include "records/clubcode.h"
#include "records/cp1250.h"

#include <utility>

namespace dravelin {

const std::array<const char*, kSquadColumns> kSquadHeadings{
    "Pozice",   "Jméno",  "Příjmení", "Věk",   "Nár.", "Fyzička",
    "Technika", "Zápasů", "Gólů",     "Karty", "Plat", "Stav"};
const std::array<int, kSquadColumns> kSquadWidths{52, 64, 75, 27, 31, 44, 52, 48, 40, 62, 61, 72};

namespace {

int domesticMatches(const TPlayer& p) {
    return p.leagueMatches + p.cupMatches;
}
int domesticGoals(const TPlayer& p) {
    return p.leagueGoals + p.cupGoals;
}
// A red card weighs as much as three yellows, in either competition: two yellows and one red score
// 5 and come before four yellows with 4.
int cardScore(const TPlayer& p) {
    return p.domesticYellows + p.euroYellows + 3 * (p.domesticReds + p.euroReds);
}
// Goalkeeper 0, defender 1, midfielder 2, forward 3; an unknown text last.
int positionRank(const TPlayer& p) {
    // The order of the Line enumerators is the sort order here, so moving one changes this column.
    return static_cast<int>(lineOf(p));
}
bool isGoalkeeper(const TPlayer& p) {
    return lineOf(p) == Line::Goalkeeper;
}
// The more matches he misses, the earlier; one who ends his career (and
// misses none) after those who miss any and before the others.
int absenceRank(const TPlayer& p) {
    // Doubling leaves room for the odd 1: an injury of three matches ranks 7, one match 3, a
    // retiring player 1 and a fit one 0.
    const Availability a = availability(p.status);
    return 2 * a.matches + (a.absence == Absence::None ? 0 : 1);
}

// A code must both decode to a league and record and lie within the club count of that league's
// file. When nothing decodes there is no league to blame, so the error names the file of league 1.
ClubRef clubOfCode(Store& files, int code) {
    const std::optional<ClubRef> c = kDomesticCodes.club(code, kLeagues);
    if (!c || c->record > clubCount(files, c->league))
        throw IoError(clubFile(files.dir(), c ? c->league : 1),
                      "neplatný kód klubu " + std::to_string(code));
    return *c;
}

} // namespace

// Matches and goals read domestic/European: 20 league, 4 cup and 6 European matches give "24/6".
// Cards put reds in brackets: "3(1) / 2(0)".
SquadRow squadRow(const TPlayer& p) {
    const auto n = [](int v) { return std::to_string(v); };
    return {cp1250ToUtf8(p.position.str()),
            cp1250ToUtf8(p.firstName.str()),
            cp1250ToUtf8(p.surname.str()),
            n(p.age),
            cp1250ToUtf8(p.nationality.str()),
            n(p.fitness),
            n(p.technique),
            n(domesticMatches(p)) + "/" + n(p.euroMatches),
            n(domesticGoals(p)) + "/" + n(p.euroGoals),
            n(p.domesticYellows) + "(" + n(p.domesticReds) + ") / " + n(p.euroYellows) + "(" +
                n(p.euroReds) + ")",
            n(p.salary),
            availabilityText(p.status)};
}

// Texts and ages ascend, the other numbers descend. Each rule is strict, so equal players give
// false both ways; with a rule that held for equals, sortSquad would exchange them forever.
bool comesFirst(SquadColumn column, const TPlayer& next, const TPlayer& before) {
    // Texts compare byte by byte on the stored code page 1250 (std::string
    // compares its characters as unsigned).
    switch (column) {
    case SquadColumn::Position:
        return positionRank(next) < positionRank(before);
    case SquadColumn::FirstName:
        return next.firstName.str() < before.firstName.str();
    case SquadColumn::Surname:
        return next.surname.str() < before.surname.str();
    case SquadColumn::Age:
        return next.age < before.age;
    case SquadColumn::Nationality:
        return next.nationality.str() < before.nationality.str();
    case SquadColumn::Fitness:
        return next.fitness > before.fitness;
    case SquadColumn::Technique:
        return next.technique > before.technique;
    case SquadColumn::Matches:
        return domesticMatches(next) + next.euroMatches >
               domesticMatches(before) + before.euroMatches;
    case SquadColumn::Goals:
        // Every outfield player before every goalkeeper, whose counters are
        // goals conceded; goalkeepers keep their order among themselves.
        if (isGoalkeeper(next) || isGoalkeeper(before))
            return isGoalkeeper(before) && !isGoalkeeper(next);
        return domesticGoals(next) + next.euroGoals > domesticGoals(before) + before.euroGoals;
    case SquadColumn::Cards:
        return cardScore(next) > cardScore(before);
    case SquadColumn::Salary:
        return next.salary > before.salary;
    case SquadColumn::State:
        return absenceRank(next) > absenceRank(before);
    }
    // Reached only by a value outside the enumerators; the sort then leaves the squad as it is.
    return false;
}

// Ages 30, 20, 25 become 20, 25, 30 in the first pass, and the second pass ends the loop. Writing
// the bound as i + 1 keeps an empty squad from wrapping below zero.
void sortSquad(std::vector<TPlayer>& squad, SquadColumn column) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = 0; i + 1 < squad.size(); ++i)
            if (comesFirst(column, squad[i + 1], squad[i])) {
                std::swap(squad[i], squad[i + 1]);
                exchanged = true;
            }
    }
}

SquadView squadView(Store& files, int clubCode) {
    const auto [league, r] = clubOfCode(files, clubCode);
    const TClub club = readClub(files, league, r);
    SquadView v;
    v.title = cp1250ToUtf8(club.name.str());
    for (const TPlayer& p : readSquad(files, league, r, club.playerCount))
        v.rows.push_back(squadRow(p));
    return v;
}

// Takes the same playerCount slots as squadView, so the next view shows the new order. The club
// record is not written.
void sortClubSquad(Store& files, int clubCode, SquadColumn column) {
    const auto [league, r] = clubOfCode(files, clubCode);
    const TClub club = readClub(files, league, r);
    std::vector<TPlayer> squad = readSquad(files, league, r, club.playerCount);
    sortSquad(squad, column);
    writeSquad(files, league, r, squad);
}

} // namespace dravelin
