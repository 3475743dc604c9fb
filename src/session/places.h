// Where the game lives on this computer. A build folder holds the starting
// world data/ beside the executable and, when it may be written, the saved
// games saves/ too, exactly as the game has always kept them. An installed
// game reads data/ from <prefix>/share/dravelin/data and keeps every player's
// saved games in his own folder, $XDG_DATA_HOME/dravelin/saves
// (~/.local/share/dravelin/saves when XDG_DATA_HOME is not set).
#pragma once

#include "records/gamefiles.h"

#include <optional>
#include <string>

namespace dravelin {

// The environment the per-user folder is derived from (values as the
// environment gives them, absent when unset).
struct UserEnvironment {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    static UserEnvironment current();
};

// $XDG_DATA_HOME/dravelin/saves; a relative or empty XDG_DATA_HOME counts as
// unset and gives $HOME/.local/share/dravelin/saves. Throws IoError when
// neither names a folder.
fs::path userSavesDir(const UserEnvironment& env);

// True when the game may create files in `dir`. The superuser may write
// anywhere, so for him a folder without any write permission counts as
// read-only, as it does for everyone else.
bool isWritableFolder(const fs::path& dir);

// The folders of the game whose executable lies in `exeDir`. A per-user saves
// folder is created on first use with an empty saves.dat. Throws IoError when
// no starting world is found or the saves folder cannot be created.
ProgramFolder locateGame(const fs::path& exeDir, const UserEnvironment& env);

// The folder of the running executable (/proc/self/exe).
fs::path executableFolder();

} // namespace dravelin
