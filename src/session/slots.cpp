/*
 * Decides which of the saved-game slots hold a game and under what name, by checking the slot list
 * against the slot folders on disk. readSlotList reads the list, tests each folder with
 * holdsWholeGame and returns either the entries as read or a rebuilt list. The caption and name
 * functions then work on that result. withSlotNamed and withoutSlot only transform a copy of the
 * entries, so a change reaches the disk when the caller passes their result to writeSlotList.
 */
#include "session/slots.h"

#include "day/career.h"
#include "records/cp1250.h"
#include "records/slottransaction.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace dravelin {

namespace {

std::array<std::string, kSlots> captionsOf(const std::vector<TSaveSlot>& slots) {
    std::array<std::string, kSlots> captions;
    captions.fill("prázdná pozice");
    // Later entries overwrite earlier ones, and an entry whose slot is outside the array is
    // skipped rather than used as an index.
    for (const TSaveSlot& s : slots)
        if (s.slot < kSlots)
            captions[s.slot] = cp1250ToUtf8(s.gameName.str());
    return captions;
}

// The game files a whole game holds besides main.sav.
bool gameFilesThere(const fs::path& dir) {
    if (!rawfile::exists(dir / kMainHstName))
        return false;
    for (int n = 1; n <= kLeagues; ++n)
        if (!rawfile::exists(clubFile(dir, n)) || !rawfile::exists(playerFile(dir, n)))
            return false;
    return rawfile::exists(dir / fixtureFileName(1)) && rawfile::exists(dir / fixtureFileName(2));
}

// The name of a rebuilt entry: the manager's club, cut to the field.
std::string rebuiltName(const ProgramFolder& program, int slot) {
    Store files(program.slotDir(slot));
    const TGameState s = loadGameState(files);
    // The club is read only after league and index are checked. Any other state gets a numbered
    // name, such as "Hra 3" for slot 3.
    if (s.league >= 1 && s.league <= 2 && s.clubIndex >= 1 &&
        s.clubIndex <= clubCount(files, s.league))
        return readClub(files, s.league, s.clubIndex).name.str();
    return "Hra " + std::to_string(slot);
}

} // namespace

bool slotFolderExists(const ProgramFolder& program, int slot) {
    // With the error_code overload a failed test does not throw and counts as no folder.
    std::error_code ec;
    return fs::is_directory(program.slotDir(slot), ec);
}

bool holdsWholeGame(const ProgramFolder& program, int slot) {
    const fs::path dir = program.slotDir(slot);
    try {
        if (!rawfile::exists(dir / kMainSavName) || !gameFilesThere(dir))
            return false;
        // The name inside main.sav must match the folder: files of slot 3 placed in folder 5 still
        // say "3", so slot 5 does not count as whole.
        return loadGameState(dir / kMainSavName).slotName.str() == std::to_string(slot);
    } catch (const IoError&) {
        return false;
    }
}

// Needs only main.sav to start, not the full set that holdsWholeGame asks for. A game that cannot
// be read counts as not ended.
bool slotCareerEnded(const ProgramFolder& program, int slot) {
    const fs::path dir = program.slotDir(slot);
    try {
        if (!rawfile::exists(dir / kMainSavName))
            return false;
        Store files(dir);
        return careerEnded(files, loadGameState(files));
    } catch (const IoError&) {
        return false;
    }
}

SlotList readSlotList(const ProgramFolder& program, std::optional<int> building) {
    Store saves(program.savesDir());
    return readSlotList(program, saves, building);
}

