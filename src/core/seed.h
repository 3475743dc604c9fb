// The seed a player gives as text, to replay a game.
#pragma once

#include <cstdint>
#include <string>

namespace dravelin {

// The environment variable DRAVELIN_SEED: a whole number from 0 to 2^64 - 1,
// digits only. Anything else throws std::invalid_argument with the message to
// show.
std::uint64_t seedFromText(const std::string& text);

} // namespace dravelin
