/*
 * Registers the market command, which opens a slot and prints a heading and then a numbered line
 * for each row that marketRows makes from the files and the game state, without changing either.
 */
#include "session/headless_ui.h"
#include "session/session.h"
#include "sim.h"
#include "transfers/market.h"

#include <iostream>

namespace dravelin::sim {

void addMarketCommand(CLI::App& app, const Globals& g) {
    auto slot = std::make_shared<int>(0);
    CLI::App* cmd = app.add_subcommand("market", "list the players on the market (\"Trh hráčů\")");
    addSlotOption(*cmd, *slot);
    cmd->callback([slot, &g] {
        OpenedSlot opened(g, *slot);
        Session& session = opened.session;
        const Game& game = session.game();
        // These widths repeat those of the rows below, and the two have to be changed together.
        // The empty first cell stands over the row numbers.
        std::cout << pad("", 4) << pad("Pozice", 10) << pad("Jméno", 16) << pad("Příjmení", 16)
                  << pad("Věk", 5) << pad("Nár.", 5) << pad("Fyzička", 9) << pad("Technika", 10)
                  << "Klub\n";
        // Raised before it is printed, so the rows count from 1.
        int m = 0;
        for (const MarketRow& r : marketRows(game.files(), game.state))
            std::cout << pad(std::to_string(++m) + ".", 4) << pad(r.position, 10)
                      << pad(r.firstName, 16) << pad(r.surname, 16) << pad(r.age, 5)
                      << pad(r.nationality, 5) << pad(r.fitness, 9) << pad(r.technique, 10)
                      << r.club << "\n";
    });
}

} // namespace dravelin::sim
