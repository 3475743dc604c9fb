/*
 * Opens a slot, turns its game into career rows and prints them under a header, one line of ten
 * cells per season. When there are no rows, a single message takes the place of the table.
 */
#include "day/career.h"
#include "session/headless_ui.h"
#include "session/session.h"
#include "sim.h"

#include <iostream>

namespace dravelin::sim {

void addCareerCommand(CLI::App& app, const Globals& g) {
    auto slot = std::make_shared<int>(0);
    CLI::App* cmd = app.add_subcommand(
        "career", "print the manager's finished seasons with their numbers, as the history "
                  "chart draws them");
    addSlotOption(*cmd, *slot);
    cmd->callback([slot, &g] {
        OpenedSlot opened(g, *slot);
        const std::vector<CareerRow> rows = careerRows(opened.session.game());
        if (rows.empty()) {
            std::cout << kNoCareer << "\n";
            return;
        }
        // A width of 0 marks the last column, which is written without padding or a trailing
        // blank; every other cell is padded and followed by one space.
        static constexpr std::size_t kWidths[] = {10, 5, 8, 6, 7, 13, 13, 13, 34, 0};
        const auto line = [](const std::array<std::string, 10>& cells) {
            std::string out;
            for (std::size_t i = 0; i < cells.size(); ++i)
                out += kWidths[i] ? pad(cells[i], kWidths[i]) + " " : cells[i];
            std::cout << out << "\n";
        };
        line(kCareerHeader);
        for (const CareerRow& r : rows) {
            // A season without recorded numbers shows "?" for points, goals, purchase and sale;
            // its league, place and cup results are printed either way. In a recorded season an
            // empty purchase or sale becomes "-", so the two marks keep "nothing there" apart from
            // "not known".
            const auto known = [&](const std::string& text) { return r.recorded ? text : "?"; };
            line({r.season(), std::to_string(r.league) + ".", std::to_string(r.place) + ".",
                  known(std::to_string(r.points)),
                  known(std::to_string(r.goalsFor) + ":" + std::to_string(r.goalsAgainst)),
                  r.cupResult, r.uefaResult, r.clResult,
                  known(r.purchase.empty() ? "-" : r.purchase),
                  known(r.sale.empty() ? "-" : r.sale)});
        }
    });
}

} // namespace dravelin::sim
