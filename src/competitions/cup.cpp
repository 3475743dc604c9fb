/*
 * Runs the six domestic cup rounds that lead to the final. A club's cupStage carries its progress:
 * the clubs of a round share one stage, losers drop to 0, and being drawn lifts a club to the next
 * stage. playCupRound checks the saved ties, plays them, records the losers, settles the prize or
 * exit of the manager's club and last of all draws the next round over the old ties. Between two
 * rounds cupTies therefore already holds the coming pairings, which cupScreen shows.
 */
#include "competitions/cup.h"

#include "calendar/calendar.h"
#include "competitions/finals.h"
#include "core/money.h"
#include "core/weighted.h"
#include "match/hra.h"
#include "records/clubcode.h"
#include "records/cp1250.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace dravelin {

namespace {

// The winners of a round and the clubs waiting at its stage together fill the next draw. The first
// round has 48 winners but needs 64 clubs for 32 ties, so 16 more must wait at stage 2. From then
// on the winners alone suffice: 32 of them make 16 ties.
constexpr std::array<CupRound, 6> kRounds{{
    {2, "1.kolo poháru ČMFS", 48, 2, 32, 100'000, "1.kolo"},
    {5, "2.kolo poháru ČMFS", 32, 3, 16, 200'000, "2.kolo"},
    {15, "3.kolo poháru ČMFS", 16, 4, 8, 500'000, "3.kolo"},
    {32, "4.kolo poháru ČMFS", 8, 5, 4, 750'000, "4.kolo"},
    {60, "čtvrtfinále poháru ČMFS", 4, 6, 2, 1'000'000, "čtvrtfinále"},
    {66, "semifinále poháru ČMFS", 2, 7, 1, 3'000'000, "semifinále"},
}};

constexpr int kCupLeagues = 3; // the first, the second and the lower leagues
// The league file of a drawn club: 1 and 2 one in seven each, the lower
// leagues five in seven.
constexpr Weight kDrawLeagues[] = {{1, 1}, {2, 2}, {7, kCupLeagues}};

// The name of the round that the clubs of `stage` play.
std::string roundOfStage(int stage) {
    for (const CupRound& r : kRounds)
        if (r.stage == stage)
            return r.title;
    // Stage 8 comes from the draw after the semi-final, which asks for 7 + 1; the final has no row
    // in kRounds.
    return stage == 8 ? "finále poháru ČMFS" : "pohár ČMFS";
}

using DomesticClubs = std::array<std::vector<TClub>, kCupLeagues>;

DomesticClubs readDomesticClubs(const Game& game) {
    DomesticClubs d;
    for (int N = 1; N <= kCupLeagues; ++N)
        d[static_cast<std::size_t>(N - 1)] = readAllRecords<TClub>(game.files(), clubFileName(N));
    return d;
}

// A club code of the cup ties, refused unless it names a club of the three
// domestic club files.
ClubRef cupClubOf(const Game& game, std::int32_t code, const std::array<int, kCupLeagues>& counts,
                  const std::string& round) {
    const std::optional<ClubRef> c = kDomesticCodes.club(code, counts);
    if (!c)
        throw IoError(game.folder.mainSav(),
                      round + ": neplatný kód klubu " + std::to_string(code) + " v dvojici");
    return *c;
}

// A club code of a tie that checkRound has already held against the clubs.
ClubRef tieClub(const Game& game, std::int32_t code, const std::string& round) {
    // Passes only the number of leagues and no file sizes, because checkRound has already compared
    // the record number with them.
    const std::optional<ClubRef> c = kDomesticCodes.club(code, kCupLeagues);
    if (!c)
        throw IoError(game.folder.mainSav(),
                      round + ": neplatný kód klubu " + std::to_string(code) + " v dvojici");
    return *c;
}

std::array<int, kCupLeagues> countsOf(const DomesticClubs& d) {
    std::array<int, kCupLeagues> n{};
    for (std::size_t i = 0; i < n.size(); ++i)
        n[i] = static_cast<int>(d[i].size());
    return n;
}

// Before anything is played: the round's ties hold distinct clubs of the
// round's stage, and once every tie has lost one club exactly the clubs of the
// next draw remain at that stage. A damaged save is refused here, before the
// day writes anything.
void checkRound(const Game& game, const CupRound& r) {
    const DomesticClubs d = readDomesticClubs(game);
    const auto counts = countsOf(d);
    const std::string stage = " ve stupni " + std::to_string(r.stage);
    std::array<std::vector<bool>, kCupLeagues> inTie;
    for (std::size_t i = 0; i < inTie.size(); ++i)
        inTie[i].assign(d[i].size(), false);
    for (int i = 0; i < r.ties; ++i) {
        const TCupTie& t = game.state.cupTies[static_cast<std::size_t>(i)];
        for (const std::int32_t code : {t.home, t.away}) {
            const ClubRef c = cupClubOf(game, code, counts, r.title);
            const auto L = static_cast<std::size_t>(c.league - 1);
            const auto m = static_cast<std::size_t>(c.record - 1);
            // A club drawn twice would play two ties, and the stage written for one could undo the
            // other.
            if (inTie[L][m])
                throw IoError(game.folder.mainSav(), std::string(r.title) + ": klub " +
                                                         std::to_string(code) +
                                                         " je losován dvakrát");
            if (d[L][m].cupStage != r.stage)
                throw IoError(game.folder.mainSav(), std::string(r.title) + ": klub " +
                                                         std::to_string(code) + " není" + stage);
            inTie[L][m] = true;
        }
    }
    int atStage = 0;
    for (const auto& league : d)
        for (const TClub& c : league)
            atStage += c.cupStage == r.stage;
    // Of the clubs at the stage, r.ties will lose and 2 * r.nextTies must remain. For the first
    // round that is 48 + 64 = 112: 96 in the ties and 16 waiting. With fewer, the draw could not
    // fill its ties; with more, some club would be left undrawn.
    if (atStage != r.ties + 2 * r.nextTies)
        throw IoError(game.folder.mainSav(), std::string(r.title) + ": " + std::to_string(atStage) +
                                                 " klubů" + stage +
                                                 ", los dalšího kola potřebuje " +
                                                 std::to_string(r.ties + 2 * r.nextTies));
}

} // namespace

std::span<const CupRound> cupRounds() {
    return kRounds;
}

// Knows only the six rounds before the final; day 73 gives nullptr, so playCupRound does nothing
// on it.
const CupRound* cupRound(int day) {
    for (const CupRound& r : kRounds)
        if (r.day == day)
            return &r;
    return nullptr;
}

void drawCupRound(Game& game, int stage, int ties) {
    if (ties < 0 || ties > static_cast<int>(game.state.cupTies.size()))
        throw IoError(game.folder.mainSav(), "neplatný počet dvojic " + std::to_string(ties));
    // The draw works on copies in memory. Club files and cupTies are written only once every place
    // is filled, so a draw that fails leaves both as they were.
    DomesticClubs d = readDomesticClubs(game);
    std::array<std::vector<bool>, kCupLeagues> changed;
    for (std::size_t i = 0; i < changed.size(); ++i)
        changed[i].assign(d[i].size(), false);
    // Only the codes are drawn; the goal bytes keep what they held until the
    // ties are played.
    std::vector<TCupTie> drawn(game.state.cupTies.begin(), game.state.cupTies.begin() + ties);
    for (TCupTie& tie : drawn) {
        for (std::int32_t* code : {&tie.home, &tie.away}) {
            // The count starts anew for each place. It ends a search that would go on for ever
            // when no club is left at the stage.
            for (int attempt = 1;; ++attempt) {
                if (attempt > kCupDrawAttempts)
                    throw IoError(game.folder.mainSav(),
                                  "los (" + roundOfStage(stage + 1) + ") nenašel ani po " +
                                      zobraz(kCupDrawAttempts) + " pokusech další klub" +
                                      " ve stupni " + std::to_string(stage) +
                                      "; stupně poháru ČMFS v klubech nesouhlasí");
                const int x = weightedPick(game.rnd, kDrawLeagues);
                auto& league = d[static_cast<std::size_t>(x - 1)];
                const int m = game.rnd.Random(static_cast<int>(league.size())) + 1;
                if (m > static_cast<int>(league.size()))
                    continue; // an empty file has no club to draw
                TClub& c = league[static_cast<std::size_t>(m - 1)];
                if (c.cupStage != stage)
                    continue;
                // Raising the stage in the copy takes the club out of the rest of the draw, so it
                // cannot be drawn twice. After the semi-final, the two finalists go from 7 to 8
                // this way.
                c.cupStage = static_cast<std::uint8_t>(stage + 1);
                changed[static_cast<std::size_t>(x - 1)][static_cast<std::size_t>(m - 1)] = true;
                *code = kDomesticCodes.code(x, m);
                break;
            }
        }
    }
    for (int N = 1; N <= kCupLeagues; ++N)
        for (std::size_t m = 0; m < d[static_cast<std::size_t>(N - 1)].size(); ++m)
            if (changed[static_cast<std::size_t>(N - 1)][m])
                writeClub(game.files(), N, static_cast<int>(m) + 1,
                          d[static_cast<std::size_t>(N - 1)][m]);
    std::copy(drawn.begin(), drawn.end(), game.state.cupTies.begin());
}

void playCupRound(Game& game, ResultsBoard& board) {
    const CupRound* r = cupRound(game.state.day);
    if (r == nullptr)
        return;
    checkRound(game, *r);
    board.setTitle(r->title);
    const int s = r->stage;
    const int L = game.state.league;
    // Copied before the matches: a stage of 0 here means the club was out already, which
    // afterwards could not be told from a fresh defeat.
    const TClub before = game.managerClub();
    const bool wasOut = before.cupStage == 0;
    const std::string managerShort = before.shortName.str();
    const auto ties = std::span(game.state.cupTies).first(static_cast<std::size_t>(r->ties));

    for (TCupTie& t : ties)
        hra(game, Competition::Cup, t.home, t.away, t.homeGoals, t.awayGoals);

    std::vector<BoardPairing> pairings;
    for (TCupTie& t : ties) {
        const ClubRef h = tieClub(game, t.home, r->title);
        const ClubRef a = tieClub(game, t.away, r->title);
        TClub home = readClub(game.files(), h.league, h.record);
        TClub away = readClub(game.files(), a.league, a.record);
        // One of the two must go out, so a level score needs a decision of its own; it is
        // announced through tellTie and marked by byDraw for the board.
        const bool level = t.homeGoals == t.awayGoals;
        const bool byDraw = level;
        const bool homeWon = decideSingleMatch(t, game.rnd);
        if (level)
            game.tellTie(t.home, t.away, lotsDecision(homeWon));
        TClub& loser = homeWon ? away : home;
        // The winner keeps stage s, which is what the next draw looks for.
        loser.cupStage = 0;
        // Both records are written whole, which works only because checkRound has ruled out the
        // same club on both sides.
        writeClub(game.files(), h.league, h.record, home);
        writeClub(game.files(), a.league, a.record, away);
        pairings.push_back({home, away, t.homeGoals, t.awayGoals, true, 0, byDraw});
    }
    board.show(game.ui, pairings, managerShort);

    // A first-league club enters in the second round: day 2 is not its round.
    const bool firstLeagueWaits = s == 2 && L == 1;
    // Taken again after the ties are settled, because its stage decides between prize and exit:
    // still s means through, 0 means beaten.
    TClub club = game.managerClub();
    if (club.cupStage == s && !firstLeagueWaits) {
        moveMoney(managerBook(game), MoneyKind::CupPrize, club.money, r->prize);
        game.ui.message("Za postup do dalšího kola poháru ČMFS získáváš " + zobraz(r->prize) +
                        " Kč!");
        game.ui.showMoney(zobrazKc(club.money));
    } else if (!wasOut && !firstLeagueWaits) {
        // wasOut keeps this from running again in later rounds, where it would overwrite the round
        // already noted as the cup result.
        THistoryEntry entry = readLastHistory(game.files());
        entry.cupResult.set(cp(r->exit));
        rewriteLastHistory(game.files(), entry);
        game.ui.message("Byl jsi vyřazen z poháru ČMFS!");
    }
    // Has to stand before the draw, which reads the clubs afresh and lifts the drawn ones from s
    // to s + 1. Writing this older copy afterwards would put the manager's club back to s.
    writeClub(game.files(), L, game.state.clubIndex, club);
    game.ui.showMoney(zobrazKc(club.money));

    drawCupRound(game, s, r->nextTies);
}

CupScreen cupScreen(const Game& game) {
    // Each round is shown up to its day, then the final.
    const int day = game.state.day;
    const CalendarDay& final = *calendarDay(kCupFinalDay);
    const char* caption = final.caption;
    int ties = final.pairings;
    bool isFinal = true;
    // The first round whose day has not passed is taken: on day 20 that is the fourth round of day
    // 32, with 8 ties. After day 66 none is found and the final's values set above stay.
    for (const CupRound& r : kRounds)
        if (day <= r.day) {
            caption = r.title;
            ties = r.ties;
            isFinal = false;
            break;
        }
    // The file sizes bound the record numbers, so a damaged code ends in an IoError before any
    // club is read for it.
    std::array<int, kCupLeagues> counts{};
    for (int N = 1; N <= kCupLeagues; ++N)
        counts[static_cast<std::size_t>(N - 1)] = clubCount(game.files(), N);
    CupScreen screen;
    screen.caption = caption;
    // Only the final's score is shown, once it has been played.
    const bool goals = isFinal && day > kCupFinalDay;
    for (int i = 0; i < ties; ++i) {
        const TCupTie& t = game.state.cupTies[static_cast<std::size_t>(i)];
        const ClubRef h = cupClubOf(game, t.home, counts, caption);
        const ClubRef a = cupClubOf(game, t.away, counts, caption);
        screen.pairings.push_back({readClub(game.files(), h.league, h.record),
                                   readClub(game.files(), a.league, a.record), t.homeGoals,
                                   t.awayGoals, goals, 0});
    }
    return screen;
}

void showCupScreen(Game& game) {
    const CupScreen screen = cupScreen(game);
    // A board of its own: the day's board keeps its title for the next day.
    ResultsBoard board(game.program);
    board.setTitle(screen.caption);
    board.show(game.ui, screen.pairings, "");
}

} // namespace dravelin
