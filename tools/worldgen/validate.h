// Checks a data/ folder against everything the game needs of its starting
// world; returns one line per problem found (empty when the world is sound).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace worldgen {

std::vector<std::string> validateData(const std::filesystem::path& dataDir);

} // namespace worldgen
