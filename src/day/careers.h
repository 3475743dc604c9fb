// The players' careers in the chronicle: at every season end one line for
// each player of the 1st and 2nd league (the manager's club always plays in
// one of them) with his season's numbers, keyed by his identity, and the
// career card that reads them back.
#pragma once

#include "day/chronicle.h"
#include "records/playerids.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dravelin {

// The leagues whose players have careers: the 1st and the 2nd.
inline constexpr int kCareerLeagues = 2;
// The identities of those leagues' squads: [league - 1][club r - 1][slot - 1].
using CareerIds = std::array<std::vector<std::vector<PlayerId>>, kCareerLeagues>;
// Read from the store, whose league files hold the squads in the order of
// `leagues`: all at once, before the season's archive writes anything.
CareerIds careerIds(Store& files, const Leagues& leagues);

// Adds to the archive the career lines of the season `year` as the leagues
// ended it (after the roster update, before clubs move and counters reset),
// and the name of every player the chronicle meets for the first time.
void takeCareerLines(Store& files, ChronicleIndex& index, const Leagues& leagues,
                     const CareerIds& ids, int year, SeasonArchive& archive);

// A player's career card: his finished seasons, the running one as it
// stands and the totals of both.
struct CareerCard {
    PlayerId player = 0;
    std::string name;        // "First Surname", UTF-8
    std::string position;    // as his record says, UTF-8; empty once he is gone
    std::string nationality; // the three letters
    bool keeper = false;     // his goals are those he let in
    int age = 0;             // now, or at his last season's end once gone
    std::string now;         // "AC Sparta Praha, 1.liga"; empty once he is gone
    std::vector<PlayerSeasonRow> seasons;
    std::optional<PlayerSeasonRow> running; // the season now played, where he plays in it
    PlayerSeasonRow total;                  // season "Celkem": every row above summed
};

// The card of the player; the chronicle's files read and checked (a damaged
// one throws its IoError). A player the chronicle does not know yet and
// who plays nowhere has an empty card.
CareerCard careerCard(Store& files, PlayerId player);

// The card's line as plain text: season, club, league, age, matches and
// goals of the league, cup and Europe, and cards as the squad view shows them.
std::string careerLineText(const PlayerSeasonRow& row);
// The heading of those lines.
std::string careerHeadingText();

} // namespace dravelin
