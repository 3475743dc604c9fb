/*
 * Answers, without changing anything, whether and in what kind of match the manager's club plays
 * today, and how far off the next league day is. A match counts only if the club's stage still
 * belongs to the competition and the caption finds the club in the day's pairings.
 */
#include "day/next_match.h"

#include "calendar/caption.h"
#include "match/lineup.h"

namespace dravelin {

bool managerInCompetition(DayKind kind, const TClub& managerClub) {
    const int cup = managerClub.cupStage, euro = managerClub.euroStage;
    switch (kind) {
    case DayKind::Cup:
        return cup >= 2 && cup <= 8;
    case DayKind::UefaFirstLeg:
    case DayKind::UefaSecondLeg:
        return euro >= 2 && euro <= 9;
    case DayKind::ChampionsFirstLeg:
    case DayKind::ChampionsSecondLeg:
    case DayKind::Group:
        return euro >= 11 && euro <= 18;
    case DayKind::League:
    case DayKind::Break:
    case DayKind::SeasonEnd:
        return true;
    }
    return true;
}

bool managerPlaysToday(const Game& game, const TClub& managerClub) {
    const CalendarDay* day = calendarDay(game.state.day);
    if (day == nullptr || day->kind == DayKind::Break || day->kind == DayKind::SeasonEnd)
        return false;
    return managerInCompetition(day->kind, managerClub) && popisek(game, managerClub).managerPlays;
}

int lineupClassToday(const Game& game, const TClub& managerClub) {
    const CalendarDay* day = calendarDay(game.state.day);
    return day != nullptr && isEuropeanDay(day->kind) && managerPlaysToday(game, managerClub)
               ? kEuropean
               : kDomestic;
}

int daysToNextLeagueDay(int day) {
    // The remainder carries the search into the next season: from the last day, n = 1 looks at day
    // 0. A calendar without a league day gives the full season length.
    for (int n = 0; n <= kSeasonDays; ++n) {
        const CalendarDay* d = calendarDay((day + n) % kSeasonDays);
        if (d != nullptr && d->kind == DayKind::League)
            return n;
    }
    return kSeasonDays;
}

} // namespace dravelin
