#include "records/cp1250.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <stdexcept>
#include <unordered_map>

namespace dravelin {

namespace {

// The code page table, built once by glibc's converter: the Unicode code
// point of each byte (0 where the code page leaves the byte undefined).
struct Table {
    std::array<char32_t, 256> toUnicode{};
    std::unordered_map<char32_t, std::uint8_t> fromUnicode;

    Table() {
        iconv_t cd = iconv_open("UTF-32LE", "CP1250");
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv: CP1250 is not available");
        for (int b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            char out[4] = {};
            char* inp = &in;
            char* outp = out;
            std::size_t inLeft = 1;
            std::size_t outLeft = 4;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1))
                continue;
            char32_t cpnt = static_cast<unsigned char>(out[0]) |
                            static_cast<unsigned char>(out[1]) << 8 |
                            static_cast<unsigned char>(out[2]) << 16 |
                            static_cast<char32_t>(static_cast<unsigned char>(out[3])) << 24;
            toUnicode[b] = cpnt;
            fromUnicode.emplace(cpnt, static_cast<std::uint8_t>(b));
        }
        iconv_close(cd);
    }
};

const Table& table() {
    static const Table t;
    return t;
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
    const Table& t = table();
    std::string out;
    out.reserve(cp1250.size() * 2);
    for (char ch : cp1250) {
        const char32_t c = t.toUnicode[static_cast<unsigned char>(ch)];
        putUtf8(out, c == 0 && ch != 0 ? U'?' : c);
    }
    return out;
}

std::string utf8ToCp1250(std::string_view utf8) {
    const Table& t = table();
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, i);
        const auto it = t.fromUnicode.find(c);
        out += it == t.fromUnicode.end() ? '?' : static_cast<char>(it->second);
    }
    return out;
}

bool fitsCp1250(std::string_view utf8) {
    const Table& t = table();
    for (std::size_t i = 0; i < utf8.size();) {
        if (!t.fromUnicode.contains(nextCodePoint(utf8, i)))
            return false;
    }
    return true;
}

} // namespace dravelin