SlotList readSlotList(const ProgramFolder& program, Store& saves, std::optional<int> building) {
    SlotList list;
    bool usable = true;
    try {
        list.entries = readAllRecords<TSaveSlot>(saves, kSlotsFileName);
    } catch (const IoError&) {
        // A missing list is an error for the caller. Only a file that exists but cannot be read as
        // records is salvaged below.
        if (!saves.exists(kSlotsFileName))
            throw;
        usable = false;
        // The entries that are whole and name a slot keep their names.
        const std::vector<std::uint8_t> bytes = saves.readAll(kSlotsFileName);
        // Steps by whole entries, so a file of two and a half entries yields two and the tail is
        // ignored.
        for (std::size_t at = 0; at + TSaveSlot::kSize <= bytes.size(); at += TSaveSlot::kSize) {
            TSaveSlot s;
            decodeRecord(bytes.data() + at, s);
            if (s.slot < kSlots && detail::textsFit(s))
                list.entries.push_back(s);
        }
    }
    // The slot number is used directly as an index here, which is why the salvage above drops
    // entries with a slot of kSlots or more.
    std::array<bool, kSlots> named{};
    for (const TSaveSlot& s : list.entries)
        named[s.slot] = true;
    std::array<bool, kSlots> whole{};
    bool unnamed = false;
    for (int slot = 0; slot < kSlots; ++slot) {
        whole[static_cast<std::size_t>(slot)] = holdsWholeGame(program, slot);
        // An empty `building` compares unequal to every slot number, so without it no slot is
        // exempt.
        unnamed = unnamed || (whole[static_cast<std::size_t>(slot)] &&
                              !named[static_cast<std::size_t>(slot)] && building != slot);
    }
    // A usable list is returned untouched, even with repeated entries or entries whose folder is
    // gone. Those drop out only in a rebuild.
    if (usable && !unnamed)
        return list;
    SlotList rebuilt;
    rebuilt.rebuilt = true;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!whole[static_cast<std::size_t>(slot)])
            continue;
        TSaveSlot e;
        e.slot = static_cast<std::uint8_t>(slot);
        // Later entries win, as in the menu's captions.
        bool found = false;
        for (const TSaveSlot& s : list.entries)
            if (s.slot == slot) {
                e.gameName = s.gameName;
                found = true;
            }
        if (!found) {
            // A name that cannot be read must not lose the slot, so a failure here falls back to
            // the numbered name.
            try {
                e.gameName.set(rebuiltName(program, slot));
            } catch (const IoError&) {
                e.gameName.set("Hra " + std::to_string(slot));
            }
        }
        rebuilt.entries.push_back(e);
    }
    return rebuilt;
}

void writeSlotList(const ProgramFolder& program, const std::vector<TSaveSlot>& entries) {
    // All entries are encoded into one buffer first, so the file is replaced in a single call.
    std::vector<std::uint8_t> bytes(entries.size() * TSaveSlot::kSize);
    for (std::size_t i = 0; i < entries.size(); ++i)
        encodeRecord(entries[i], bytes.data() + i * TSaveSlot::kSize);
    rawfile::replace(program.slotsFile(), bytes);
}

std::vector<TSaveSlot> withSlotNamed(std::vector<TSaveSlot> entries, int slot,
                                     const std::string& gameName) {
    bool found = false;
    // No break after a match: repeated entries of the slot are all renamed, so whichever one a
    // reader takes gives the same name.
    for (TSaveSlot& s : entries)
        if (s.slot == slot) {
            s.gameName.set(gameName);
            found = true;
        }
    if (!found) {
        TSaveSlot e;
        e.gameName.set(gameName);
        e.slot = static_cast<std::uint8_t>(slot);
        entries.push_back(e);
    }
    return entries;
}

std::vector<TSaveSlot> withoutSlot(std::vector<TSaveSlot> entries, int slot) {
    std::erase_if(entries, [slot](const TSaveSlot& s) { return s.slot == slot; });
    return entries;
}

std::string slotGameName(const SlotList& list, int slot) {
    std::string name;
    for (const TSaveSlot& s : list.entries)
        if (s.slot == slot)
            name = cp1250ToUtf8(s.gameName.str());
    return name;
}

std::array<std::string, kSlots> slotCaptions(const ProgramFolder& program, const SlotList& list) {
    std::array<std::string, kSlots> captions = captionsOf(list.entries);
    std::array<bool, kSlots> listed{};
    for (const TSaveSlot& s : list.entries)
        if (s.slot < kSlots)
            listed[s.slot] = true;
    for (int slot = 0; slot < kSlots; ++slot) {
        auto& c = captions[static_cast<std::size_t>(slot)];
        // A slot without an entry keeps the empty caption even if its folder exists.
        if (!listed[static_cast<std::size_t>(slot)])
            continue;
        if (!slotFolderExists(program, slot))
            c += std::string(" (") + kMissingCaption + ")";
        else if (slotCareerEnded(program, slot))
            c += std::string(" (") + kEndedCaption + ")";
    }
    return captions;
}

std::array<std::string, kSlots> slotCaptions(const ProgramFolder& program) {
    return slotCaptions(program, readSlotList(program));
}

// Reads the list strictly: an unreadable file throws here instead of being rebuilt, and no folder
// is looked at.
std::array<std::string, kSlots> slotCaptions(Store& saves) {
    return captionsOf(readAllRecords<TSaveSlot>(saves, kSlotsFileName));
}

bool tryCreateSlotFolder(const ProgramFolder& program, int slot) {
    // mkdir both tests and creates in one step, so nothing can take the slot between a check and
    // the creation.
    return ::mkdir(program.slotDir(slot).c_str(), 0755) == 0;
}

// rmdir refuses a folder that has anything in it, so files already written there survive. The
// result is ignored.
void removeEmptySlotFolder(const ProgramFolder& program, int slot) {
    ::rmdir(program.slotDir(slot).c_str());
}

} // namespace dravelin
