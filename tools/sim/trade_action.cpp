/*
 * Applies one transfer action to a saved game: it loads the slot, opens a trade window on its
 * files, hands the window to the caller's action, prints the exchange and confirms the trade. A
 * refusal or a number out of range throws before confirmTrade() is reached.
 */
#include "core/random.h"
#include "session/headless_ui.h"
#include "session/session.h"
#include "sim.h"
#include "transfers/trade.h"

#include <iostream>

namespace dravelin::sim {

void runTradeAction(const Globals& g, int slot,
                    const std::function<TradeOutcome(TradeWindow&)>& action) {
    const ProgramFolder program = programFolder(g);
    HeadlessUi ui;
    // Set before the window exists, so no question can meet another answer.
    ui.answerYes = true;
    const fs::path dir = program.slotDir(slot);
    if (!fs::exists(dir / "main.sav"))
        throw IoError(dir / "main.sav", "hra v této pozici není");
    // The game opens the window on a loaded game: an interrupted day is
    // settled and a damaged slot refused first.
    GameRandom rnd(0);
    Session session(program, rnd, ui);
    session.loadSlot(slot);
    TradeWindow window(session.game().files(), ui);
    window.activate();
    TradeOutcome out;
    try {
        out = action(window);
    } catch (const std::out_of_range& e) {
        throw UsageError(e.what());
    }
    // Printed before the result is tested, so the questions show even when the action is then
    // refused.
    for (std::size_t i = 0; i < ui.questions.size(); ++i)
        std::cout << ui.questionTitles[i] << ": " << ui.questions[i] << " ano\n";
    if (out.result == TradeResult::Refused)
        throw ActionRefused(out.text);
    for (const HeadlessUi::Message& m : ui.messages)
        std::cout << m.title << ": " << m.text << "\n";
    session.confirmTrade(window);
}

} // namespace dravelin::sim
