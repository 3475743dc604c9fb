// Czech counted nouns: "1 zápas", "3 zápasy", "5 zápasů".
#pragma once

#include <string>

namespace dravelin {

// The number with its noun in the form Czech uses after it: `one` after 1,
// `few` after 2, 3 and 4, `many` after 0, 5 and more (and after negatives).
inline std::string counted(long n, const char* one, const char* few, const char* many) {
    const char* word = n == 1 ? one : (n >= 2 && n <= 4) ? few : many;
    return std::to_string(n) + " " + word;
}

} // namespace dravelin
