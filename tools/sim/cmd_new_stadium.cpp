/*
 * Sells the stadium of an opened slot's club and builds a new one through a FinanceDesk, then
 * closes the desk and prints the resulting finance figures. The sale must come before the closing,
 * and both write through the session.
 */
#include "finance/finance.h"
#include "session/headless_ui.h"
#include "session/session.h"
#include "sim.h"

#include <iostream>

namespace dravelin::sim {

void addNewStadiumCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        std::string name;
        int thousands = 1;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd =
        app.add_subcommand("new-stadium", "sell the stadium and build a new one (the question "
                                          "before the sale is answered yes)");
    addSlotOption(*cmd, o->slot);
    cmd->add_option("--name", o->name, "name of the new stadium (cut to 15 characters)")
        ->required();
    cmd->add_option("--thousands", o->thousands, "its largest capacity in thousands of places")
        ->required();
    cmd->callback([o, &g] {
        OpenedSlot opened(g, o->slot);
        Session& session = opened.session;
        FinanceDesk desk(session.game());
        // Lets the desk run its writes inside session.asOneUnit without knowing the session; the
        // sale and the closing each receive it.
        const auto unit = [&](const std::function<void()>& writes) { session.asOneUnit(writes); };
        // The question is printed with its answer for the record; no input is awaited.
        std::cout << desk.saleQuestion() << " Ano.\n";
        try {
            desk.sellAndBuild(o->name, o->thousands, unit);
        } catch (const std::invalid_argument& e) {
            // Values the desk rejects become a usage error, and neither the closing nor the
            // printout is reached.
            throw UsageError(e.what());
        }
        // Back on the finance screen, which applies its inputs on closing.
        desk.close(unit);
        // A new desk, so that the figures come from the game after the closing and not from the
        // old desk's inputs.
        printFinance(FinanceDesk(session.game()));
    });
}

} // namespace dravelin::sim
