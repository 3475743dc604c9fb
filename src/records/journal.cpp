#include "records/journal.h"

#include "records/ioerror.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

namespace dravelin {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'D', 'R', 'V', 'J'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeader = 16;
constexpr std::size_t kChecksum = 4;
// No file of a slot comes near this; a larger length is not a save file.
constexpr std::uint64_t kLargestFile = std::uint64_t{1} << 30;

// CRC-32 (the polynomial of zip and PNG), eight bytes a step: table k holds
// the remainder of a byte followed by k zero bytes.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables makeCrcTables() {
    CrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < 8; ++k)
        for (std::size_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}
constexpr CrcTables kCrc = makeCrcTables();

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    for (; n >= 8; n -= 8, p += 8) {
        const std::uint32_t lo = c ^ (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                      std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
        c = kCrc[7][lo & 0xFF] ^ kCrc[6][(lo >> 8) & 0xFF] ^ kCrc[5][(lo >> 16) & 0xFF] ^
            kCrc[4][lo >> 24] ^ kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
    for (int b = 0; b < bytes; ++b)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
}

// Reads the entries; every count and length is checked against what is left.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, const fs::path& path) : b_(bytes), path_(path) {}
    std::uint64_t number(std::size_t size) {
        std::uint64_t v = 0;
        const std::span<const std::uint8_t> s = take(size);
        for (std::size_t k = 0; k < size; ++k)
            v |= std::uint64_t{s[k]} << (8 * k);
        return v;
    }
    std::span<const std::uint8_t> take(std::uint64_t size) {
        if (size > b_.size() - at_)
            throw IoError(path_, "poškozený deník zápisu: záznam přesahuje konec deníku");
        const std::span<const std::uint8_t> s = b_.subspan(at_, static_cast<std::size_t>(size));
        at_ += static_cast<std::size_t>(size);
        return s;
    }
    bool atEnd() const { return at_ == b_.size(); }

private:
    std::span<const std::uint8_t> b_;
    const fs::path& path_;
    std::size_t at_ = 0;
};

} // namespace

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name != kJournalName;
}

std::vector<std::uint8_t> encodeJournal(const std::vector<JournalFile>& files) {
    std::size_t length = 4;
    for (const JournalFile& f : files) {
        length += 2 + f.name.size() + 8 + 4;
        for (const JournalRange& r : f.ranges)
            length += 12 + r.bytes.size();
    }
    // Written straight into a buffer of the final size: a day's journal
    // holds thousands of ranges.
    std::vector<std::uint8_t> out(kHeader + length + kChecksum);
    std::uint8_t* p = out.data();
    const auto number = [&p](std::uint64_t v, int bytes) {
        for (int b = 0; b < bytes; ++b)
            *p++ = static_cast<std::uint8_t>(v >> (8 * b));
    };
    const auto raw = [&p](const void* data, std::size_t size) {
        if (size > 0)
            std::memcpy(p, data, size);
        p += size;
    };
    raw(kMagic.data(), kMagic.size());
    number(kVersion, 4);
    number(length, 8);
    number(files.size(), 4);
    for (const JournalFile& f : files) {
        number(f.name.size(), 2);
        raw(f.name.data(), f.name.size());
        number(f.size, 8);
        number(f.ranges.size(), 4);
        for (const JournalRange& r : f.ranges) {
            number(r.offset, 8);
            number(r.bytes.size(), 4);
            raw(r.bytes.data(), r.bytes.size());
        }
    }
    number(crc32(std::span<const std::uint8_t>(out.data(), kHeader + length)), 4);
    return out;
}

std::vector<std::uint8_t> sealJournal(std::span<const std::uint8_t> entries) {
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    put(out, kVersion, 4);
    put(out, entries.size(), 8);
    out.insert(out.end(), entries.begin(), entries.end());
    put(out, crc32(out), 4);
    return out;
}

