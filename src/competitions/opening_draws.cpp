/*
 * Draws a season's opening pairings from the club records in memory, with the clubs' stage bytes
 * as the pool: a club waits at one stage and is raised as soon as it is drawn, so it cannot come
 * up twice. drawForeignEntries hands out euroStage values, and the two European draws then take
 * clubs at 1 and 10, so it has to run before them. Picks are random tries repeated until one fits,
 * which is why the clubs are counted first and a shortage throws IoError.
 */
#include "competitions/opening_draws.h"

#include "core/weighted.h"
#include "records/clubcode.h"

#include <algorithm>

namespace dravelin {

namespace {

League& league(Leagues& leagues, int n) {
    return leagues[static_cast<std::size_t>(n - 1)];
}

// The draws below search until they find a club of the wanted code; a world
// without enough of them is refused instead of searched for ever.
void requireClubs(const Leagues& leagues, std::initializer_list<int> from, int limit3,
                  bool (*eligible)(const TClub&), int needed, const char* what) {
    // limit3 bounds league 3 alone, where the cup draw reaches only the first records; the other
    // leagues are counted in full, so draws without league 3 pass 0.
    int found = 0;
    for (int n : from) {
        const League& lg = leagues[static_cast<std::size_t>(n - 1)];
        const int upTo = n == 3 ? std::min(limit3, lg.size()) : lg.size();
        for (int r = 1; r <= upTo; ++r)
            found += eligible(lg.club(r)) ? 1 : 0;
    }
    if (found < needed)
        throw IoError(fs::path(std::to_string(*from.begin()) + "liga.sav"),
                      std::string("nedostatek klubů pro los: ") + what + " (potřeba " +
                          std::to_string(needed) + ", nalezeno " + std::to_string(found) + ")");
}

void markEntries(Leagues& leagues, int n, int count, int stage, bool testFirst, RandomSource& rnd) {
    League& lg = league(leagues, n);
    for (int i = 0; i < count; ++i) {
        const bool test = testFirst || i > 0;
        if (test) {
            // Counted anew before each tested pick: with no free club left, the loop below would
            // never end.
            const int free = static_cast<int>(std::count_if(
                lg.clubs.begin(), lg.clubs.end(), [](const TClub& c) { return c.euroStage == 0; }));
            if (free == 0)
                throw IoError(fs::path(std::to_string(n) + "liga.sav"),
                              "nedostatek klubů bez evropského poháru pro los");
        }
        for (;;) {
            TClub& c = lg.club(rnd.Random(lg.size()) + 1);
            if (test && c.euroStage != 0)
                continue;
            c.euroStage = static_cast<std::uint8_t>(stage);
            break;
        }
    }
}

// The league of a drawn club: the cup's first round takes the second league
// one in seven and the third six in seven; the UEFA Cup's qualifying round
// the first four in five and the sixth one in five.
constexpr Weight kCupFirstRoundLeagues[] = {{1, 2}, {7, 3}};
// The first numbers are running totals: 4 and 5 stand for 4 in 5 and 1 in 5.
constexpr Weight kUefaQualifyingLeagues[] = {{4, 1}, {5, 6}};

// One side of a two-leg tie: a club of stage `from`, raised to `to`.
template <class PickLeague>
int drawEuropeanClub(Leagues& leagues, PickLeague pickLeague, int from, int to, RandomSource& rnd) {
    for (;;) {
        // The league is picked again on every try, so once one league has no waiting club left the
        // draw can still end with the other's.
        const int n = pickLeague();
        League& lg = league(leagues, n);
        const int r = rnd.Random(lg.size()) + 1;
        TClub& c = lg.club(r);
        if (c.euroStage != from)
            continue;
        c.euroStage = static_cast<std::uint8_t>(to);
        return kEuropeanCodes.code(n, r);
    }
}

void setTie(TTwoLegTie& tie, int home, int away) {
    tie.first.home = home;
    tie.second.away = home;
    tie.first.away = away;
    tie.second.home = away;
}

} // namespace

void drawForeignEntries(Leagues& leagues, RandomSource& rnd) {
    struct Line {
        int league, count, stage;
    };
    static constexpr Line kLines[] = {
        {6, 1, 13}, {4, 10, 13}, {5, 4, 13},  {6, 1, 12}, {4, 10, 12}, {5, 6, 12}, {5, 1, 11},
        {4, 1, 11}, {6, 17, 11}, {6, 18, 10}, {6, 8, 2},  {5, 20, 2},  {4, 10, 2}, {6, 81, 1},
    };
    // Only the very first pick goes untested. Later in the list it could overwrite a stage just
    // given and leave that stage a club short.
    bool first = true;
    for (const Line& l : kLines) {
        // The untested pick skips the count of free clubs, so an empty league must be stopped
        // here, before Random(0) and a record that does not exist.
        if (league(leagues, l.league).size() == 0)
            throw IoError(fs::path(std::to_string(l.league) + "liga.sav"), "liga nemá žádný klub");
        markEntries(leagues, l.league, l.count, l.stage, !first, rnd);
        first = false;
    }
}

void drawCupFirstRound(Leagues& leagues, std::array<TCupTie, 48>& ties, int lowerLeagueDrawn,
                       RandomSource& rnd) {
    // Makes Random(16) + 1 and Random(lowerLeagueDrawn) + 1 valid record numbers. This check and
    // the next come before the first change, so a refused draw leaves clubs and ties as they were.
    if (league(leagues, 2).size() < 16 || league(leagues, 3).size() < lowerLeagueDrawn)
        throw IoError(fs::path("3liga.sav"), "málo klubů pro los poháru");
    requireClubs(
        leagues, {2, 3}, lowerLeagueDrawn, [](const TClub& c) { return c.cupStage == 1; },
        2 * static_cast<int>(ties.size()), "pohár ČMFS");
    for (TCupTie& tie : ties) {
        for (std::int32_t* side : {&tie.home, &tie.away}) {
            for (;;) {
                const int n = weightedPick(rnd, kCupFirstRoundLeagues);
                const int r = rnd.Random(n == 2 ? 16 : lowerLeagueDrawn) + 1;
                TClub& c = league(leagues, n).club(r);
                if (c.cupStage != 1)
                    continue;
                c.cupStage = 2;
                *side = kDomesticCodes.code(n, r);
                break;
            }
        }
    }
}

void drawUefaQualifying(Leagues& leagues, std::array<TTwoLegTie, 48>& ties, RandomSource& rnd) {
    // 41 ties take 82 clubs at stage 1; the last 7 of the 48 places are left as they are.
    constexpr int kTies = 41;
    requireClubs(
        leagues, {1, 6}, 0, [](const TClub& c) { return c.euroStage == 1; }, 2 * kTies,
        "předkolo poháru UEFA");
    const auto pick = [&rnd] { return weightedPick(rnd, kUefaQualifyingLeagues); };
    for (int i = 0; i < kTies; ++i) {
        // Two statements fix the order of the random picks, home first; as arguments of one call
        // their order would be open.
        const int home = drawEuropeanClub(leagues, pick, 1, 2, rnd);
        const int away = drawEuropeanClub(leagues, pick, 1, 2, rnd);
        setTie(ties[static_cast<std::size_t>(i)], home, away);
    }
}

void drawClFirstQualifying(Leagues& leagues, std::array<TTwoLegTie, 16>& ties, RandomSource& rnd) {
    // 9 ties take 18 clubs, the number that drawForeignEntries puts at stage 10.
    constexpr int kTies = 9;
    requireClubs(
        leagues, {6}, 0, [](const TClub& c) { return c.euroStage == 10; }, 2 * kTies,
        "1. předkolo Ligy mistrů");
    const auto pick = [] { return 6; };
    for (int i = 0; i < kTies; ++i) {
        const int home = drawEuropeanClub(leagues, pick, 10, 11, rnd);
        const int away = drawEuropeanClub(leagues, pick, 10, 11, rnd);
        setTie(ties[static_cast<std::size_t>(i)], home, away);
    }
}

} // namespace dravelin
