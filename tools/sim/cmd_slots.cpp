// The commands of the saved-games menu beyond new and load: the hall of
// fame, copies of a game, and a slot's backups.
#include "records/cp1250.h"
#include "session/halloffame.h"
#include "session/slotcopy.h"
#include "session/slots.h"
#include "sim.h"

#include <algorithm>
#include <iostream>

namespace dravelin::sim {

// Only the callback reads `g`. It runs inside main's app.parse(), once --root has been stored, so
// nothing here may look at the folder while the command is being registered.
void addHallOfFameCommand(CLI::App& app, const Globals& g) {
    CLI::App* cmd = app.add_subcommand(
        "hall-of-fame", "print the hall of fame \"Síň slávy\": every finished career, ranked");
    cmd->callback([&g] {
        const ProgramFolder program = programFolder(g);
        // Settling comes before the read, so the ranking is built from the file as it stands
        // afterwards.
        settleHallOfFame(program, std::nullopt);
        const std::vector<FameRow> rows = fameRows(rankedHallOfFame(hallOfFameFile(program)));
        if (rows.empty()) {
            std::cout << kNoFame << "\n";
            return;
        }
        // One width for each column. The 0 marks the last column, which is printed without padding
        // and so leaves no spaces at the end of the line.
        static constexpr std::size_t kWidths[8] = {7, 20, 16, 20, 18, 40, 20, 0};
        // Generic, so that the heading and the rows share one layout. Both must offer eight cells.
        // pad() never cuts, so a cell longer than its width pushes the rest of its line to the
        // right.
        const auto line = [](const auto& cells) {
            std::string out;
            for (std::size_t i = 0; i < 8; ++i)
                out += kWidths[i] ? pad(cells[i], kWidths[i]) + " " : std::string(cells[i]);
            std::cout << out << "\n";
        };
        line(kFameHeader);
        for (const FameRow& r : rows)
            line(std::array<std::string, 8>{r.rank, r.manager, r.game, r.clubs, r.seasons, r.titles,
                                            r.best, r.how});
    });
}

void addCopyCommand(CLI::App& app, const Globals& g) {
    // The options write into these numbers during the parse, after this function has returned. The
    // callback's copies of the pointers keep them alive until then.
    auto from = std::make_shared<int>(0);
    auto to = std::make_shared<int>(0);
    CLI::App* cmd = app.add_subcommand(
        "copy", "\"Zkopírovat hru\": copy the game of a slot into a free slot, as one unit");
    addSlotOption(*cmd, *from);
    cmd->add_option("--to", *to, "the free slot 0..9 of the copy")
        ->required()
        ->check(CLI::Range(0, 9));
    cmd->callback([from, to, &g] {
        const ProgramFolder program = programFolder(g);
        // A slot is free only when it has neither a folder nor a name in the slot list; either one
        // alone refuses the copy. This also refuses copying a game onto its own slot: --slot 2
        // --to 2 finds slot 2 taken.
        if (slotFolderExists(program, *to) || !slotGameName(readSlotList(program), *to).empty())
            throw ActionRefused(kTargetNotFree);
        copyGame(program, *from, *to, false);
        // The list is read again, so the name printed is the one stored after the copy.
        std::cout << "slot " << *from << " copied to slot " << *to << " ("
                  << slotGameName(readSlotList(program), *to) << ")\n";
    });
}

void addBackupsCommand(CLI::App& app, const Globals& g) {
    auto slot = std::make_shared<int>(0);
    CLI::App* cmd = app.add_subcommand(
        "backups", "list the backups of a slot: the starts of its last seasons, newest first");
    addSlotOption(*cmd, *slot);
    cmd->callback([slot, &g] {
        const ProgramFolder program = programFolder(g);
        const std::vector<int> years = slotBackups(program, *slot);
        // Having no backup is an answer and not an error: the loop below prints nothing and the
        // exit status stays 0.
        if (years.empty())
            std::cout << "slot " << *slot << " has no backup\n";
        for (const int year : years)
            std::cout << year << "  " << backupGameName(year) << "\n";
    });
}

void addRestoreCommand(CLI::App& app, const Globals& g) {
    auto slot = std::make_shared<int>(0);
    auto year = std::make_shared<int>(0);
    auto to = std::make_shared<int>(0);
    CLI::App* cmd = app.add_subcommand(
        "restore", "restore a backup of a slot into a free slot, as a new game named after its "
                   "season");
    addSlotOption(*cmd, *slot);
    cmd->add_option("--backup", *year, "the backup: the year its season began, as backups prints")
        ->required();
    cmd->add_option("--to", *to, "the free slot 0..9 of the restored game")
        ->required()
        ->check(CLI::Range(0, 9));
    cmd->callback([slot, year, to, &g] {
        const ProgramFolder program = programFolder(g);
        const std::vector<int> years = slotBackups(program, *slot);
        // The year has no range check of its own, so it must be one that slotBackups() returned.
        // An unknown year ends with status 2, before the target slot is looked at.
        if (std::find(years.begin(), years.end(), *year) == years.end())
            throw UsageError("slot " + std::to_string(*slot) + " has no backup " +
                             std::to_string(*year) + " (backups lists them)");
        // The same test as in the copy command. It comes before restoreBackup(), so a taken slot
        // ends the command with status 1 and nothing restored.
        if (slotFolderExists(program, *to) || !slotGameName(readSlotList(program), *to).empty())
            throw ActionRefused(kTargetNotFree);
        restoreBackup(program, *slot, *year, *to);
        std::cout << "backup " << *year << " of slot " << *slot << " restored to slot " << *to
                  << " (" << backupGameName(*year) << ")\n";
    });
}

} // namespace dravelin::sim
