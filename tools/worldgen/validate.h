// Checks a data/ folder against everything the game needs of its starting
// world; returns one line per problem found (empty when the world is sound).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace worldgen {

// The lower leagues (league 3) hold at most 99 clubs: the domestic cup names a
// club by league × 100 + record, so record 100 would read as league 4.
inline constexpr int kMostLowerLeagueClubs = 99;

std::vector<std::string> validateData(const std::filesystem::path& dataDir);

} // namespace worldgen
