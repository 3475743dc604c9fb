/*
 * Turns the whole text into an unsigned number or throws.
 */
#include "core/seed.h"

#include <charconv>
#include <stdexcept>

namespace dravelin {

std::uint64_t seedFromText(const std::string& text) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    // Overflow sets `error`; trailing characters, as in "12a", leave `stop` before the end. Signs
    // and leading spaces are not accepted either.
    if (text.empty() || error != std::errc() || stop != end)
        throw std::invalid_argument("DRAVELIN_SEED musí být celé číslo od 0 do " +
                                    std::to_string(UINT64_MAX) + ", ne \"" + text + "\".");
    return seed;
}

} // namespace dravelin
