/*
 * Turns stored European club codes into records of the league files, decides two-leg ties, draws
 * clubs for a round and plays its two legs. A draw raises the stage of the clubs it picks and puts
 * their codes into the ties; the leg functions then fill in the goals and look the clubs up again
 * by code. The ties belong to the caller and are changed in place, while club records go through
 * the league files. Second legs need the goals of the first legs in the same ties, because the
 * decision reads all four numbers.
 */
#include "competitions/european.h"

#include "core/weighted.h"
#include "match/hra.h"
#include "records/chronicle.h"
#include "records/clubcode.h"
#include "records/cp1250.h"

namespace dravelin {

ClubRef euroClub(const Game& game, std::int32_t code) {
    const std::optional<ClubRef> c = kEuropeanCodes.club(code, kLeagues);
    if (!c)
        throw IoError(game.folder.mainSav(),
                      "neplatný kód evropského klubu " + std::to_string(code));
    return *c;
}

TClub readEuroClub(const Game& game, std::int32_t code) {
    const ClubRef c = euroClub(game, code);
    return readClub(game.files(), c.league, c.record);
}

void writeEuroClub(const Game& game, std::int32_t code, const TClub& club) {
    const ClubRef c = euroClub(game, code);
    writeClub(game.files(), c.league, c.record, club);
}

// Must run before secondLegHomeGoesThrough: the goal added there after lots makes the aggregate
// uneven, and this would then answer kTieAggregate.
std::uint8_t secondLegDecision(const TTwoLegTie& tie) {
    const int h1 = tie.first.homeGoals, a1 = tie.first.awayGoals;
    const int h2 = tie.second.homeGoals, a2 = tie.second.awayGoals;
    if (a1 + h2 != h1 + a2)
        return kTieAggregate;
    return a1 != a2 ? kTieAwayGoals : kTieLots;
}

bool drawDecides(const TTwoLegTie& tie) {
    return secondLegDecision(tie) == kTieLots;
}

// Away goals are a1 for X, scored in the first leg, and a2 for Y. With legs of 2:1 and 1:0, X has
// 1 + 1 = 2 and Y has 2 + 0 = 2; a1 = 1 beats a2 = 0, so X goes through without a random number
// being taken.
bool secondLegHomeGoesThrough(TTwoLegTie& tie, RandomSource& rnd) {
    const int h1 = tie.first.homeGoals, a1 = tie.first.awayGoals;
    const int h2 = tie.second.homeGoals, a2 = tie.second.awayGoals;
    const int x = a1 + h2, y = h1 + a2;
    if (x != y)
        return x > y;
    if (a1 != a2)
        return a1 > a2;
    // r runs from 1 to 10, so 1 to 5 choose Y and 6 to 10 choose X, an even chance. The extra goal
    // leaves the stored score agreeing with the outcome.
    const int r = rnd.Random(10) + 1;
    if (r < 6) {
        ++tie.second.awayGoals;
        return false;
    }
    ++tie.second.homeGoals;
    return true;
}

namespace {

// Each pair holds the highest x of its range and the league file chosen. In the first table x = 5
// or 6 gives file 1, x = 7 file 2 and x = 10 to 19 file 6.
constexpr Weight kUefaCupFiles[] = {{2, 4}, {4, 5}, {6, 1}, {7, 2}, {9, 3}, {19, 6}};
constexpr Weight kChampionsKnockoutFiles[] = {{2, 4}, {4, 5}, {6, 1}, {18, 6}};
constexpr Weight kChampionsGroupFiles[] = {{2, 4}, {4, 5}, {6, 1}, {16, 6}};

} // namespace

int drawFile(DrawWeights weights, RandomSource& rnd) {
    switch (weights) {
    case DrawWeights::UefaCup:
        return weightedPick(rnd, kUefaCupFiles);
    case DrawWeights::ChampionsKnockout:
        return weightedPick(rnd, kChampionsKnockoutFiles);
    case DrawWeights::ChampionsGroups:
        return weightedPick(rnd, kChampionsGroupFiles);
    }
    // Reached only by a value that is none of the enumerators.
    return 6;
}

EuropeanDraw::EuropeanDraw(Game& game, DrawWeights weights) : game_(game), weights_(weights) {}

// Picks a file by weight and a record evenly within it, and starts over with a new file whenever
// the club is not in `stage`. Such misses use up attempts, so a stage with few clubs left takes
// longer to draw from.
std::int32_t EuropeanDraw::club(int stage) {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const int f = drawFile(weights_, game_.rnd);
        const std::size_t fi = static_cast<std::size_t>(f - 1);
        // A file is read when it is first picked and then kept for the life of the object. Records
        // changed elsewhere meanwhile are not seen here, and writing a drawn club would put the
        // older copy back.
        if (!loaded_[fi]) {
            files_[fi] = readAllRecords<TClub>(game_.files(), clubFileName(f));
            loaded_[fi] = true;
        }
        std::vector<TClub>& clubs = files_[fi];
        const int m = game_.rnd.Random(static_cast<int>(clubs.size())) + 1;
        if (clubs.empty())
            continue;
        TClub& c = clubs[static_cast<std::size_t>(m - 1)];
        if (c.euroStage != stage)
            continue;
        // c refers to the kept copy, so the raised stage stops this club from being drawn twice;
        // the write below brings the file into step.
        c.euroStage = static_cast<std::uint8_t>(stage + 1);
        writeClub(game_.files(), f, m, c);
        return kEuropeanCodes.code(f, m);
    }
    throw IoError(game_.folder.dir(), "losování evropských pohárů nenašlo po " +
                                          std::to_string(kMaxAttempts) +
                                          " pokusech žádný klub ve fázi " + std::to_string(stage));
}

