// The competitions' tables of rounds against the season's calendar: every
// round is played on a day the calendar gives it, with the calendar's number
// of ties, and no day of the calendar is left without its round.
#include "calendar/calendar.h"
#include "competitions/champions.h"
#include "competitions/cup.h"
#include "competitions/uefa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravelin {
namespace {

// The days come out in ascending order. The tests compare this list directly with their own, so a
// table of rounds must also run in the order of the season.
std::vector<int> daysOf(DayKind kind) {
    std::vector<int> out;
    for (int d = 0; d < kSeasonDays; ++d)
        if (calendarDay(d)->kind == kind)
            out.push_back(d);
    return out;
}

// Dereferences the calendar entry without a check, so the day must lie within the season.
int pairingsOn(int day) {
    return calendarDay(day)->pairings;
}

// Both ends are excluded: from 10 to 12 only day 11 is looked at, and neighbouring days give
// false.
bool groupDayBetween(int from, int to) {
    for (int d = from + 1; d < to; ++d)
        if (calendarDay(d)->kind == DayKind::Group)
            return true;
    return false;
}

TEST(RoundDays, CupRoundsAreTheCalendarsCupDays) {
    std::vector<int> days;
    const auto rounds = cupRounds();
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        const CupRound& r = rounds[i];
        days.push_back(r.day);
        SCOPED_TRACE(r.title);
        // Wrapped in a string so that the texts are compared, not the addresses of two literals.
        EXPECT_EQ(calendarDay(r.day)->caption, std::string(r.title));
        EXPECT_EQ(pairingsOn(r.day), r.ties);
        // The last round of the table is followed by the final, which is not a row of the table,
        // so its number of ties is taken from the calendar.
        const int next = i + 1 < rounds.size() ? rounds[i + 1].ties : pairingsOn(kCupFinalDay);
        EXPECT_EQ(r.nextTies, next);
        // The first round has no predecessor, and i - 1 would wrap around at 0 because the index
        // is unsigned.
        if (i > 0) {
            EXPECT_EQ(r.stage, rounds[i - 1].stage + 1);
        }
        // Compares addresses: the lookup must return the very row that cupRounds() exposes, not an
        // equal copy.
        EXPECT_EQ(cupRound(r.day), &r);
    }
    // Added after the loop because it is the season's last cup day and the expected list is
    // sorted.
    days.push_back(kCupFinalDay);
    EXPECT_EQ(days, daysOf(DayKind::Cup));
    // The final draws no further round, so looking it up must give nothing.
    EXPECT_EQ(cupRound(kCupFinalDay), nullptr);
}

TEST(RoundDays, UefaRoundsAreTheCalendarsUefaDays) {
    std::vector<int> first, second;
    const auto rounds = uefaRounds();
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        const UefaRound& r = rounds[i];
        first.push_back(r.firstLegDay);
        second.push_back(r.secondLegDay);
        SCOPED_TRACE(calendarDay(r.firstLegDay)->caption);
        EXPECT_LT(r.firstLegDay, r.secondLegDay);
        // Both legs are played by the same pairs, so the calendar must give the two days equal
        // numbers of pairings.
        EXPECT_EQ(pairingsOn(r.firstLegDay), pairingsOn(r.secondLegDay));
        const int nextDay = i + 1 < rounds.size() ? rounds[i + 1].firstLegDay : kUefaFinalDay;
        EXPECT_LT(r.secondLegDay, nextDay);
        // The winners of this round fill the next first-leg day, or the final after the last row.
        EXPECT_EQ(r.nextTies, pairingsOn(nextDay));
        if (i > 0) {
            EXPECT_EQ(r.stage, rounds[i - 1].stage + 1);
        }
        // A round is looked up by its second leg, the day on which its ties are decided.
        EXPECT_EQ(uefaRoundDecidedOn(r.secondLegDay), &r);
    }
    // The final is a single match that the calendar counts as a first-leg day. It joins only this
    // list, which is therefore one longer than the second legs.
    first.push_back(kUefaFinalDay);
    EXPECT_EQ(first, daysOf(DayKind::UefaFirstLeg));
    EXPECT_EQ(second, daysOf(DayKind::UefaSecondLeg));
}

TEST(RoundDays, ChampionsRoundsAreTheCalendarsChampionsDays) {
    std::vector<int> first, second;
    const auto rounds = championsRounds();
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        const ChampionsRound& r = rounds[i];
        first.push_back(r.firstLegDay);
        second.push_back(r.secondLegDay);
        SCOPED_TRACE(calendarDay(r.firstLegDay)->caption);
        EXPECT_LT(r.firstLegDay, r.secondLegDay);
        EXPECT_EQ(pairingsOn(r.firstLegDay), pairingsOn(r.secondLegDay));
        const int nextDay = i + 1 < rounds.size() ? rounds[i + 1].firstLegDay : kChampionsFinalDay;
        EXPECT_LT(r.secondLegDay, nextDay);
        // The groups follow the round that draws no ties; the others draw
        // the ties of the next round.
        EXPECT_EQ(r.nextTies == 0, groupDayBetween(r.secondLegDay, nextDay));
        // A zero means that nothing is drawn directly, so it must not be compared with the
        // pairings of the next knockout day, which comes after the groups.
        if (r.nextTies != 0) {
            EXPECT_EQ(r.nextTies, pairingsOn(nextDay));
        }
        EXPECT_EQ(championsRoundDecidedOn(r.secondLegDay), &r);
    }
    first.push_back(kChampionsFinalDay);
    EXPECT_EQ(first, daysOf(DayKind::ChampionsFirstLeg));
    EXPECT_EQ(second, daysOf(DayKind::ChampionsSecondLeg));
}

TEST(RoundDays, FinalsAreTheCalendarsFinals) {
    const struct {
        int day;
        DayKind kind;
        const char* caption;
    } finals[] = {{kUefaFinalDay, DayKind::UefaFirstLeg, "finále poháru UEFA"},
                  {kCupFinalDay, DayKind::Cup, "finále poháru ČMFS"},
                  {kChampionsFinalDay, DayKind::ChampionsFirstLeg, "finále Ligy mistrů"}};
    // Counts captions that begin with the word; one that merely contains it, such as a
    // semifinal's, is not counted. Together with the loop below this shows that the calendar has
    // no fourth final.
    int captioned = 0;
    for (int d = 0; d < kSeasonDays; ++d)
        captioned += std::string(calendarDay(d)->caption).starts_with("finále");
    EXPECT_EQ(captioned, 3);
    for (const auto& f : finals) {
        EXPECT_EQ(calendarDay(f.day)->kind, f.kind) << f.caption;
        EXPECT_EQ(calendarDay(f.day)->caption, std::string(f.caption));
        // One pairing on the day: a final is a single match.
        EXPECT_EQ(pairingsOn(f.day), 1) << f.caption;
    }
}

} // namespace
} // namespace dravelin