std::optional<std::vector<JournalFile>> decodeJournal(std::span<const std::uint8_t> bytes,
                                                      const fs::path& path) {
    if (bytes.size() < kHeader + kChecksum)
        return std::nullopt;
    // A journal kept for the next unit has its head erased once its ranges
    // are in the files.
    if (std::all_of(bytes.begin(), bytes.begin() + kMagic.size(), [](auto b) { return b == 0; }))
        return std::nullopt;
    std::uint64_t length = 0;
    for (int k = 0; k < 8; ++k)
        length |= std::uint64_t{bytes[8 + static_cast<std::size_t>(k)]} << (8 * k);
    // The bytes past the checksum are what is left of a longer journal that
    // the file held before.
    if (length > bytes.size() - kHeader - kChecksum)
        return std::nullopt;
    bytes = bytes.first(static_cast<std::size_t>(kHeader + length + kChecksum));
    const std::span<const std::uint8_t> covered = bytes.first(bytes.size() - kChecksum);
    std::uint32_t stored = 0;
    for (std::size_t k = 0; k < kChecksum; ++k)
        stored |= std::uint32_t{bytes[covered.size() + k]} << (8 * k);
    if (crc32(covered) != stored)
        return std::nullopt;
    // Complete and intact: from here on, what does not fit is refused.
    Reader head(bytes.first(kHeader), path);
    const std::span<const std::uint8_t> magic = head.take(4);
    if (!std::equal(magic.begin(), magic.end(), kMagic.begin()) || head.number(4) != kVersion)
        throw IoError(path, "deník zápisu neznámé verze");
    Reader in(bytes.subspan(kHeader, static_cast<std::size_t>(length)), path);
    std::vector<JournalFile> files;
    const std::uint64_t count = in.number(4);
    for (std::uint64_t f = 0; f < count; ++f) {
        JournalFile file;
        const std::span<const std::uint8_t> name = in.take(in.number(2));
        file.name.assign(name.begin(), name.end());
        file.size = in.number(8);
        const std::uint64_t ranges = in.number(4);
        for (std::uint64_t r = 0; r < ranges; ++r) {
            JournalRange range;
            range.offset = in.number(8);
            range.bytes = in.take(in.number(4));
            file.ranges.push_back(range);
        }
        files.push_back(std::move(file));
    }
    if (!in.atEnd())
        throw IoError(path, "poškozený deník zápisu: za posledním záznamem zbývají bajty");
    return files;
}

void checkJournal(const fs::path& dir, const std::vector<JournalFile>& files) {
    const fs::path journal = dir / kJournalName;
    std::set<std::string_view> seen;
    for (const JournalFile& f : files) {
        if (!isPlainFileName(f.name))
            throw IoError(journal, "deník zápisu jmenuje soubor mimo složku uložené hry");
        if (!seen.insert(f.name).second)
            throw IoError(journal, "deník zápisu jmenuje soubor " + f.name + " dvakrát");
        const fs::path file = dir / f.name;
        if (f.size > kLargestFile)
            throw IoError(journal, "deník zápisu prodlužuje soubor " + f.name + " na " +
                                       std::to_string(f.size) + " B");
        // The part past the file's present end must be written whole: a gap
        // would fill with zeros that no rule wrote.
        const std::uint64_t now = disk::plainFileSize(file).value_or(0);
        std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
        for (const JournalRange& r : f.ranges) {
            if (r.offset > f.size || r.bytes.size() > f.size - r.offset)
                throw IoError(journal, "deník zápisu zapisuje za konec souboru " + f.name +
                                           " (pozice " + std::to_string(r.offset) + ", délka " +
                                           std::to_string(r.bytes.size()) + ", délka souboru " +
                                           std::to_string(f.size) + ")");
            spans.emplace_back(r.offset, r.offset + r.bytes.size());
        }
        std::sort(spans.begin(), spans.end());
        std::uint64_t filled = now;
        for (const auto& [start, end] : spans)
            if (start <= filled)
                filled = std::max(filled, end);
        if (filled < f.size)
            throw IoError(journal, "deník zápisu nechává v souboru " + f.name +
                                       " mezeru od pozice " + std::to_string(filled));
    }
}

void applyJournal(const fs::path& dir, const std::vector<JournalFile>& files) {
    // Each file is flushed on its own: a flush of the whole file system
    // would wait for whatever else the computer has written.
    bool created = false;
    for (const JournalFile& f : files) {
        created = created || !disk::plainFileSize(dir / f.name);
        disk::patch(dir / f.name, f.ranges, f.size);
    }
    // A file that the journal created must keep its name before the journal
    // goes.
    if (created)
        disk::syncFolder(dir);
}

bool replayJournal(const fs::path& dir) {
    const fs::path journal = dir / kJournalName;
    if (!disk::plainFileSize(journal))
        return false;
    const std::vector<std::uint8_t> bytes = disk::readAll(journal);
    if (const std::optional<std::vector<JournalFile>> files = decodeJournal(bytes, journal)) {
        checkJournal(dir, *files);
        applyJournal(dir, *files);
    }
    disk::removeFile(journal);
    disk::syncFolder(dir);
    return true;
}

} // namespace dravelin
