// Folder calendar/, above match/: the season's calendar, the results board,
// the next-event caption and the league and group tables.
//
// The season's 77 days and what each one holds.
#pragma once

#include <array>
#include <string>

namespace dravelin {

struct Game;

enum class DayKind {
    ChampionsFirstLeg,  // M1
    ChampionsSecondLeg, // M2
    Cup,                // C
    UefaFirstLeg,       // U1
    UefaSecondLeg,      // U2
    Group,              // G: a Champions League group matchday
    League,             // L
    Break,              // B: the winter break
    SeasonEnd,          // E
};

struct CalendarDay {
    DayKind kind;
    const char* caption; // UTF-8; empty on league days (the round number is shown)
    int pairings;        // pairings of the day (per league on league days, per group on group days)
    int groups;          // group days: 8 in the first stage, 4 in the second
    int matchday;        // group days: 1..6
};

constexpr int kSeasonDays = 77;

// The days of the three finals, each a single match.
constexpr int kUefaFinalDay = 71;
constexpr int kCupFinalDay = 73;
constexpr int kChampionsFinalDay = 74;

// The day's entry; days outside 0..76 have none.
const CalendarDay* calendarDay(int day);
// The entry of the game's day; a day outside the calendar is a damaged
// main.sav (IoError).
const CalendarDay& dayOf(const Game& game);

// True for the days of the European competitions: both legs of the UEFA Cup
// and the Champions League rounds, and the group matchdays.
constexpr bool isEuropeanDay(DayKind kind) {
    switch (kind) {
    case DayKind::ChampionsFirstLeg:
    case DayKind::ChampionsSecondLeg:
    case DayKind::UefaFirstLeg:
    case DayKind::UefaSecondLeg:
    case DayKind::Group:
        return true;
    case DayKind::Cup:
    case DayKind::League:
    case DayKind::Break:
    case DayKind::SeasonEnd:
        return false;
    }
    return false;
}

// The caption of the main screen for a day ("7.ligové kolo" on league days).
std::string dayCaption(int day, int leagueRound);

} // namespace dravelin
