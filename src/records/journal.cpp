#include "records/journal.h"

#include "records/store.h"

#include "records/ioerror.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace dravelin {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'D', 'R', 'V', 'J'};
constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kHeader = kJournalHead;
// The head of the first version: magic, version and length alone.
constexpr std::size_t kHeaderV1 = 16;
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

std::vector<std::uint8_t> encodeJournal(const std::vector<JournalFile>& files, std::uint64_t run,
                                        std::uint32_t place) {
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
    number(run, 8);
    number(place, 4);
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
    put(out, 1, 8);
    put(out, 0, 4);
    out.insert(out.end(), entries.begin(), entries.end());
    put(out, crc32(out), 4);
    return out;
}

namespace {

std::uint64_t numberAt(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < size; ++k)
        v |= std::uint64_t{bytes[at + k]} << (8 * k);
    return v;
}

// The complete, intact record at the start of `bytes`: its head's length and
// the whole record's, none when it is torn or erased.
struct Sealed {
    std::size_t header = 0;
    std::span<const std::uint8_t> record;
};
std::optional<Sealed> sealedRecord(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderV1 + kChecksum)
        return std::nullopt;
    // A head erased with zeros: the records from here on are finished.
    if (std::all_of(bytes.begin(), bytes.begin() + kMagic.size(), [](auto b) { return b == 0; }))
        return std::nullopt;
    const std::size_t header = numberAt(bytes, 4, 4) == 1 ? kHeaderV1 : kHeader;
    if (bytes.size() < header + kChecksum)
        return std::nullopt;
    const std::uint64_t length = numberAt(bytes, 8, 8);
    // Bytes past the checksum belong to what the file held before.
    if (length > bytes.size() - header - kChecksum)
        return std::nullopt;
    const std::size_t covered = header + static_cast<std::size_t>(length);
    if (crc32(bytes.first(covered)) != numberAt(bytes, covered, kChecksum))
        return std::nullopt;
    return Sealed{header, bytes.first(covered + kChecksum)};
}

// The entries of a complete, intact record; what does not fit is refused.
std::vector<JournalFile> recordEntries(std::span<const std::uint8_t> entries,
                                       const fs::path& path) {
    Reader in(entries, path);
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

} // namespace

std::vector<JournalRecord> decodeJournal(std::span<const std::uint8_t> bytes,
                                         const fs::path& path) {
    std::vector<JournalRecord> records;
    std::size_t at = 0;
    while (const std::optional<Sealed> sealed = sealedRecord(bytes.subspan(at))) {
        const std::span<const std::uint8_t> r = sealed->record;
        const std::uint64_t version = numberAt(r, 4, 4);
        const bool known = std::equal(kMagic.begin(), kMagic.end(), r.begin()) &&
                           (version == kVersion || (version == 1 && at == 0));
        JournalRecord record;
        if (known && version == kVersion) {
            record.run = numberAt(r, 16, 8);
            record.place = static_cast<std::uint32_t>(numberAt(r, 24, 4));
        }
        // After the first record, anything but the next record of its run is
        // left of an earlier run: the journal ends before it.
        if (at > 0 && (!known || record.run != records.back().run ||
                       record.place != records.back().place + std::uint64_t{1}))
            break;
        if (!known)
            throw IoError(path, "deník zápisu neznámé verze");
        if (at == 0 && record.place != 0)
            break;
        record.files =
            recordEntries(r.subspan(sealed->header, r.size() - sealed->header - kChecksum), path);
        records.push_back(std::move(record));
        at += r.size();
        if (version == 1)
            break;
    }
    return records;
}

