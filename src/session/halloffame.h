// The hall of fame "Síň slávy": one entry per finished career, across every
// game of the player. It lies outside the slots, beside the saves folder
// (halloffame.dat), as fixed-size records (TFameEntry); it is always written
// whole, to a new file that then takes the old one's place. An entry whose
// checksum or values do not fit is left out, and the others still count.
#pragma once

#include "records/gamefiles.h"

#include <optional>
#include <string>
#include <vector>

namespace dravelin {

inline constexpr const char* kHallOfFameFileName = "halloffame.dat";
inline constexpr const char* kHallOfFameTitle = "Síň slávy";

// halloffame.dat beside the program's saves folder.
fs::path hallOfFameFile(const ProgramFolder& program);

// Each function reads and writes halloffame.dat in `home`, a store of the
// folder that holds it, or in the file named by its path (the disk).

// The entries that are whole, in the file's order. A missing file is an
// empty hall of fame; a file that cannot be read throws IoError.
std::vector<TFameEntry> readHallOfFame(Store& home);
std::vector<TFameEntry> readHallOfFame(const fs::path& file);
// Ranked: more titles, then more seasons, then the better best place; equal
// entries keep the file's order.
std::vector<TFameEntry> rankedHallOfFame(Store& home);
std::vector<TFameEntry> rankedHallOfFame(const fs::path& file);

// The entry of the career in a slot's files (the game's name from the slot
// list, UTF-8), or none when no season of it has finished.
std::optional<TFameEntry> fameEntry(Store& files, const std::string& gameName, std::uint8_t how);
// Adds the entry unless an entry of the same career (its key) is there;
// true when it was added. Damaged entries are dropped as the file is written.
bool addToHallOfFame(Store& home, const TFameEntry& entry);
bool addToHallOfFame(const fs::path& file, const TFameEntry& entry);

// Adds the career of every ended slot that the hall of fame lacks (a crash
// between the slot's unit and the hall of fame's write, or an older build).
// `heldSlot`, the slot a running game holds, is left to that game. A slot
// that cannot be read is left out. Returns the number of entries added.
int settleHallOfFame(const ProgramFolder& program, std::optional<int> heldSlot);

// One row of the window and of the simulator (UTF-8).
struct FameRow {
    std::string rank, manager, game, clubs, seasons, titles, best, how;
};
inline const std::array<std::string, 8> kFameHeader = {
    "Pořadí", "Manažer", "Hra", "Kluby", "Sezóny", "Tituly", "Nejlepší místo", "Konec"};
inline constexpr const char* kNoFame = "Síň slávy je zatím prázdná.";
std::vector<FameRow> fameRows(const std::vector<TFameEntry>& ranked);

} // namespace dravelin
