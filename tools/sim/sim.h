// dravelin-sim: the game without a display, for the command line. Each player
// action is a subcommand that calls the same core function as its screen.
#pragma once

#include "core/random.h"
#include "match/lineup_editor.h"
#include "records/gamefiles.h"
#include "session/headless_ui.h"
#include "session/session.h"
#include "transfers/trade.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dravelin {
class FinanceDesk;
}

namespace dravelin::sim {

// A command line that names something impossible: printed with the usage,
// exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A player action that the game refused: its own text, exit status 1.
struct ActionRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The manager was dismissed, now or before (a slot whose career is over):
// the game is over. The message goes to standard
// output and the program ends with exit status kDismissedStatus.
struct GameOver : std::runtime_error {
    using std::runtime_error::runtime_error;
};
inline constexpr int kDismissedStatus = 3;

// Options every command shares.
struct Globals {
    std::string root; // the program folder holding data/ and saves/; empty: the game's own
};

// The program folder named by --root, refused when it holds no world or no
// saves; without --root the folders the game itself uses (session/places.h).
// Takes the lock of its saves folder for the rest of the command, as the game
// does: a game or another simulator already working there refuses the
// command (IoError, exit status 1).
ProgramFolder programFolder(const Globals& g);

// A saved game opened as the game opens it (an interrupted day is settled and
// a damaged slot refused first), for commands that look at it or apply one
// action without playing a day: the random source is never drawn from and
// the game's messages are only collected, not printed.
struct OpenedSlot {
    OpenedSlot(const Globals& g, int slot) : program(programFolder(g)), session(program, rnd, ui) {
        session.loadSlot(slot);
    }
    ProgramFolder program;
    GameRandom rnd{0};
    HeadlessUi ui;
    Session session;
};

// The seed given, or one from the clock.
std::uint64_t seedOf(const std::optional<std::uint64_t>& seed);

// Pads a UTF-8 text with spaces to `width` characters.
std::string pad(const std::string& utf8, std::size_t width);

// --slot N, checked to 0..9.
CLI::Option* addSlotOption(CLI::App& cmd, int& slot);

// Runs one action of the transfer window "Obchod" on a saved game: the window
// opens on the slot, every question is answered yes, and "OK" stores the
// window's game state. Prints each question and message; a refusal throws
// ActionRefused, a number outside the files UsageError.
void runTradeAction(const Globals& g, int slot,
                    const std::function<TradeOutcome(TradeWindow&)>& action);
// Prints the figures of the finance screen.
void printFinance(const FinanceDesk& desk);

// The four lines of the line-up editor as the commands name them.
struct LineBoxes {
    const char* heading; // the editor's heading of the line
    const char* option;  // the option of "lineup" that fills its boxes
    const char* prefix;  // the boxes' names: D1, M1, F1
    int first, count;
};
inline constexpr std::array<LineBoxes, 4> kLines{{
    {"Brankář", "--goalkeeper", "B", LineupEditor::kGoalkeeperBox, 1},
    {"Obrana", "--defence", "D", LineupEditor::kFirstDefenceBox, 5},
    {"Záloha", "--midfield", "M", LineupEditor::kFirstMidfieldBox, 5},
    {"Útok", "--attack", "F", LineupEditor::kFirstAttackBox, 3},
}};
// A box's name: B, D1, M3, F2.
std::string boxName(const LineBoxes& line, int k);

// A line-up as a command names it: a formation (its index in the editor's
// list) and, for each line in the order of kLines, the numbers of the players
// for its boxes in order. A line without numbers keeps its boxes.
struct LineupChoice {
    std::optional<int> formation;
    std::array<std::optional<std::vector<int>>, 4> players;
};
// Sets a line-up in the editor as a manager would: the formation, then each
// named line's boxes in order, the rest of the line's boxes emptied.
// `slotOf` gives the squad slot (from 0) of the player a number names, -1
// for none. Returns what the editor cannot be asked, starting with `option`
// (or the line's option of "lineup" when empty): more players than the
// formation shows boxes in a line, or a player that a box does not offer
// (followed by `notOffered`). Whether the editor accepts the line-up is then
// its validate()'s answer.
std::optional<std::string> chooseLineup(LineupEditor& editor, const LineupChoice& choice,
                                        const std::function<int(int number)>& slotOf,
                                        const std::string& option = {},
                                        const std::string& notOffered = {});

// Registration of the subcommands; each sets the callback that runs it.
void addNewCommand(CLI::App& app, const Globals& g);
void addPlayCommand(CLI::App& app, const Globals& g);
void addTableCommand(CLI::App& app, const Globals& g);
void addCupCommand(CLI::App& app, const Globals& g);
void addEuropeCommand(CLI::App& app, const Globals& g);
void addBuyCommand(CLI::App& app, const Globals& g);
void addSellCommand(CLI::App& app, const Globals& g);
void addSwapCommand(CLI::App& app, const Globals& g);
void addScoutCommand(CLI::App& app, const Globals& g);
void addMarketCommand(CLI::App& app, const Globals& g);
void addFinanceCommand(CLI::App& app, const Globals& g);
void addStadiumCommand(CLI::App& app, const Globals& g);
void addNewStadiumCommand(CLI::App& app, const Globals& g);
void addSquadCommand(CLI::App& app, const Globals& g);
void addHistoryCommand(CLI::App& app, const Globals& g);
void addCareerCommand(CLI::App& app, const Globals& g);
void addLineupCommand(CLI::App& app, const Globals& g);
// seasons, season, results, matches and records: the chronicle.
void addChronicleCommands(CLI::App& app, const Globals& g);
// player: a player's career in the chronicle.
void addPlayerCommand(CLI::App& app, const Globals& g);
void addFindCommand(CLI::App& app, const Globals& g);
void addShortlistCommand(CLI::App& app, const Globals& g);
void addReportsCommand(CLI::App& app, const Globals& g);
void addCompareCommand(CLI::App& app, const Globals& g);
void addHallOfFameCommand(CLI::App& app, const Globals& g);
void addCopyCommand(CLI::App& app, const Globals& g);
void addBackupsCommand(CLI::App& app, const Globals& g);
void addRestoreCommand(CLI::App& app, const Globals& g);

} // namespace dravelin::sim
