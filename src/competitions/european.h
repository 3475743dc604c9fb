// Folder competitions/, above calendar/ and beside transfers/ and finance/:
// the domestic cup, the two European competitions and the finals.
//
// What the two European competitions share: club codes, the decision of a
// two-leg tie, the European draw with its three weight tables, and the first
// and second legs of a knock-out round on the results board.
#pragma once

#include "calendar/board.h"
#include "core/game.h"
#include "match/hra.h"
#include "records/clubcode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace dravelin {

// The club of a European code read from the game state. A code that names no
// league 1..6 or no record is refused: nothing in a save file is used
// unchecked.
ClubRef euroClub(const Game& game, std::int32_t code);
TClub readEuroClub(const Game& game, std::int32_t code);
void writeEuroClub(const Game& game, std::int32_t code, const TClub& club);

// Decides a two-leg tie. X is the second leg's home club, Y its away club
// (at home in the first leg). The aggregate decides, then away goals, then
// Random(10) + 1: below 6 Y goes through, otherwise X, and the winner's
// second-leg goals grow by the deciding goal. Returns true when X goes through.
bool secondLegHomeGoesThrough(TTwoLegTie& tie, RandomSource& rnd);
// How secondLegHomeGoesThrough will decide the tie (TieHow, records/chronicle.h).
std::uint8_t secondLegDecision(const TTwoLegTie& tie);
// True when both legs left the tie level, away goals too, for that draw.
bool drawDecides(const TTwoLegTie& tie);

// The weight tables of the European draw: which league file x chooses.
enum class DrawWeights {
    UefaCup,           // x = Random(19) + 1
    ChampionsKnockout, // x = Random(18) + 1
    ChampionsGroups,   // x = Random(16) + 1; also the second group stage and the quarter-finals
};
int drawFile(DrawWeights weights, RandomSource& rnd);

// Draws clubs of one stage out of the six league files. The files are read
// once when the draw starts; every drawn club is written straight back.
class EuropeanDraw {
public:
    // A draw that has not found its club after this many attempts gives up:
    // the stages of the files cannot hold the clubs the round needs.
    static constexpr int kMaxAttempts = 1'000'000;

    EuropeanDraw(Game& game, DrawWeights weights);
    // One club of `stage`: raised to stage + 1 and written; returns its code.
    std::int32_t club(int stage);
    // A knock-out round: for each tie the first club drawn is at home in the
    // first leg, the second club drawn at home in the second leg.
    void knockout(std::span<TTwoLegTie> ties, int stage);

private:
    Game& game_;
    DrawWeights weights_;
    std::array<std::vector<TClub>, kLeagues> files_;
    std::array<bool, kLeagues> loaded_{};
};

// The last season of main.hst, changed by `edit` and written back.
void editSeasonHistory(const Game& game, const std::function<void(THistoryEntry&)>& edit);

// First legs of a knock-out round: every match played in array order, then the
// results on the board with the manager's club in red. Nothing is decided.
void playFirstLegs(Game& game, ResultsBoard& board, std::span<TTwoLegTie> ties, Competition kind,
                   const std::string& title);

// Second legs of a knock-out round: every match played in array order, then
// each tie decided completely (the loser's stage, the manager's exit through
// `managerOut`, the board row with the club that goes through in green) before
// the next.
struct SecondLegRules {
    Competition kind = Competition::UefaCup;
    std::uint8_t loserStage = 0;
    std::function<void(THistoryEntry&)> managerOut;
};
void playSecondLegs(Game& game, ResultsBoard& board, std::span<TTwoLegTie> ties,
                    const std::string& title, const SecondLegRules& rules);

// The ties of a round day: the first n of `all`, n from the calendar.
std::span<TTwoLegTie> roundTies(std::span<TTwoLegTie> all, int n, const Game& game);

} // namespace dravelin
