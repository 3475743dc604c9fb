// Code page 1250 at the edge: the record files keep Czech text as single bytes
// of code page 1250; the user interface and the sources speak UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace dravelin {

// UTF-8 of a code page 1250 byte string.
std::string cp1250ToUtf8(std::string_view cp1250);
// Code page 1250 of a UTF-8 string; a character the code page cannot hold, or
// a broken UTF-8 sequence, becomes "?".
std::string utf8ToCp1250(std::string_view utf8);
// True when every character of the UTF-8 string exists in code page 1250.
bool fitsCp1250(std::string_view utf8);
// The refusal of a typed text that the game's files cannot store (a name of a
// game, a manager or a stadium with a character for which fitsCp1250 fails).
inline constexpr const char* kCharacterRefused =
    "Tento znak nelze použít: hra ukládá jména jen ve znacích středoevropské kódové "
    "stránky (Windows-1250).";

// Short spelling for the fixed Czech texts of the rules: `cp("brankář")`.
inline std::string cp(std::string_view utf8) {
    return utf8ToCp1250(utf8);
}

} // namespace dravelin
