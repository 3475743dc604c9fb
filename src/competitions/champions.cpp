/*
 * Plays the Champions League days that lie outside the groups. The day handlers take the day's
 * entry from the calendar, pick the current ties out of clTies and hand them to the shared leg and
 * final routines, with rules built here for the loser's stage and the manager's history. A
 * second-leg day ends with the next draw; a knock-out draw goes into the same clTies, so the
 * results must be settled first.
 */
#include "competitions/champions.h"

#include "calendar/calendar.h"
#include "competitions/european.h"
#include "competitions/groups.h"
#include "match/hra.h"
#include "records/cp1250.h"

#include <array>

namespace dravelin {

namespace {

// The days and tie counts have to match the calendar: the 14 ties drawn after day 1 are the 14
// pairings of days 3 and 6.
constexpr std::array<ChampionsRound, 5> kRounds{{
    {0, 1, 11, 14},
    {3, 6, 12, 16},
    {8, 12, 13, 0},
    {57, 62, 16, 2},
    {67, 69, 17, 1}, // the final's single tie, played on day 74
}};

constexpr int kThirdQualifyingStage = 13;

} // namespace

std::span<const ChampionsRound> championsRounds() {
    return kRounds;
}

const ChampionsRound* championsRoundDecidedOn(int day) {
    for (const ChampionsRound& r : kRounds)
        if (r.secondLegDay == day)
            return &r;
    return nullptr;
}

SecondLegRules championsSecondLegRules(int stage) {
    const bool third = stage == kThirdQualifyingStage;
    std::string exit;
    switch (stage) {
    case 11:
        exit = "1.předkolo";
        break;
    case 12:
        exit = "2.předkolo";
        break;
    case 13:
        exit = "3.předkolo";
        break;
    case 16:
        exit = "čtvrtfinále";
        break;
    default:
        exit = "semifinále";
        break;
    }
    SecondLegRules rules;
    rules.kind = Competition::ChampionsLeague;
    // The third qualifying round's losers go on in the UEFA Cup's first round.
    rules.loserStage = third ? 2 : 0;
    // The lambda keeps its own converted copies of the texts, because it is called after this
    // function has returned.
    rules.managerOut = [third, exit = cp(exit), playsOn = cp("hraje se")](THistoryEntry& e) {
        if (third)
            e.uefaResult.set(playsOn);
        e.clResult.set(exit);
    };
    return rules;
}

const FinalRules& championsFinalRules() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const FinalRules rules = [] {
        FinalRules r;
        r.caption = "finále Ligy mistrů";
        r.tie = [](TGameState& s) -> TCupTie& { return s.clTies[0].first; };
        r.kind = Competition::ChampionsLeague;
        r.codes = kEuropeanCodes;
        r.stage = &TClub::euroStage;
        r.loserValue = 0;
        r.winnerValue = 18;
        r.history = &THistoryEntry::clResult;
        r.afterCupFinal = true;
        return r;
    }();
    return rules;
}

void championsFirstLegDay(Game& game, ResultsBoard& board) {
    const CalendarDay& d = dayOf(game);
    // The calendar enters the final as a first-leg day, so it must be caught before the two-leg
    // path.
    if (game.state.day == kChampionsFinalDay) {
        playFinal(game, board, championsFinalRules());
        return;
    }
    playFirstLegs(game, board, roundTies(game.state.clTies, d.pairings, game),
                  Competition::ChampionsLeague, d.caption);
}

void championsSecondLegDay(Game& game, ResultsBoard& board) {
    const CalendarDay& d = dayOf(game);
    const ChampionsRound* round = championsRoundDecidedOn(game.state.day);
    if (round == nullptr)
        return;
    playSecondLegs(game, board, roundTies(game.state.clTies, d.pairings, game), d.caption,
                   championsSecondLegRules(round->stage));
    // No knock-out draw follows here: nextTies is 0 and the groups take over.
    if (round->stage == kThirdQualifyingStage) {
        drawGroupStage(game, 8, kThirdQualifyingStage);
        return;
    }
    EuropeanDraw draw(game, DrawWeights::ChampionsKnockout);
    draw.knockout(roundTies(game.state.clTies, round->nextTies, game), round->stage);
}

} // namespace dravelin
