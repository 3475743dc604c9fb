// The saved games belong to one running program at a time. The game and the
// simulator both lock the saves folder itself (flock on the folder): while
// one of them holds it, no other can change a slot under it, and a slot's
// files can be kept in memory between days. The lock goes with the process:
// a copy that crashed or was killed leaves nothing to clean up.
#pragma once

#include "records/gamefiles.h"

namespace dravelin {

// The message when the saves folder is taken by another running program.
inline constexpr const char* kSavesInUse =
    "Uložené hry právě používá jiný spuštěný Dravelin nebo dravelin-sim. Počkej, až skončí, "
    "a spusť ho znovu.";

// The message when the player starts the game while a copy of it runs.
inline constexpr const char* kAlreadyRunning =
    "Dravelin už běží. Hraje se v jednom okně: přepni se do něj.";

class SavesLock {
public:
    // Takes the lock of the program's saves folder, or throws IoError with
    // kSavesInUse when another running program holds it.
    explicit SavesLock(const ProgramFolder& program);
    ~SavesLock();
    SavesLock(const SavesLock&) = delete;
    SavesLock& operator=(const SavesLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace dravelin
