/*
 * Shows the manager's line-up or changes it through a LineupEditor. Without options the editor is
 * only printed; otherwise chooseLineup puts the formation and players into it, validate() has the
 * last word, and only then is the result stored, the club reloaded and a new editor printed.
 * chooseLineup and boxName are visible outside this code because the play command answers its
 * matches with chooseLineup too. Players are numbered from 1 for the user and by squad slot from 0
 * inside the editor.
 */
#include "day/next_match.h"
#include "match/lineup_editor.h"
#include "session/session.h"
#include "sim.h"

#include <algorithm>
#include <array>
#include <iostream>

namespace dravelin::sim {

namespace {

// The formation, the shown boxes with their players and the players each
// line's boxes offer, with the squad slot numbers (from 1) that name them.
void printLineup(const LineupEditor& e) {
    std::cout << "Rozestavení: " << e.formationText() << "\n";
    for (const LineBoxes& line : kLines) {
        for (int k = 0; k < line.count; ++k) {
            const int box = line.first + k;
            if (!e.boxVisible(box))
                continue;
            // The heading stands only beside the line's first box; the others get blanks of the
            // same width.
            std::cout << pad(k == 0 ? line.heading : "", 9) << pad(boxName(line, k), 4);
            const int entry = e.choice(box);
            // A negative choice means an empty box. Otherwise it is an index into the box's own
            // entries, not a squad slot, so slotOfEntry has to translate it before 1 is added for
            // display.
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
        // The entries of the line's first box stand for the whole line.
        const auto& entries = e.entries(line.first);
        for (std::size_t entry = 0; entry < entries.size(); ++entry)
            std::cout << (entry == 0 ? " " : "; ")
                      << e.slotOfEntry(line.first, static_cast<int>(entry)) + 1 << ". "
                      << entries[entry];
        std::cout << "\n";
    }
}

} // namespace

// A line with a single box uses its prefix alone; the others count from 1, so k = 0 with the
// prefix "D" gives "D1".
std::string boxName(const LineBoxes& line, int k) {
    return line.count == 1 ? line.prefix : line.prefix + std::to_string(k + 1);
}

// Returns nothing on success and otherwise the text of the first problem. The editor may by then
// be partly changed, so a caller must drop it and not store it. slotOf turns a player's number
// into a squad slot from 0; a non-empty option replaces each line's own option name in the
// messages, and notOffered is added to the one about a missing player. A player named twice is not
// looked for here: callers run validate() afterwards.
std::optional<std::string> chooseLineup(LineupEditor& editor, const LineupChoice& choice,
                                        const std::function<int(int number)>& slotOf,
                                        const std::string& option, const std::string& notOffered) {
    // The formation goes first, because the count of visible boxes and the formation text used
    // below have to be those of the new formation.
    if (choice.formation)
        editor.setFormation(*choice.formation);
    for (std::size_t l = 0; l < kLines.size(); ++l) {
        if (!choice.players[l])
            continue;
        const LineBoxes& line = kLines[l];
        const std::string name = option.empty() ? line.option : option;
        const std::vector<int>& chosen = *choice.players[l];
        int shown = 0;
        // Counts the visible boxes from the start of the line up to the first hidden one. With
        // four of five defence boxes shown this gives 4, and a list of five players is refused
        // before the line is touched.
        while (shown < line.count && editor.boxVisible(line.first + shown))
            ++shown;
        if (static_cast<int>(chosen.size()) > shown)
            return name + ": " + editor.formationText() + " has " + std::to_string(shown) +
                   " boxes in the line " + line.heading;
        for (int k = 0; k < line.count; ++k) {
            const int box = line.first + k;
            // Boxes beyond the given players are emptied, hidden ones included, since the loop
            // runs to line.count: 4,7,9 in a line of five boxes fills three and clears the last
            // two.
            if (k >= static_cast<int>(chosen.size())) {
                editor.choose(box, -1);
                continue;
            }
            const int player = chosen[static_cast<std::size_t>(k)];
            const int entry = editor.entryOfSlot(box, slotOf(player));
            if (entry < 0)
                return name + ": the editor offers no player " + std::to_string(player) + " in " +
                       boxName(line, k) + notOffered;
            editor.choose(box, entry);
        }
    }
    return std::nullopt;
}

void addLineupCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        std::optional<std::string> formation;
        // In the order of kLines, which chooseLineup uses to index it. An absent list leaves its
        // line alone, while a present but empty one would clear it.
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
        LineupChoice choice;
        choice.players = o->players;
        if (o->formation) {
            // A negative index means an unknown formation; it is stopped here because chooseLineup
            // hands the value to the editor unchecked.
            choice.formation = formationIndex(*o->formation);
            if (*choice.formation < 0)
                throw UsageError("--formation: \"" + *o->formation + "\" is not one of " +
                                 formations);
        }
        // The numbers count from 1 and the slots from 0, so player 4 is slot 3. The empty option
        // name makes each message name the line's own option.
        if (const auto problem = chooseLineup(
                editor, choice, [](int n) { return n - 1; }, {},
                " (see \"Na výběr\" of lineup without changes)"))
            throw UsageError(*problem);
        // "OK": a refused line-up keeps the editor open, and nothing is stored.
        if (const auto problem = editor.validate())
            throw ActionRefused(*problem);
        session.asOneUnit([&] { storeManagerLineup(game, editor); });
        session.reloadClub();
        // The printed editor is built anew from the game after storing and reloading, so the
        // output shows what was stored and not merely what was chosen.
        printLineup(managerLineupEditor(game, lineupClassToday(game, game.managerClub())));
    });
}

} // namespace dravelin::sim
