#include "competitions/european_view.h"

#include "calendar/calendar.h"
#include "competitions/champions.h"
#include "competitions/european.h"
#include "competitions/groups.h"
#include "competitions/uefa.h"
#include "records/cp1250.h"

#include <span>

namespace dravelin {

namespace {

struct RoundOnScreen {
    int lastDay; // the round is shown up to this day
    const char* title;
    int ties;
    // The days on which its first legs' goals are shown.
    int goalsFrom, goalsTo;
};

// A knock-out competition's rounds as its screen shows them, from its table of
// rounds and the calendar: each round up to the day of its second legs, the
// final up to the season's end; the first legs' goals from the day after the
// first legs.
template <class Round>
std::vector<RoundOnScreen> roundsOnScreen(std::span<const Round> rounds, int finalDay) {
    std::vector<RoundOnScreen> out;
    for (const Round& r : rounds) {
        const CalendarDay* d = calendarDay(r.firstLegDay);
        out.push_back({r.secondLegDay, d->caption, d->pairings, r.firstLegDay + 1, r.secondLegDay});
    }
    const CalendarDay* f = calendarDay(finalDay);
    const int last = kSeasonDays - 1;
    out.push_back({last, f->caption, f->pairings, finalDay + 1, last});
    return out;
}

const std::vector<RoundOnScreen>& uefaRoundsOnScreen() {
    static const std::vector<RoundOnScreen> rounds = roundsOnScreen(uefaRounds(), kUefaFinalDay);
    return rounds;
}

// The Champions League's knock-out view; days 13..53 show the groups.
const std::vector<RoundOnScreen>& championsRoundsOnScreen() {
    static const std::vector<RoundOnScreen> rounds =
        roundsOnScreen(championsRounds(), kChampionsFinalDay);
    return rounds;
}

const RoundOnScreen& roundOn(const std::vector<RoundOnScreen>& rounds, int day) {
    for (const RoundOnScreen& r : rounds)
        if (day <= r.lastDay)
            return r;
    return rounds.back();
}

bool showsGoals(const RoundOnScreen& round, int day) {
    return day >= round.goalsFrom && day <= round.goalsTo;
}

// The array must hold at least round.ties elements, up to 48 for the UEFA Cup and 16 for the
// Champions League. Only first-leg teams and goals are used, even once the second leg has been
// played.
KnockoutScreen knockoutOf(const Game& game, std::span<const TTwoLegTie> all,
                          const RoundOnScreen& round, bool goals) {
    KnockoutScreen s;
    s.title = round.title;
    for (const TTwoLegTie& t : all.first(static_cast<std::size_t>(round.ties)))
        s.pairings.push_back({readEuroClub(game, t.first.home), readEuroClub(game, t.first.away),
                              t.first.homeGoals, t.first.awayGoals, goals, 0});
    return s;
}

constexpr int kFirstGroupDay = 13;
constexpr int kLastGroupDay = 53;

} // namespace

KnockoutScreen uefaScreen(const Game& game) {
    const int day = game.state.day;
    const RoundOnScreen& round = roundOn(uefaRoundsOnScreen(), day);
    return knockoutOf(game, game.state.uefaTies, round, showsGoals(round, day));
}

ChampionsScreen championsScreen(const Game& game) {
    ChampionsScreen s;
    const int day = game.state.day;
    if (day < kFirstGroupDay || day > kLastGroupDay) {
        const RoundOnScreen& round = roundOn(championsRoundsOnScreen(), day);
        s.knockout = knockoutOf(game, game.state.clTies, round, showsGoals(round, day));
        return s;
    }
    s.groupView = true;
    s.playedMatchdays = playedMatchdays(day);
    const bool first = firstGroupStage(day);
    const int groups = first ? 8 : 4;
    for (int g0 = 0; g0 < groups; g0 += 4) {
        GroupPage page;
        page.firstGroup = g0 + 1;
        page.button = g0 + 4 < groups ? "Další skupiny" : "OK";
        for (int k = 0; k < 4; ++k) {
            const GroupTable t = groupTable(game.state.clGroups[static_cast<std::size_t>(g0 + k)],
                                            s.playedMatchdays);
            for (std::size_t r = 0; r < 4; ++r) {
                const TClub c = readEuroClub(game, t[r].code);
                GroupLine& line = page.groups[static_cast<std::size_t>(k)][r];
                line.name = cp1250ToUtf8(c.name.str());
                line.country = cp1250ToUtf8(c.country.str());
                line.score =
                    std::to_string(t[r].goalsFor) + ":" + std::to_string(t[r].goalsAgainst);
                line.points = t[r].points;
            }
        }
        s.pages.push_back(page);
    }
    return s;
}

namespace {

void showKnockout(Game& game, const KnockoutScreen& s) {
    ResultsBoard board(game.program);
    board.setTitle(s.title);
    // The names in the window's text colour: no club is marked as the manager's.
    board.show(game.ui, s.pairings, std::string());
}

} // namespace

void showUefaScreen(Game& game) {
    showKnockout(game, uefaScreen(game));
}

void showChampionsScreen(Game& game) {
    const ChampionsScreen s = championsScreen(game);
    if (!s.groupView) {
        showKnockout(game, s.knockout);
        return;
    }
    for (const GroupPage& page : s.pages)
        game.ui.showGroups(page);
}

} // namespace dravelin
