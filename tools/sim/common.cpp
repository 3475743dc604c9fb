/*
 * Helpers that the subcommands share: finding and locking the program folder, choosing a seed,
 * padding table cells and declaring --slot. A command calls programFolder() first, so the folder
 * is checked and locked before its saves are used.
 */
#include "sim.h"

#include "session/places.h"
#include "session/saveslock.h"

#include <chrono>

namespace dravelin::sim {

namespace {

ProgramFolder locate(const Globals& g) {
    if (g.root.empty())
        return locateGame(executableFolder(), UserEnvironment::current());
    const fs::path root = g.root;
    if (!fs::is_directory(root / "data" / "clubs"))
        throw UsageError(root.string() + " holds no data/ folder with the starting world");
    if (!fs::is_directory(root / "saves") || !fs::exists(root / "saves" / "saves.dat"))
        throw UsageError(root.string() + " holds no saves/ folder with saves/saves.dat");
    return ProgramFolder(root);
}

} // namespace

ProgramFolder programFolder(const Globals& g) {
    ProgramFolder program = locate(g);
    // The lock of the saves folder, held until the command ends: the game or
    // another simulator working on the same saves refuses this one.
    static std::optional<SavesLock> lock;
    // The lock is static, so a second call in the same run keeps the first lock instead of taking
    // it again.
    if (!lock)
        lock.emplace(program);
    return program;
}

std::uint64_t seedOf(const std::optional<std::uint64_t>& seed) {
    // Tests whether a seed was given, not its value, so a seed of 0 is kept.
    if (seed)
        return *seed;
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::string pad(const std::string& utf8, std::size_t width) {
    std::size_t chars = 0;
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx). "Síň" has 5 bytes but 3
    // characters, so width 7 adds 4 spaces.
    for (const char c : utf8)
        chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return utf8 + std::string(chars < width ? width - chars : 0, ' ');
}

CLI::Option* addSlotOption(CLI::App& cmd, int& slot) {
    return cmd.add_option("--slot", slot, "save slot 0..9")->required()->check(CLI::Range(0, 9));
}

} // namespace dravelin::sim
