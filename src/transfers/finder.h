// The player finder "Hledat hráče": every player of the world with what a
// manager can learn without his scout (name, position, age, nationality,
// club and league, this season's matches and goals, and the price the
// transfer window would ask), filtered and sorted; the shortlist "Sledovaní
// hráči" of the players the manager follows; the scout's notebook of every
// report delivered; two players side by side. Fitness and technique stay
// hidden except as the latest report of the scout gave them, with its date.
#pragma once

#include "core/game.h"
#include "players/positions.h"
#include "records/playerids.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dravelin {

enum class FinderColumn {
    League,
    Club,
    Slot,
    Name,
    Position,
    Age,
    Nationality,
    Matches,
    Goals,
    Price,
    Fitness,   // from the latest report only
    Technique, // from the latest report only
};
inline constexpr int kFinderColumns = 12;
// The columns as the simulator's --sort names them.
inline constexpr std::array<const char*, kFinderColumns> kFinderColumnNames = {
    "league",      "club",    "slot",  "name",  "position", "age",
    "nationality", "matches", "goals", "price", "fitness",  "technique"};
// The headings of the window's table.
inline constexpr std::array<const char*, kFinderColumns> kFinderHeadings = {
    "Liga", "Klub",   "Č.",   "Jméno", "Post",    "Věk",
    "Nár.", "Zápasy", "Góly", "Cena",  "Fyzička", "Technika"};
// The column of a name of kFinderColumnNames or a heading, or none.
std::optional<FinderColumn> finderColumn(std::string_view name);

// What a search asks for; every part left as it is lets every player pass.
struct FinderFilter {
    Line position = Line::None; // None: every position
    int ageMin = 0, ageMax = 255;
    std::string nationality; // the three-letter code, any case; empty: every one
    int league = 0;          // 1..6; 0: every league
    std::string club;        // part of the club's name (UTF-8, case and diacritics aside)
    std::string name;        // part of the player's first name and surname, likewise
    std::int64_t priceMin = 0;
    std::int64_t priceMax = std::numeric_limits<std::int64_t>::max();
};

// A position's filter from its text ("brankář", "b", "obránce" …, UTF-8),
// or none for a text that names none.
std::optional<Line> positionFilter(std::string_view utf8);

// One player of the world as the finder knows him.
struct FoundPlayer {
    PlayerId id = 0;
    int league = 0, club = 0, slot = 0; // club record and squad slot, from 1
    TPlayer player;                     // as in the files
    std::string clubName, name;         // UTF-8; name: "Surname First"
    int matches = 0, goals = 0;         // this season, every competition (a goalkeeper's
                                        // goals are those he let in)
    std::int64_t price = 0;             // what the transfer window asks for him
    bool own = false;                   // a player of the manager's club
    int report = -1;                    // his latest report in the notebook, or -1
};

// The date of a report: "2000/2001, den 12".
std::string noteDate(const TScoutNote& note);
// The scout's report of a note, as the message said it (UTF-8).
std::string noteText(const TScoutNote& note);

// One line of two players side by side.
struct CompareRow {
    std::string heading, left, right;
};

// One player of the shortlist: where he is now (`found`, an index into the
// finder's players, -1 once he has retired) and his latest report.
struct ShortlistRow {
    TShortlistEntry entry;
    int found = -1;
    int report = -1;
};

// The whole world read once: searching, sorting and the shortlist's places
// then read nothing more.
class PlayerFinder {
public:
    PlayerFinder(Store& files, const TGameState& state);

    const std::vector<FoundPlayer>& players() const { return players_; }
    const std::vector<TScoutNote>& notebook() const { return notebook_; }
    // The index of the player in the squad slot, or -1.
    int indexOf(int league, int club, int slot) const;
    int indexOfId(PlayerId id) const;

    // The players that pass the filter, as indices into players(), in the
    // order of the world (league, club, slot).
    std::vector<int> search(const FinderFilter& filter) const;
    // Sorts the indices by a column, ties kept in their order; players
    // without a report sort after those with one either way.
    void sort(std::vector<int>& found, FinderColumn column, bool descending = false) const;
    // The text of a column of a player, as the table and the simulator show it.
    std::string cell(const FoundPlayer& p, FinderColumn column) const;
    // The latest report of a player, or none.
    const TScoutNote* reportOf(const FoundPlayer& p) const;

    // The shortlist read with the finder, each player where he is now.
    const std::vector<ShortlistRow>& shortlist() const { return shortlist_; }
    bool onShortlist(PlayerId id) const;

    // Two players side by side: the table's columns and the latest reports.
    std::vector<CompareRow> compare(const FoundPlayer& a, const FoundPlayer& b) const;

private:
    struct Folded {
        std::string name, club; // folded: lower case, without diacritics
        char nation[4] = {};    // upper case
    };
    std::vector<FoundPlayer> players_;
    std::vector<Folded> folded_;
    std::vector<TScoutNote> notebook_;
    std::vector<ShortlistRow> shortlist_;
    std::unordered_map<PlayerId, int> byId_;
    std::array<std::vector<int>, kLeagues> firstOfClub_; // index of each club's slot 1
};

// Text folded for the finder's "part of" filters: lower case and without
// diacritics (UTF-8 in, ASCII letters out where the letter has a base).
std::string foldForSearch(std::string_view utf8);

// What a change of the shortlist did.
enum class ShortlistResult { Added, AlreadyOn, Full, Removed, NoSuch };
// The message of a result that changed nothing.
std::string shortlistRefusal(ShortlistResult result);

// Puts the player of the squad slot on the shortlist, as one unit of work.
// Numbers outside the files are refused with std::out_of_range.
ShortlistResult addToShortlist(Store& files, int league, int club, int slot);
// Takes entry n (from 1) off the shortlist, as one unit of work.
ShortlistResult removeFromShortlist(Store& files, int n);

// Keeps a delivered report in the notebook, dated by the season and the day
// that came up with it: the player of squad slot `slot` of club `record` of
// `league`, as `seen` (the task's copy) shows him.
void keepReport(Store& files, const TGameState& state, int league, int record, int slot,
                const TClub& club, const TPlayer& seen);

} // namespace dravelin
