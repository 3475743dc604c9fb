// Copies of a game: "Zkopírovat hru" into a free slot, the backups of a
// slot (a copy of every new season's start, the last three kept) and a
// backup restored into a free slot as a new game. A copy lands as one unit:
// it is written into a folder beside the target and renamed into place, so
// a crash leaves no copy or a whole one. Its main.sav names its own slot. The
// slot list is written whole. The callers hold the saves lock (saveslock.h),
// as the game and the simulator do for their whole run.
#pragma once

#include "records/gamefiles.h"

#include <optional>
#include <string>
#include <vector>

namespace dravelin {

// How many backups a slot keeps.
inline constexpr int kBackupsKept = 3;
inline constexpr const char* kCopyTitle = "Zkopírovat hru";
inline constexpr const char* kRestoreTitle = "Obnovit zálohu";
inline constexpr const char* kNoFreeSlot =
    "Pro kopii není volná pozice: uvolni nejdřív jednu z pozic.";
inline constexpr const char* kTargetNotFree = "Cílová pozice není volná.";

// saves/backups/<slot>/: the backups of a slot, one folder per season, named
// by the year the season began.
fs::path backupsDir(const ProgramFolder& program, int slot);

// Copies the game of slot `from` into the free slot `to` (its folder must
// not exist) and adds its entry to the slot list under the game's name.
// `fromHeld`: a running game holds the source, whose files are current on
// the disk; another slot's interrupted day is settled first. Throws IoError;
// the target is then free again.
void copyGame(const ProgramFolder& program, int from, int to, bool fromHeld);

// The files of a game folder (the game's own and the side files), without
// the journal and the leftovers of a crash.
std::vector<std::string> gameFileNames(const fs::path& dir);

// After a season end's unit: keeps a backup of the new season's start of the
// game in `files` (the running game's store), and the last kBackupsKept.
void backUpSeasonStart(const ProgramFolder& program, Store& files, const TGameState& state);

// The backups of a slot, newest first: the years of their seasons.
std::vector<int> slotBackups(const ProgramFolder& program, int slot);
// The name a restored backup's game gets: "Sezóna 2001/02".
std::string backupGameName(int year);
// Restores backup `year` of slot `slot` into the free slot `to` as a new
// game named after its season.
void restoreBackup(const ProgramFolder& program, int slot, int year, int to);
// Removes a slot's backups (its game is replaced).
void removeBackups(const ProgramFolder& program, int slot);

} // namespace dravelin
