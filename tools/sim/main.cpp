// dravelin-sim: the game without a display, for the command line.
// `dravelin-sim --help` and `dravelin-sim COMMAND --help` list the commands
// and their options.
#include "core/allocation.h"
#include "records/ioerror.h"
#include "sim.h"

#include <iostream>

using namespace dravelin;
using namespace dravelin::sim;

int main(int argc, char** argv) {
    // One command opens a slot, plays or changes it and ends: the slot's
    // image, the whole leagues of a season end and a day's journal take
    // about 6 MB of heap, made resident at once.
    keepFreedMemory();
    makeHeapResident(6 * 1024 * 1024);
    CLI::App app{"Dravelin without a display: every player action as a command", "dravelin-sim"};
    Globals g;
    app.add_option("--root", g.root,
                   "program folder holding data/ and saves/ (default: the game's own folders, "
                   "as the game finds them)");
    app.require_subcommand(1);
    addNewCommand(app, g);
    addPlayCommand(app, g);
    addTableCommand(app, g);
    addCupCommand(app, g);
    addEuropeCommand(app, g);
    addBuyCommand(app, g);
    addSellCommand(app, g);
    addSwapCommand(app, g);
    addScoutCommand(app, g);
    addMarketCommand(app, g);
    addFinanceCommand(app, g);
    addStadiumCommand(app, g);
    addNewStadiumCommand(app, g);
    addSquadCommand(app, g);
    addHistoryCommand(app, g);
    addCareerCommand(app, g);
    addLineupCommand(app, g);
    addChronicleCommands(app, g);
    addPlayerCommand(app, g);
    addFindCommand(app, g);
    addShortlistCommand(app, g);
    addReportsCommand(app, g);
    addCompareCommand(app, g);
    addHallOfFameCommand(app, g);
    addCopyCommand(app, g);
    addBackupsCommand(app, g);
    addRestoreCommand(app, g);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "dravelin-sim: " << e.what() << "\n" << app.help();
        return 2;
    } catch (const GameOver& e) {
        std::cout << e.what() << "\n";
        return kDismissedStatus;
    } catch (const UsageError& e) {
        std::cerr << "dravelin-sim: " << e.what() << "\n";
        return 2;
    } catch (const ActionRefused& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const IoError& e) {
        std::cerr << "dravelin-sim: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "dravelin-sim: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
