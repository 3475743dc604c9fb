#include "records/cp1250.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace dravelin {

namespace {

// The code page's upper half: the Unicode code point of each byte 0x80 to
// 0xFF, 0 where the code page leaves the byte undefined. The lower half is
// ASCII. Held here rather than asked of the system's converter at the first
// text: loading the converter cost every start of the game a module and its
// tables.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, //
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, //
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, //
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, //
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, //
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, //
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, //
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, //
};

// The defined bytes of the upper half, by code point, for the way back.
struct FromUnicode {
    char16_t codePoint = 0;
    std::uint8_t byte = 0;
};
constexpr std::size_t kDefinedUpper = static_cast<std::size_t>(
    std::count_if(kUpperHalf.begin(), kUpperHalf.end(), [](char16_t c) { return c != 0; }));
constexpr std::array<FromUnicode, kDefinedUpper> kFromUnicode = [] {
    std::array<FromUnicode, kDefinedUpper> out{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
        if (kUpperHalf[i] != 0)
            out[n++] = {kUpperHalf[i], static_cast<std::uint8_t>(0x80 + i)};
    std::sort(out.begin(), out.end(),
              [](const FromUnicode& a, const FromUnicode& b) { return a.codePoint < b.codePoint; });
    return out;
}();

// The code point of a byte; 0 for an undefined one (and for byte 0 itself).
char32_t toUnicode(unsigned char byte) {
    return byte < 0x80 ? byte : kUpperHalf[byte - 0x80u];
}

// The byte of a code point, or none.
std::optional<std::uint8_t> fromUnicode(char32_t c) {
    if (c < 0x80)
        return static_cast<std::uint8_t>(c);
    const auto it = std::lower_bound(
        kFromUnicode.begin(), kFromUnicode.end(), c,
        [](const FromUnicode& entry, char32_t code) { return entry.codePoint < code; });
    if (it == kFromUnicode.end() || it->codePoint != c)
        return std::nullopt;
    return it->byte;
}

void putUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at s[i]; returns U+FFFD for a broken sequence
// and advances i past what it consumed.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80)
        return b0;
    int extra = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

} // namespace

std::string cp1250ToUtf8(std::string_view cp1250) {
    std::string out;
    out.reserve(cp1250.size() * 2);
    for (char ch : cp1250) {
        const char32_t c = toUnicode(static_cast<unsigned char>(ch));
        putUtf8(out, c == 0 && ch != 0 ? U'?' : c);
    }
    return out;
}

std::string utf8ToCp1250(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<std::uint8_t> byte = fromUnicode(nextCodePoint(utf8, i));
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

bool fitsCp1250(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        if (!fromUnicode(nextCodePoint(utf8, i)))
            return false;
    }
    return true;
}

} // namespace dravelin
