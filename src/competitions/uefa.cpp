/*
 * Plays the UEFA Cup over game.state.uefaTies. A first-leg day only plays; a second-leg day
 * settles the ties and then draws the next round into the same list, so the order of the two must
 * stay. kRounds links a second-leg day to the stage of its clubs and the size of the next draw,
 * and the final is played in the first leg of the first tie.
 */
#include "competitions/uefa.h"

#include "calendar/calendar.h"
#include "competitions/european.h"
#include "match/hra.h"
#include "records/cp1250.h"

#include <array>

namespace dravelin {

namespace {

constexpr std::array<UefaRound, 7> kRounds{{
    {9, 13, 2, 48},
    {18, 23, 3, 24},
    {29, 34, 4, 16},
    {38, 41, 5, 8},
    {44, 47, 6, 4},
    {51, 54, 7, 2},
    {58, 63, 8, 1}, // the final's single tie, played on day 71
}};

} // namespace

std::span<const UefaRound> uefaRounds() {
    return kRounds;
}

const UefaRound* uefaRoundDecidedOn(int day) {
    for (const UefaRound& r : kRounds)
        if (r.secondLegDay == day)
            return &r;
    return nullptr;
}

// Stages 3 to 6 give "1.kolo" to "4.kolo" by taking off 2; stage 8 falls to the last branch.
SecondLegRules uefaSecondLegRules(int stage) {
    std::string exit;
    if (stage == 2)
        exit = "předkolo";
    else if (stage >= 3 && stage <= 6)
        exit = std::to_string(stage - 2) + ".kolo";
    else if (stage == 7)
        exit = "čtvrtfinále";
    else
        exit = "semifinále";
    SecondLegRules rules;
    rules.kind = Competition::UefaCup;
    rules.loserStage = 0;
    // The text is captured by value, as the rules are used after this function has returned.
    rules.managerOut = [exit = cp(exit)](THistoryEntry& e) { e.uefaResult.set(exit); };
    return rules;
}

const FinalRules& uefaFinalRules() {
    static const FinalRules rules = [] {
        FinalRules r;
        r.caption = "finále poháru UEFA";
        r.tie = [](TGameState& s) -> TCupTie& { return s.uefaTies[0].first; };
        r.kind = Competition::UefaCup;
        r.codes = kEuropeanCodes;
        r.stage = &TClub::euroStage;
        r.loserValue = 0;
        r.winnerValue = 9;
        r.history = &THistoryEntry::uefaResult;
        return r;
    }();
    return rules;
}

void uefaFirstLegDay(Game& game, ResultsBoard& board) {
    const CalendarDay& d = dayOf(game);
    if (game.state.day == kUefaFinalDay) {
        playFinal(game, board, uefaFinalRules());
        return;
    }
    playFirstLegs(game, board, roundTies(game.state.uefaTies, d.pairings, game),
                  Competition::UefaCup, d.caption);
}

void uefaSecondLegDay(Game& game, ResultsBoard& board) {
    const CalendarDay& d = dayOf(game);
    const UefaRound* round = uefaRoundDecidedOn(game.state.day);
    if (round == nullptr)
        return;
    playSecondLegs(game, board, roundTies(game.state.uefaTies, d.pairings, game), d.caption,
                   uefaSecondLegRules(round->stage));
    EuropeanDraw draw(game, DrawWeights::UefaCup);
    // Losers have stage 0 by now, so a search by the round's stage finds the clubs still in. The
    // size is that of the new round: day 23 settles 48 ties and draws 24.
    draw.knockout(roundTies(game.state.uefaTies, round->nextTies, game), round->stage);
}

} // namespace dravelin
