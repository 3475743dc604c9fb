// The fuzzer's bytes for a whole slot: the seed of the day, then the files of
// the slot that the fuzzer shapes, each as a 32-bit little-endian length and
// its bytes. The other leagues come from a new game that stays as it is. A
// file of length 0xFFFFFFFF is left out of the slot (a side file that a game
// saved before it existed does not have).
#pragma once

#include "records/gamefiles.h"
#include "session/newgame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dravelin::fuzz {

// The files in the order they appear in the input; saves.dat lies in saves/.
inline const std::vector<std::string>& slotInputFiles() {
    static const std::vector<std::string> names = {
        "main.sav",   "1liga.sav", "1liga.plr",      "liga1.los",     "main.hst", "money.sav",
        "career.sav", "deals.sav", "lastseason.sav", "lastmatch.sav", "saves.dat"};
    return names;
}

// The new game of slot 0 that the corpus comes from; the whole-slot target
// builds the same game, so that the leagues it keeps fit the ones in its input.
constexpr std::uint64_t kCorpusSeed = 3;
inline NewGameRequest corpusGame() {
    return {0, false, "Korpus", "Jiří Šťastný", 1, 5};
}

inline constexpr std::uint32_t kMissingFile = 0xFFFFFFFF;

struct SlotInput {
    std::uint8_t seed = 0;
    std::vector<std::vector<std::uint8_t>> files; // in the order of slotInputFiles()
    std::vector<bool> missing;                    // the file is left out of the slot
};

inline std::optional<SlotInput> parseSlotInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return std::nullopt;
    SlotInput in;
    in.seed = data[0];
    std::size_t at = 1;
    for (std::size_t f = 0; f < slotInputFiles().size(); ++f) {
        if (size - at < 4)
            return std::nullopt;
        const std::uint32_t n = static_cast<std::uint32_t>(data[at]) |
                                static_cast<std::uint32_t>(data[at + 1]) << 8 |
                                static_cast<std::uint32_t>(data[at + 2]) << 16 |
                                static_cast<std::uint32_t>(data[at + 3]) << 24;
        at += 4;
        in.missing.push_back(n == kMissingFile);
        if (n == kMissingFile) {
            in.files.emplace_back();
            continue;
        }
        if (n > size - at)
            return std::nullopt;
        in.files.emplace_back(data + at, data + at + n);
        at += n;
    }
    return in;
}

inline std::vector<std::uint8_t> packSlotInput(const SlotInput& in) {
    std::vector<std::uint8_t> out{in.seed};
    for (std::size_t f = 0; f < in.files.size(); ++f) {
        const auto& file = in.files[f];
        const bool missing = f < in.missing.size() && in.missing[f];
        const auto n = missing ? kMissingFile : static_cast<std::uint32_t>(file.size());
        for (int b = 0; b < 4; ++b)
            out.push_back(static_cast<std::uint8_t>(n >> (8 * b)));
        if (!missing)
            out.insert(out.end(), file.begin(), file.end());
    }
    return out;
}

} // namespace dravelin::fuzz