// Takes two clubs per tie, so n ties need 2n clubs in `stage`. Only the codes are set; goals
// already in the ties stay as they are.
void EuropeanDraw::knockout(std::span<TTwoLegTie> ties, int stage) {
    for (TTwoLegTie& tie : ties) {
        const std::int32_t first = club(stage);
        tie.first.home = first;
        tie.second.away = first;
        const std::int32_t second = club(stage);
        tie.first.away = second;
        tie.second.home = second;
    }
}

void editSeasonHistory(const Game& game, const std::function<void(THistoryEntry&)>& edit) {
    THistoryEntry e = readLastHistory(game.files());
    edit(e);
    rewriteLastHistory(game.files(), e);
}

// The result is a view into `all`, so goals written through it land in the caller's ties. n may be
// 0 or the full size.
std::span<TTwoLegTie> roundTies(std::span<TTwoLegTie> all, int n, const Game& game) {
    if (n < 0 || static_cast<std::size_t>(n) > all.size())
        throw IoError(game.folder.mainSav(), "kolo s " + std::to_string(n) + " dvojicemi");
    return all.first(static_cast<std::size_t>(n));
}

void playFirstLegs(Game& game, ResultsBoard& board, std::span<TTwoLegTie> ties, Competition kind,
                   const std::string& title) {
    board.setTitle(title);
    board.start(static_cast<int>(ties.size()));
    for (TTwoLegTie& t : ties)
        hra(game, kind, t.first.home, t.first.away, t.first.homeGoals, t.first.awayGoals);
    const std::string managerShort = game.managerClub().shortName.str();
    // The 0 in the row marks neither club as going through, unlike the 1 or 2 given after second
    // legs.
    for (const TTwoLegTie& t : ties)
        board.add(game.ui,
                  {readEuroClub(game, t.first.home), readEuroClub(game, t.first.away),
                   t.first.homeGoals, t.first.awayGoals, true, 0},
                  managerShort);
    board.finish(game.ui);
}

void playSecondLegs(Game& game, ResultsBoard& board, std::span<TTwoLegTie> ties,
                    const std::string& title, const SecondLegRules& rules) {
    board.setTitle(title);
    board.start(static_cast<int>(ties.size()));
    for (TTwoLegTie& t : ties)
        hra(game, rules.kind, t.second.home, t.second.away, t.second.homeGoals, t.second.awayGoals);
    const TClub manager = game.managerClub();
    const std::string managerName = manager.name.str();
    const std::string managerShort = manager.shortName.str();
    for (TTwoLegTie& t : ties) {
        TClub x = readEuroClub(game, t.second.home);
        TClub y = readEuroClub(game, t.second.away);
        // Taken while the goals are still those of the match, before a deciding goal can change
        // them.
        const std::uint8_t how = secondLegDecision(t);
        const bool byDraw = how == kTieLots;
        const bool xThrough = secondLegHomeGoesThrough(t, game.rnd);
        game.tellTie(
            t.second.home, t.second.away,
            static_cast<std::uint8_t>(how | (xThrough ? kTieHomeThrough : kTieAwayThrough)));
        // Only the loser's stage changes; the winner is written back with the stage it had.
        TClub& loser = xThrough ? y : x;
        loser.euroStage = rules.loserStage;
        writeEuroClub(game, t.second.home, x);
        writeEuroClub(game, t.second.away, y);
        if (loser.name.str() == managerName && rules.managerOut)
            editSeasonHistory(game, rules.managerOut);
        board.add(game.ui,
                  {x, y, t.second.homeGoals, t.second.awayGoals, true, xThrough ? 1 : 2, byDraw},
                  managerShort);
    }
    board.finish(game.ui);
}

} // namespace dravelin
