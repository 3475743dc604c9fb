/*
 * Opens a slot, asks the competition code for the cup screen of its game and prints the caption
 * and the numbered pairings, with names converted from code page 1250 to UTF-8.
 */
#include "competitions/cup.h"
#include "records/cp1250.h"
#include "session/headless_ui.h"
#include "session/session.h"
#include "sim.h"

#include <iostream>

namespace dravelin::sim {

void addCupCommand(CLI::App& app, const Globals& g) {
    auto slot = std::make_shared<int>(0);
    CLI::App* cmd =
        app.add_subcommand("cup", "print the domestic cup round now drawn, as its screen shows it");
    addSlotOption(*cmd, *slot);
    cmd->callback([slot, &g] {
        OpenedSlot opened(g, *slot);
        Session& session = opened.session;
        const CupScreen screen = cupScreen(session.game());
        std::cout << screen.caption << "\n";
        int i = 1;
        for (const BoardPairing& p : screen.pairings) {
            // Numbers below 10 get a leading blank, so that " 9." and "10." end in the same
            // column.
            std::cout << (i < 10 ? " " : "") << i << ". "
                      << pad(cp1250ToUtf8(p.home.name.str()), 31) << "- "
                      << pad(cp1250ToUtf8(p.away.name.str()), 31);
            // A pairing whose goals are not to be shown ends after the away club's name.
            if (p.showGoals)
                std::cout << p.homeGoals << ":" << p.awayGoals;
            std::cout << "\n";
            ++i;
        }
    });
}

} // namespace dravelin::sim
