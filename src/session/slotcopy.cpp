#include "session/slotcopy.h"

#include "records/cp1250.h"
#include "records/slottransaction.h"
#include "session/slots.h"

#include <algorithm>
#include <sys/stat.h>

namespace dravelin {

fs::path backupsDir(const ProgramFolder& program, int slot) {
    return program.savesDir() / "backups" / std::to_string(slot);
}

std::vector<std::string> gameFileNames(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.empty() || name[0] == '.' || e.path().extension() == ".tmp" ||
            e.symlink_status(ec).type() != fs::file_type::regular)
            continue;
        names.push_back(name);
    }
    if (ec)
        throw IoError(dir, "složku nelze přečíst");
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// Writes the files into the empty folder `target` as one unit, main.sav
// naming `slotName`.
void writeCopy(Store& source, const std::vector<std::string>& names, const fs::path& target,
               const std::string& slotName) {
    Store files(target);
    SlotTransaction unit(files);
    for (const std::string& name : names) {
        if (name == kMainSavName) {
            TGameState state = loadGameState(source);
            state.slotName.set(slotName);
            saveGameState(files, state);
        } else {
            files.replace(name, source.readAll(name));
        }
    }
    unit.commit();
}

// Creates the empty folder of a copy; false when something is there.
bool makeEmptyFolder(const fs::path& dir) {
    return ::mkdir(dir.c_str(), 0755) == 0;
}

// Puts a slot that a failed copy was to fill back as free.
void freeAgain(const fs::path& dir) {
    std::error_code ec;
    SlotTransaction::recover(dir);
    fs::remove(dir, ec); // only an empty folder goes
}

void copyInto(const ProgramFolder& program, Store& source, const std::vector<std::string>& names,
              int to, const std::string& gameName) {
    if (!isValidSlotName(std::to_string(to)))
        throw IoError(program.slotDir(0), "neplatná pozice " + std::to_string(to));
    const fs::path target = program.slotDir(to);
    // A listed slot without its folder is not free: its entry would name the copy.
    const SlotList list = readSlotList(program);
    const bool listed = std::any_of(list.entries.begin(), list.entries.end(),
                                    [to](const TSaveSlot& s) { return s.slot == to; });
    if (listed || !makeEmptyFolder(target))
        throw IoError(target, kTargetNotFree);
    try {
        writeCopy(source, names, target, std::to_string(to));
    } catch (...) {
        freeAgain(target);
        throw;
    }
    writeSlotList(program, withSlotNamed(list.entries, to, gameName));
}

} // namespace

void copyGame(const ProgramFolder& program, int from, int to, bool fromHeld) {
    if (from == to)
        throw IoError(program.slotDir(to), kTargetNotFree);
    const fs::path source = program.slotDir(from);
    if (!fromHeld)
        SlotTransaction::recover(source);
    Store files(source);
    checkSlot(files, from);
    const std::string name = slotGameName(readSlotList(program), from);
    copyInto(program, files, gameFileNames(source), to, utf8ToCp1250(name));
}

void backUpSeasonStart(const ProgramFolder& program, Store& files, const TGameState& state) {
    const fs::path dir = backupsDir(program, std::stoi(state.slotName.str()));
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        throw IoError(dir, "složku záloh nelze vytvořit");
    // Named by the year of the season that begins: main.hst's last.
    const fs::path target = dir / std::to_string(readLastHistory(files).year);
    // The slot's files as they are, its main.sav naming the slot already.
    // The folder appears whole or not at all, and the same season backed up
    // again (a season end replayed) replaces it.
    const std::vector<std::string> names = gameFileNames(files.dir());
    std::vector<Store::FileBytes> holders(names.size());
    std::vector<rawfile::FolderFile> folder;
    for (std::size_t i = 0; i < names.size(); ++i)
        folder.push_back({names[i], files.view(names[i], holders[i])});
    rawfile::writeFolder(target, folder);
    const std::vector<int> years = slotBackups(program, std::stoi(state.slotName.str()));
    for (std::size_t i = kBackupsKept; i < years.size(); ++i)
        fs::remove_all(dir / std::to_string(years[i]), ec);
}

std::vector<int> slotBackups(const ProgramFolder& program, int slot) {
    std::vector<int> years;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(backupsDir(program, slot), ec)) {
        const std::string name = e.path().filename().string();
        if (name.empty() || name.size() > 5 ||
            name.find_first_not_of("0123456789") != std::string::npos ||
            e.symlink_status(ec).type() != fs::file_type::directory)
            continue;
        // Only a whole backup counts: its unit renamed it into place.
        if (!rawfile::exists(e.path() / kMainSavName))
            continue;
        years.push_back(std::stoi(name));
    }
    std::sort(years.rbegin(), years.rend());
    return years;
}

std::string backupGameName(int year) {
    const int next = (year + 1) % 100;
    return "Sezóna " + std::to_string(year) + "/" + (next < 10 ? "0" : "") + std::to_string(next);
}

void restoreBackup(const ProgramFolder& program, int slot, int year, int to) {
    const std::vector<int> years = slotBackups(program, slot);
    if (std::find(years.begin(), years.end(), year) == years.end())
        throw IoError(backupsDir(program, slot) / std::to_string(year), "záloha neexistuje");
    const fs::path source = backupsDir(program, slot) / std::to_string(year);
    SlotTransaction::recover(source);
    Store files(source);
    checkSlot(files, slot);
    copyInto(program, files, gameFileNames(source), to, utf8ToCp1250(backupGameName(year)));
}

void removeBackups(const ProgramFolder& program, int slot) {
    std::error_code ec;
    fs::remove_all(backupsDir(program, slot), ec);
}

} // namespace dravelin
