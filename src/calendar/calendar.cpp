/*
 * Holds the season as one constant table indexed by day number and answers questions about a day
 * from it. calendarDay does the lookup with the range check; dayOf and dayCaption build on it and
 * differ in how they take a day outside the table: dayOf throws, dayCaption returns an empty
 * string. The current day and the league round live in the game's state, so nothing here changes
 * while a season runs.
 */
#include "calendar/calendar.h"

#include "core/game.h"

namespace dravelin {

namespace {

using K = DayKind;

// One entry stands for every league day, since these differ only in the round number, which comes
// from the game's state. The 8 pairings are the 16 clubs of one league meeting once.
constexpr CalendarDay L{K::League, "", 8, 0, 0};
// b is the matchday counted from 1. With 8 groups of 2 pairings each, such a day has 16 matches.
constexpr CalendarDay G1(int b) {
    return {K::Group, "základní skupiny Ligy mistrů", 2, 8, b};
}
// Half as many groups, so 4 times 2 gives 8 matches; the matchday starts again at 1.
constexpr CalendarDay G2(int b) {
    return {K::Group, "osmifinálové skupiny Ligy mistrů", 2, 4, b};
}

// The position in the array is the day number, so inserting or moving an entry shifts the days
// after it, and the day numbers in calendar.h, champions.cpp and cup.cpp must follow. Too many
// entries do not compile, but a missing one does: the last element is then zero-filled and reads
// as a ChampionsFirstLeg day with a null caption. A second-leg day has the pairings of its
// first-leg day, and the finals of days 71 and 74 are entered as first legs.
constexpr std::array<CalendarDay, kSeasonDays> kDays{{
    {K::ChampionsFirstLeg, "1.předkolo Ligy mistrů", 9, 0, 0},          // 0
    {K::ChampionsSecondLeg, "odvety 1.předkola Ligy mistrů", 9, 0, 0},  // 1
    {K::Cup, "1.kolo poháru ČMFS", 48, 0, 0},                           // 2
    {K::ChampionsFirstLeg, "2.předkolo Ligy mistrů", 14, 0, 0},         // 3
    L,                                                                  // 4
    {K::Cup, "2.kolo poháru ČMFS", 32, 0, 0},                           // 5
    {K::ChampionsSecondLeg, "odvety 2.předkola Ligy mistrů", 14, 0, 0}, // 6
    L,                                                                  // 7
    {K::ChampionsFirstLeg, "3.předkolo Ligy mistrů", 16, 0, 0},         // 8
    {K::UefaFirstLeg, "předkolo poháru UEFA", 41, 0, 0},                // 9
    L,                                                                  // 10
    L,                                                                  // 11
    {K::ChampionsSecondLeg, "odvety 3.předkola Ligy mistrů", 16, 0, 0}, // 12
    {K::UefaSecondLeg, "odvety předkola poháru UEFA", 41, 0, 0},        // 13
    L,                                                                  // 14
    {K::Cup, "3.kolo poháru ČMFS", 16, 0, 0},                           // 15
    L,                                                                  // 16
    G1(1),                                                              // 17
    {K::UefaFirstLeg, "1.kolo poháru UEFA", 48, 0, 0},                  // 18
    L,                                                                  // 19
    G1(2),                                                              // 20
    L,                                                                  // 21
    G1(3),                                                              // 22
    {K::UefaSecondLeg, "odvety 1.kola poháru UEFA", 48, 0, 0},          // 23
    L,                                                                  // 24
    L,                                                                  // 25
    G1(4),                                                              // 26
    L,                                                                  // 27
    G1(5),                                                              // 28
    {K::UefaFirstLeg, "2.kolo poháru UEFA", 24, 0, 0},                  // 29
    L,                                                                  // 30
    L,                                                                  // 31
    {K::Cup, "4.kolo poháru ČMFS", 8, 0, 0},                            // 32
    G1(6),                                                              // 33
    {K::UefaSecondLeg, "odvety 2.kola poháru UEFA", 24, 0, 0},          // 34
    L,                                                                  // 35
    L,                                                                  // 36
    G2(1),                                                              // 37
    {K::UefaFirstLeg, "3.kolo poháru UEFA", 16, 0, 0},                  // 38
    L,                                                                  // 39
    G2(2),                                                              // 40
    {K::UefaSecondLeg, "odvety 3.kola poháru UEFA", 16, 0, 0},          // 41
    {K::Break, "zimní přestávka", 0, 0, 0},                             // 42
    G2(3),                                                              // 43
    {K::UefaFirstLeg, "4.kolo poháru UEFA", 8, 0, 0},                   // 44
    L,                                                                  // 45
    G2(4),                                                              // 46
    {K::UefaSecondLeg, "odvety 4.kola poháru UEFA", 8, 0, 0},           // 47
    L,                                                                  // 48
    L,                                                                  // 49
    G2(5),                                                              // 50
    {K::UefaFirstLeg, "čtvrtfinále poháru UEFA", 4, 0, 0},              // 51
    L,                                                                  // 52
    G2(6),                                                              // 53
    {K::UefaSecondLeg, "odvety čtvrtfinále poháru UEFA", 4, 0, 0},      // 54
    L,                                                                  // 55
    L,                                                                  // 56
    {K::ChampionsFirstLeg, "čtvrtfinále Ligy mistrů", 4, 0, 0},         // 57
    {K::UefaFirstLeg, "semifinále poháru UEFA", 2, 0, 0},               // 58
    L,                                                                  // 59
    {K::Cup, "čtvrtfinále poháru ČMFS", 4, 0, 0},                       // 60
    L,                                                                  // 61
    {K::ChampionsSecondLeg, "odvety čtvrtfinále Ligy mistrů", 4, 0, 0}, // 62
    {K::UefaSecondLeg, "odvety semifinále poháru UEFA", 2, 0, 0},       // 63
    L,                                                                  // 64
    L,                                                                  // 65
    {K::Cup, "semifinále poháru ČMFS", 2, 0, 0},                        // 66
    {K::ChampionsFirstLeg, "semifinále Ligy mistrů", 2, 0, 0},          // 67
    L,                                                                  // 68
    {K::ChampionsSecondLeg, "odvety semifinále Ligy mistrů", 2, 0, 0},  // 69
    L,                                                                  // 70
    {K::UefaFirstLeg, "finále poháru UEFA", 1, 0, 0},                   // 71
    L,                                                                  // 72
    {K::Cup, "finále poháru ČMFS", 1, 0, 0},                            // 73
    {K::ChampionsFirstLeg, "finále Ligy mistrů", 1, 0, 0},              // 74
    L,                                                                  // 75
    {K::SeasonEnd, "letní přestávka", 0, 0, 0},                         // 76
}};

} // namespace

const CalendarDay* calendarDay(int day) {
    // Both bounds are tested before the cast, because a negative day turned into size_t would
    // become a huge index. Day 76 is the last with an entry; -1 and 77 give nullptr.
    return day >= 0 && day < kSeasonDays ? &kDays[static_cast<std::size_t>(day)] : nullptr;
}

// For callers that cannot go on without an entry, such as the Champions League days. The reference
// points into the table and not into the game, so it keeps describing the same day even if
// game.state.day changes.
const CalendarDay& dayOf(const Game& game) {
    const CalendarDay* d = calendarDay(game.state.day);
    // A saved day of 77, for example, ends here with an error naming main.sav and the day.
    if (d == nullptr)
        throw IoError(game.folder.mainSav(),
                      "den " + std::to_string(game.state.day) + " nepatří do kalendáře sezóny");
    return *d;
}

// Day 4 with leagueRound 1 gives "1.ligové kolo"; day 2 gives "1.kolo poháru ČMFS" whatever
// leagueRound is.
std::string dayCaption(int day, int leagueRound) {
    const CalendarDay* d = calendarDay(day);
    if (d == nullptr)
        return {};
    // Asked before the entry's own caption is used, because the shared league entry cannot know
    // its round.
    if (d->kind == DayKind::League)
        return std::to_string(leagueRound) + ".ligové kolo";
    return d->caption;
}

} // namespace dravelin
