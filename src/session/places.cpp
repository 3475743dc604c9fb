/*
 * Finds the folder with the starting world and the folder for saved games, given the folder of the
 * executable and the user's environment. locateGame tries the data beside the executable first,
 * then the installed path. Saves go beside the executable only in the first case and only when
 * that folder is writable; otherwise they go to the per-user folder. Either way ensureSavesFolder
 * runs before the paths are returned, and failures leave as IoError.
 */
#include "session/places.h"

#include "records/ioerror.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace dravelin {

namespace {

// The installed starting world, relative to the installed executable.
#ifdef DRAVELIN_DATA_FROM_BIN
constexpr const char* kDataFromBin = DRAVELIN_DATA_FROM_BIN;
#else
constexpr const char* kDataFromBin = "../share/dravelin/data";
#endif

std::optional<std::string> variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// The error_code overload answers false for a missing path instead of throwing, so locateGame can
// go on to the next candidate.
bool holdsWorld(const fs::path& data) {
    std::error_code ec;
    return fs::is_directory(data / "clubs", ec);
}

// saves/ with an empty saves.dat, made when missing; games already there
// are never touched.
void ensureSavesFolder(const fs::path& saves) {
    std::error_code ec;
    fs::create_directories(saves, ec);
    // create_directories also returns false for a folder that already exists, so the error code is
    // tested and not its result.
    if (ec || !fs::is_directory(saves))
        throw IoError(saves, "nelze vytvořit složku uložených her (" + ec.message() + ")");
    const fs::path list = saves / "saves.dat";
    if (fs::exists(list, ec))
        return;
    // Opening for output truncates, so this must stay behind the exists check above.
    std::ofstream out(list, std::ios::binary);
    if (!out)
        throw IoError(list, "nelze vytvořit seznam uložených her");
}

} // namespace

UserEnvironment UserEnvironment::current() {
    return {variable("XDG_DATA_HOME"), variable("HOME")};
}

fs::path userSavesDir(const UserEnvironment& env) {
    if (env.xdgDataHome && fs::path(*env.xdgDataHome).is_absolute())
        return fs::path(*env.xdgDataHome) / "dravelin" / "saves";
    // HOME must be absolute too: an empty or relative value falls through to the error, so saves
    // never land under the current folder.
    if (env.home && fs::path(*env.home).is_absolute())
        return fs::path(*env.home) / ".local" / "share" / "dravelin" / "saves";
    throw IoError("~/.local/share/dravelin/saves",
                  "není nastavena domovská složka (HOME ani XDG_DATA_HOME)");
}

bool isWritableFolder(const fs::path& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if (::access(dir.c_str(), W_OK) != 0)
        return false;
    // For root, access() passes whatever the permission bits say, so the bits decide: 0555 has
    // none of 0222 and gives false, 0755 keeps 0200 and gives true.
    return ::geteuid() != 0 || (st.st_mode & 0222) != 0;
}

ProgramFolder locateGame(const fs::path& exeDir, const UserEnvironment& env) {
    const fs::path beside = exeDir / "data";
    if (holdsWorld(beside)) {
        // A build folder (or a copy of one): saves/ beside the executable as
        // long as the folder may be written, made when a copy came without it.
        if (isWritableFolder(exeDir)) {
            ensureSavesFolder(exeDir / "saves");
            return ProgramFolder(beside, exeDir / "saves");
        }
        const fs::path saves = userSavesDir(env);
        ensureSavesFolder(saves);
        return ProgramFolder(beside, saves);
    }
    // Works on the text of the path alone: with the default value, /usr/bin gives
    // /usr/share/dravelin/data.
    const fs::path installed = (exeDir / kDataFromBin).lexically_normal();
    if (!holdsWorld(installed))
        throw IoError(beside, "chybí výchozí data hry (ani " + installed.string() + ")");
    const fs::path saves = userSavesDir(env);
    ensureSavesFolder(saves);
    return ProgramFolder(installed, saves);
}

fs::path executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        throw IoError("/proc/self/exe", "nelze zjistit složku programu (" + ec.message() + ")");
    return exe.parent_path();
}

} // namespace dravelin
