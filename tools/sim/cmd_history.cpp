/*
 * Prints a header and one line per season of an opened slot's game, both through the same
 * seven-column formatter.
 */
#include "day/history.h"
#include "session/headless_ui.h"
#include "session/session.h"
#include "sim.h"

#include <iostream>

namespace dravelin::sim {

void addHistoryCommand(CLI::App& app, const Globals& g) {
    auto slot = std::make_shared<int>(0);
    CLI::App* cmd = app.add_subcommand("history", "print the manager's seasons as \"Historie\"");
    addSlotOption(*cmd, *slot);
    cmd->callback([slot, &g] {
        OpenedSlot opened(g, *slot);
        Session& session = opened.session;
        // Column widths after the view's proportions, in characters.
        static constexpr std::size_t kWidths[7] = {10, 5, 10, 13, 13, 13, 0};
        // Generic, so that the header and a row's cells share one layout even if their types
        // differ; both need at least seven cells that convert to a string. The column of width 0
        // is the last and is not padded.
        const auto line = [](const auto& cells) {
            std::string out;
            for (std::size_t i = 0; i < 7; ++i)
                out += kWidths[i] ? pad(cells[i], kWidths[i]) + " " : std::string(cells[i]);
            std::cout << out << "\n";
        };
        line(HistoryRow::kHeader);
        for (const HistoryRow& row : historyRows(session.game()))
            line(row.cells);
    });
}

} // namespace dravelin::sim