namespace {

// What the records make of one file: its length and the spans of it that hold
// bytes, either the folder's own or written by a record, sorted and apart.
struct FileAfter {
    std::uint64_t size = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> held;
};
using FilesAfter = std::map<std::string, FileAfter, std::less<>>;

// One record's entries checked on their own, then laid over what the records
// before it leave (`after`; a file not named before starts as the folder
// holds it).
using SizeInFolder = std::function<std::uint64_t(const std::string& name)>;

void checkFiles(const fs::path& dir, const std::vector<JournalFile>& files, FilesAfter& after,
                const SizeInFolder& sizeInFolder) {
    const fs::path journal = dir / kJournalName;
    std::set<std::string_view> seen;
    for (const JournalFile& f : files) {
        if (!isPlainFileName(f.name))
            throw IoError(journal, "deník zápisu jmenuje soubor mimo složku uložené hry");
        if (!seen.insert(f.name).second)
            throw IoError(journal, "deník zápisu jmenuje soubor " + f.name + " dvakrát");
        if (f.size > kLargestFile)
            throw IoError(journal, "deník zápisu prodlužuje soubor " + f.name + " na " +
                                       std::to_string(f.size) + " B");
        for (const JournalRange& r : f.ranges)
            if (r.offset > f.size || r.bytes.size() > f.size - r.offset)
                throw IoError(journal, "deník zápisu zapisuje za konec souboru " + f.name +
                                           " (pozice " + std::to_string(r.offset) + ", délka " +
                                           std::to_string(r.bytes.size()) + ", délka souboru " +
                                           std::to_string(f.size) + ")");
        auto file = after.find(f.name);
        if (file == after.end()) {
            const std::uint64_t size = sizeInFolder(f.name);
            file = after.emplace(f.name, FileAfter{size, {}}).first;
            if (size > 0)
                file->second.held.emplace_back(0, size);
        }
        FileAfter& a = file->second;
        a.size = f.size;
        auto spans = std::move(a.held);
        for (auto& [start, end] : spans)
            end = std::min(end, f.size);
        for (const JournalRange& r : f.ranges)
            spans.emplace_back(r.offset, r.offset + r.bytes.size());
        std::sort(spans.begin(), spans.end());
        a.held.clear();
        for (const auto& [start, end] : spans) {
            if (start >= end)
                continue;
            if (!a.held.empty() && start <= a.held.back().second)
                a.held.back().second = std::max(a.held.back().second, end);
            else
                a.held.emplace_back(start, end);
        }
    }
}

// Every file must be held whole once the records are in: a gap would fill
// with zeros that no rule wrote. A gap on the way is no fault: a folder whose
// files already hold a later record that shortened a file (a season's end)
// is behind none of the records before it.
void checkNoGaps(const fs::path& dir, const FilesAfter& after) {
    for (const auto& [name, a] : after) {
        const std::uint64_t filled =
            !a.held.empty() && a.held.front().first == 0 ? a.held.front().second : 0;
        if (filled < a.size)
            throw IoError(dir / kJournalName, "deník zápisu nechává v souboru " + name +
                                                  " mezeru od pozice " + std::to_string(filled));
    }
}

} // namespace

namespace {

SizeInFolder onDisk(const fs::path& dir) {
    return [&dir](const std::string& name) { return disk::plainFileSize(dir / name).value_or(0); };
}

void checkRecords(const fs::path& dir, const std::vector<JournalRecord>& records,
                  const SizeInFolder& sizeInFolder) {
    FilesAfter after;
    for (const JournalRecord& r : records)
        checkFiles(dir, r.files, after, sizeInFolder);
    checkNoGaps(dir, after);
}

} // namespace

void checkJournal(const fs::path& dir, const std::vector<JournalFile>& files) {
    FilesAfter after;
    checkFiles(dir, files, after, onDisk(dir));
    checkNoGaps(dir, after);
}

void checkJournal(const fs::path& dir, const std::vector<JournalRecord>& records) {
    checkRecords(dir, records, onDisk(dir));
}

void checkJournal(Store& folder, const std::vector<JournalRecord>& records) {
    checkRecords(folder.dir(), records, [&folder](const std::string& name) {
        return folder.exists(name) ? folder.size(name) : std::uint64_t{0};
    });
}

void applyJournal(const fs::path& dir, const std::vector<JournalRecord>& records) {
    // Each file is flushed on its own, once all records are in: a flush of
    // the whole file system would wait for whatever else the computer has
    // written.
    bool created = false;
    std::map<std::string, std::uint64_t, std::less<>> sizes;
    for (const JournalRecord& r : records)
        for (const JournalFile& f : r.files) {
            created = created || !disk::plainFileSize(dir / f.name);
            disk::patch(dir / f.name, f.ranges, f.size, false);
            sizes[f.name] = f.size;
        }
    for (const auto& [name, size] : sizes)
        disk::patch(dir / name, {}, size);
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
    const std::vector<JournalRecord> records = decodeJournal(bytes, journal);
    if (!records.empty()) {
        checkJournal(dir, records);
        applyJournal(dir, records);
    }
    disk::removeFile(journal);
    disk::syncFolder(dir);
    return true;
}

} // namespace dravelin
