// Folder match/, above players/: one match, the automatic line-up and the
// line-up editor's rules.
//
// One match between two clubs, with everything it changes in the files.
#pragma once

#include "core/game.h"
#include "players/status.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dravelin {

// The competition a match is played in.
enum class Competition { FirstLeague = 1, SecondLeague, Cup, ChampionsLeague, UefaCup };
// The league competition of league 1 or 2.
constexpr Competition leagueCompetition(int league) {
    return league == 1 ? Competition::FirstLeague : Competition::SecondLeague;
}
constexpr bool isLeague(Competition c) {
    return c == Competition::FirstLeague || c == Competition::SecondLeague;
}
constexpr bool isEuropean(Competition c) {
    return c == Competition::ChampionsLeague || c == Competition::UefaCup;
}
// The match screen's title of the competition.
const char* kindTitle(Competition kind);

struct GoalLine {
    int minute = 0;
    std::string text; // UTF-8: minute ". " first name, surname
};

// What the match told of one of the manager's players after its screen.
struct ToldLine {
    std::string player; // UTF-8: first name, surname
    int what = 0;       // ToldWhat (records/chronicle.h)
    int matches = 0;    // an injury: the matches he misses
};

// What the match screen shows of the manager's match.
struct MatchReport {
    std::string title;   // "1. liga", …
    std::string stadium; // "Stadion " + name, at most 23 characters
    std::string crowd;   // "( N diváků )"
    std::string homeName, awayName;
    std::string homeCoach, awayCoach; // "Trenér: " + name, at most 36 characters
    std::string homeLineup, awayLineup;
    fs::path homeCrest, awayCrest;
    int homeGoals = 0, awayGoals = 0;
    std::vector<GoalLine> homeScorers, awayScorers; // in the order drawn
    // The scorer of each goal line (UTF-8 first name, surname), empty when
    // nobody of the side could score it.
    std::vector<std::string> homeScorerNames, awayScorerNames;
    // The line-ups' places line by line (goalkeeper, defence, midfield,
    // attack), the surnames shown, empty for a place nobody filled; and the
    // formation's lines.
    std::vector<std::string> homePlaces, awayPlaces;
    std::array<int, 3> homeLines{}, awayLines{};
    std::vector<ToldLine> told; // the cards and injuries of his players, in order
    // When and between whom: the game's year and calendar day, the club codes.
    int year = 0, day = 0;
    std::int32_t homeCode = 0, awayCode = 0;
};

// The line-up text of the match screen from its places line by line
// (goalkeeper, then the formation's lines); a missing place is empty.
std::string lineupTextOf(const std::vector<std::string>& places, const std::array<int, 3>& lines);

// The goal lines of one side ordered by minute; equal minutes keep the order
// in which the match drew them.
std::vector<GoalLine> sortedGoalLines(std::vector<GoalLine> lines);

struct MatchOutcome {
    int attendance = 0;
    bool managerPlayed = false;
};

// Plays the match and delivers the goals (0..9 each) into homeGoals/awayGoals.
MatchOutcome hra(Game& game, Competition kind, std::int32_t home, std::int32_t away,
                 std::uint8_t& homeGoals, std::uint8_t& awayGoals);

} // namespace dravelin
