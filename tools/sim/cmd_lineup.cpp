#include "day/next_match.h"
#include "match/lineup_editor.h"
#include "session/session.h"
#include "sim.h"

#include <algorithm>
#include <array>
#include <iostream>

namespace dravelin::sim {

namespace {

struct LineBoxes {
    const char* heading; // the editor's heading of the line
    const char* option;  // the option that fills its boxes
    const char* prefix;  // the boxes' names: D1, M1, F1
    int first, count;
};

constexpr std::array<LineBoxes, 4> kLines{{
    {"Brankář", "--goalkeeper", "B", LineupEditor::kGoalkeeperBox, 1},
    {"Obrana", "--defence", "D", LineupEditor::kFirstDefenceBox, 5},
    {"Záloha", "--midfield", "M", LineupEditor::kFirstMidfieldBox, 5},
    {"Útok", "--attack", "F", LineupEditor::kFirstAttackBox, 3},
}};

std::string boxName(const LineBoxes& line, int k) {
    return line.count == 1 ? line.prefix : line.prefix + std::to_string(k + 1);
}

// The formation, the shown boxes with their players and the players each
// line's boxes offer, with the squad slot numbers (from 1) that name them.
void printLineup(const LineupEditor& e) {
    std::cout << "Rozestavení: " << e.formationText() << "\n";
    for (const LineBoxes& line : kLines) {
        for (int k = 0; k < line.count; ++k) {
            const int box = line.first + k;
            if (!e.boxVisible(box))
                continue;
            std::cout << pad(k == 0 ? line.heading : "", 9) << pad(boxName(line, k), 4);
            const int entry = e.choice(box);
            if (entry < 0)
                std::cout << "-\n";
            else
                std::cout << e.slotOfEntry(box, entry) + 1 << ". "
                          << e.entries(box)[static_cast<std::size_t>(entry)] << "\n";
        }
    }
    std::cout << "Na výběr:\n";
    for (const LineBoxes& line : kLines) {
        std::cout << "  " << line.heading << ":";
        const auto& entries = e.entries(line.first);
        for (std::size_t entry = 0; entry < entries.size(); ++entry)
            std::cout << (entry == 0 ? " " : "; ")
                      << e.slotOfEntry(line.first, static_cast<int>(entry)) + 1 << ". "
                      << entries[entry];
        std::cout << "\n";
    }
}

} // namespace

void addLineupCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        std::optional<std::string> formation;
        std::array<std::optional<std::vector<int>>, 4> players;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "lineup",
        "print the manager's formation and line-up, or set them as the line-up editor "
        "\"Sestava\" does and store them as its \"OK\" does. Players are named by their squad "
        "slot, from 1 (the order \"squad\" and this command print); each line's option fills "
        "its boxes in order (D1, D2, ...) and empties the rest of them, a line not named keeps "
        "its boxes. The editor offers the players eligible for today's match when the manager "
        "plays a European match today, otherwise for a domestic one. A line-up the editor "
        "refuses prints its warning and changes nothing (exit status 1)");
    addSlotOption(*cmd, o->slot);
    std::string formations;
    for (const Formation& f : kFormations)
        formations += std::string(formations.empty() ? "" : ", ") + f.text;
    cmd->add_option("--formation", o->formation, "one of " + formations);
    cmd->add_option("--goalkeeper", o->players[0], "the goalkeeper's squad slot");
    cmd->add_option("--defence", o->players[1], "defenders for D1..D5, as 4,7,9,12")
        ->delimiter(',');
    cmd->add_option("--midfield", o->players[2], "midfielders for M1..M5")->delimiter(',');
    cmd->add_option("--attack", o->players[3], "forwards for F1..F3")->delimiter(',');
    cmd->callback([o, &g, formations] {
        OpenedSlot opened(g, o->slot);
        Session& session = opened.session;
        Game& game = session.game();
        LineupEditor editor = managerLineupEditor(game, lineupClassToday(game, game.managerClub()));
        const bool changes =
            o->formation.has_value() || std::any_of(o->players.begin(), o->players.end(),
                                                    [](const auto& p) { return p.has_value(); });
        if (!changes) {
            printLineup(editor);
            return;
        }
        if (o->formation) {
            const int index = formationIndex(*o->formation);
            if (index < 0)
                throw UsageError("--formation: \"" + *o->formation + "\" is not one of " +
                                 formations);
            editor.setFormation(index);
        }
        for (std::size_t l = 0; l < kLines.size(); ++l) {
            if (!o->players[l])
                continue;
            const LineBoxes& line = kLines[l];
            const std::vector<int>& chosen = *o->players[l];
            int shown = 0;
            while (shown < line.count && editor.boxVisible(line.first + shown))
                ++shown;
            if (static_cast<int>(chosen.size()) > shown)
                throw UsageError(std::string(line.option) + ": " + editor.formationText() +
                                 " has " + std::to_string(shown) + " boxes in this line");
            for (int k = 0; k < line.count; ++k) {
                const int box = line.first + k;
                if (k >= static_cast<int>(chosen.size())) {
                    editor.choose(box, -1);
                    continue;
                }
                const int player = chosen[static_cast<std::size_t>(k)];
                const int entry = editor.entryOfSlot(box, player - 1);
                if (entry < 0)
                    throw UsageError(std::string(line.option) + ": the editor offers no player " +
                                     std::to_string(player) + " in " + boxName(line, k) +
                                     " (see \"Na výběr\" of lineup without changes)");
                editor.choose(box, entry);
            }
        }
        // "OK": a refused line-up keeps the editor open, and nothing is stored.
        if (const auto problem = editor.validate())
            throw ActionRefused(*problem);
        session.asOneUnit([&] { storeManagerLineup(game, editor); });
        session.reloadClub();
        printLineup(managerLineupEditor(game, lineupClassToday(game, game.managerClub())));
    });
}

} // namespace dravelin::sim
