// dravelin-sim: the game without a display, for the command line. Each player
// action is a subcommand that calls the same core function as its screen.
#pragma once

#include "records/gamefiles.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace dravelin::sim {

// A command line that names something impossible: printed with the usage,
// exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Options every command shares.
struct Globals {
    std::string root; // the program folder holding data/ and saves/
};

// The program folder named by --root, refused when it holds no world or no saves.
ProgramFolder programFolder(const Globals& g);

// The seed given, or one from the clock.
std::uint64_t seedOf(const std::optional<std::uint64_t>& seed);

// Pads a UTF-8 text with spaces to `width` characters.
std::string pad(const std::string& utf8, std::size_t width);

// --slot N, checked to 0..9.
CLI::Option* addSlotOption(CLI::App& cmd, int& slot);

// Registration of the subcommands; each sets the callback that runs it.
void addNewCommand(CLI::App& app, const Globals& g);
void addPlayCommand(CLI::App& app, const Globals& g);
void addTableCommand(CLI::App& app, const Globals& g);
void addCupCommand(CLI::App& app, const Globals& g);
void addEuropeCommand(CLI::App& app, const Globals& g);

} // namespace dravelin::sim
