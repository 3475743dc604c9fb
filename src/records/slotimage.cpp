#include "records/slotimage.h"

#include "records/diskio.h"
#include "records/ioerror.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <system_error>

namespace dravelin {

namespace {

// Neighbouring changes closer than this are written as one range: the bytes
// between them are the file's own and cost less than a second range's header.
constexpr std::uint64_t kJoinGap = 16;

[[noreturn]] void pastEnd(const fs::path& path, std::uint64_t offset, std::uint64_t size) {
    throw IoError(path, "záznam za koncem souboru (pozice " + std::to_string(offset) +
                            ", délka souboru " + std::to_string(size) + ")");
}

} // namespace

fs::path SlotImage::normalFolder(const fs::path& dir) {
    // The added "x" lets one rule cover a trailing slash and dot parts: "saves/1/" and "saves/./1"
    // both normalise to "saves/1/x", whose parent is "saves/1".
    return (dir / "x").lexically_normal().parent_path();
}

SlotImage::SlotImage(const fs::path& dir) : dir_(normalFolder(dir)) {}

SlotImage::SlotImage(const fs::path& dir, Files files)
    : dir_(normalFolder(dir)), detached_(true), files_(std::move(files)) {}

SlotImage::~SlotImage() {
    // The files take in the journal's records for good before it goes. When
    // that fails the journal stays, and the slot's next opening replays it.
    if (journal_.open)
        try {
            disk::syncFileSystem(dir_);
            disk::removeFile(dir_ / kJournalName);
        } catch (const IoError&) {
        }
}

void SlotImage::loadAll() {
    if (detached_)
        return;
    std::error_code ec;
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_, ec)) {
        const std::string name = e.path().filename().native();
        if (isPlainFileName(name) && e.path().extension() != ".tmp" &&
            e.symlink_status(ec).type() == fs::file_type::regular)
            names.push_back(name);
    }
    // A folder that cannot be listed (a slot that does not exist) holds
    // nothing yet: each file is then read when it is used, and a missing one
    // is reported by its own name.
    for (const std::string& name : names)
        load(name);
}

std::vector<std::uint8_t>* SlotImage::find(std::string_view name) {
    for (const Recent& r : recent_)
        if (r.file && r.name == name)
            return r.file;
    const auto it = files_.find(name);
    if (it == files_.end())
        return nullptr;
    // Replaces the entries in turn. The stored view and pointer stay good while other files are
    // added, since a std::map does not move its elements; only forget() removes them, and it
    // empties this cache too.
    recent_[nextRecent_] = {it->first, &it->second};
    nextRecent_ = (nextRecent_ + 1) % recent_.size();
    return &it->second;
}

std::vector<std::uint8_t>& SlotImage::load(std::string_view name) {
    if (std::vector<std::uint8_t>* f = find(name))
        return *f;
    if (detached_)
        throw IoError(dir_ / name, "soubor chybí");
    // Room for a file to grow by a little: the chronicle's files add a few
    // records a day, and a file read to its length is copied whole at its
    // first append.
    std::vector<std::uint8_t> bytes;
    disk::readWhole(dir_ / name, [&](std::uint64_t size) {
        bytes.reserve(static_cast<std::size_t>(size + size / 16 + 4096));
        bytes.resize(static_cast<std::size_t>(size));
        return std::span<std::uint8_t>(bytes);
    });
    return files_.emplace(std::string(name), std::move(bytes)).first->second;
}

bool SlotImage::exists(std::string_view name) {
    if (find(name))
        return true;
    if (detached_)
        return false;
    std::error_code ec;
    if (!fs::exists(dir_ / name, ec))
        return false;
    load(name);
    return true;
}

// The span looks straight into the held bytes: a later write, replace or append to the same file
// may move them, and forget() frees them.
std::span<const std::uint8_t> SlotImage::bytes(std::string_view name) {
    return load(name);
}

void SlotImage::read(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out) {
    const std::vector<std::uint8_t>& f = load(name);
    const std::uint64_t size = f.size();
    // Compared by subtraction because offset + out.size() could wrap around for a huge offset; the
    // first test keeps size - offset from going below zero.
    if (offset > size || size - offset < out.size())
        pastEnd(dir_ / name, offset, size);
    std::memcpy(out.data(), f.data() + offset, out.size());
}

SlotImage::Dirty& SlotImage::dirty(std::string_view name, const std::vector<std::uint8_t>& now,
                                   bool onDisk) {
    auto it = dirty_.find(name);
    if (it == dirty_.end()) {
        Dirty d;
        d.diskSize = now.size();
        d.onDisk = onDisk;
        d.kept = disk_.find(name) != disk_.end();
        it = dirty_.emplace(std::string(name), std::move(d)).first;
    }
    return it->second;
}

void SlotImage::keepDisk(std::string_view name, Dirty& d, const std::vector<std::uint8_t>& now) {
    // Until a change below the end the unit has only appended: what the
    // disk holds is the file up to the length it had.
    if (d.kept || !d.onDisk)
        return;
    disk_.emplace(std::string(name), now).first->second.resize(d.diskSize);
    d.kept = true;
}

std::span<const std::uint8_t> SlotImage::diskBytes(std::string_view name, const Dirty& d,
                                                   const std::vector<std::uint8_t>& now) const {
    if (!d.onDisk)
        return {};
    if (d.kept)
        return disk_.find(name)->second;
    return std::span<const std::uint8_t>(now.data(), d.diskSize);
}

std::span<const std::uint8_t> SlotImage::committed(std::string_view name) {
    const auto d = dirty_.find(name);
    if (d == dirty_.end())
        return bytes(name);
    return diskBytes(name, d->second, files_.find(name)->second);
}

const std::vector<std::uint64_t>* SlotImage::touchedChunks(std::string_view name) const {
    const auto it = dirty_.find(name);
    return it == dirty_.end() ? nullptr : &it->second.chunks;
}

void SlotImage::Dirty::add(std::uint64_t start, std::uint64_t end) {
    if (start >= end)
        return;
    // With 16-byte chunks, the range 20 to 40 touches chunks 1 and 2: 20 / 16 is 1 and 39 / 16 is
    // 2. In word 0 the two masks below leave binary 110. Using end - 1 keeps a range that ends on
    // a chunk border from marking the next chunk.
    const std::uint64_t first = start / kChunk, last = (end - 1) / kChunk;
    if (last / 64 >= chunks.size())
        chunks.resize(last / 64 + 1);
    for (std::uint64_t w = first / 64; w <= last / 64; ++w) {
        std::uint64_t bits = ~std::uint64_t{0};
        if (w == first / 64)
            bits &= ~std::uint64_t{0} << (first % 64);
        if (w == last / 64)
            bits &= ~std::uint64_t{0} >> (63 - last % 64);
        chunks[w] |= bits;
    }
}

namespace {

// True when the kChunk bytes at a and b differ; two word compares, inline.
bool chunkDiffers(const std::uint8_t* a, const std::uint8_t* b) {
    // The two 8-byte compares cover exactly 16 bytes, so another chunk size must not compile
    // without a change here.
    static_assert(kSlotImageChunk == 16);
    std::uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&a1, a + 8, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&b1, b + 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) != 0;
}

} // namespace

void SlotImage::write(std::string_view name, std::uint64_t offset,
                      std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t>& f = load(name);
    const std::uint64_t size = f.size();
    if (offset > size)
        pastEnd(dir_ / name, offset, size);
    const std::size_t at = static_cast<std::size_t>(offset);
    const std::size_t overlap = std::min<std::size_t>(data.size(), f.size() - at);
    if (overlap == data.size() && std::memcmp(f.data() + at, data.data(), overlap) == 0)
        return;
    Dirty& d = dirty(name, f, true);
    if (offset < d.diskSize && !d.kept)
        keepDisk(name, d, f);
    d.add(offset, offset + data.size());
    if (at + data.size() > f.size())
        f.resize(at + data.size());
    std::memcpy(f.data() + at, data.data(), data.size());
}

void SlotImage::replace(std::string_view name, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t>* f = exists(name) ? find(name) : nullptr;
    if (!f) {
        Dirty& d = dirty(name, {}, false);
        d.add(0, data.size());
        files_.emplace(std::string(name), std::vector<std::uint8_t>(data.begin(), data.end()));
        return;
    }
    if (std::equal(data.begin(), data.end(), f->begin(), f->end()))
        return;
    Dirty& d = dirty(name, *f, true);
    keepDisk(name, d, *f);
    d.add(0, data.size());
    f->assign(data.begin(), data.end());
}

void SlotImage::append(std::string_view name, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t>& f = load(name);
    if (data.empty())
        return;
    Dirty& d = dirty(name, f, true);
    // The marks use the length before the insert, which is where the new bytes start.
    d.add(f.size(), f.size() + data.size());
    f.insert(f.end(), data.begin(), data.end());
}

std::vector<JournalFile> SlotImage::changes() const {
    constexpr std::uint64_t kWord = 64 * kChunk; // the bytes of one word of chunk bits
    std::vector<JournalFile> out;
    for (const auto& [name, d] : dirty_) {
        const std::vector<std::uint8_t>& f = files_.find(name)->second;
        const std::span<const std::uint8_t> disk = diskBytes(name, d, f);
        // The touched chunks whose bytes differ from the disk's, or lie past
        // its end.
        std::vector<std::uint64_t> changed(d.chunks.size());
        for (std::size_t w = 0; w < d.chunks.size(); ++w) {
            std::uint64_t bits = d.chunks[w];
            const std::uint64_t start = w * kWord;
            if (bits == 0)
                continue;
            if (start >= f.size())
                break;
            const std::uint64_t end = std::min<std::uint64_t>(start + kWord, f.size());
            if (end <= disk.size() && std::memcmp(f.data() + start, disk.data() + start,
                                                  static_cast<std::size_t>(end - start)) == 0)
                continue;
            for (; bits != 0; bits &= bits - 1) {
                const int bit = std::countr_zero(bits);
                const std::uint64_t from = start + static_cast<std::uint64_t>(bit) * kChunk;
                if (from >= f.size())
                    break;
                const std::uint64_t to = std::min<std::uint64_t>(from + kChunk, f.size());
                const bool differs =
                    to > disk.size() ||
                    (to - from == kChunk ? chunkDiffers(f.data() + from, disk.data() + from)
                                         : std::memcmp(f.data() + from, disk.data() + from,
                                                       static_cast<std::size_t>(to - from)) != 0);
                if (differs)
                    changed[w] |= std::uint64_t{1} << bit;
            }
        }
        const auto isChanged = [&](std::uint64_t c) {
            return (changed[c / 64] >> (c % 64) & 1) != 0;
        };
        JournalFile j;
        j.name = name;
        j.size = f.size();
        // Runs of changed chunks, neighbours closer than kJoinGap joined:
        // the bytes between are the file's own and cost less than a second
        // range's header.
        const std::uint64_t chunks =
            std::min<std::uint64_t>((f.size() + kChunk - 1) / kChunk, changed.size() * 64);
        std::uint64_t c = 0;
        while (c < chunks) {
            const std::uint64_t word = changed[c / 64] >> (c % 64);
            if (word == 0) {
                c = (c / 64 + 1) * 64;
                continue;
            }
            c += static_cast<std::uint64_t>(std::countr_zero(word));
            if (c >= chunks)
                break;
            const std::uint64_t first = c;
            std::uint64_t last = c; // the last changed chunk of the run
            for (++c; c < chunks && c - last <= 1 + kJoinGap / kChunk; ++c)
                if (isChanged(c))
                    last = c;
            const std::uint64_t start = first * kChunk;
            const std::uint64_t stop = std::min<std::uint64_t>((last + 1) * kChunk, f.size());
            j.ranges.push_back(
                {start, std::span<const std::uint8_t>(f.data() + start, stop - start)});
            c = last + 1;
        }
        if (j.ranges.empty() && d.onDisk && j.size == d.diskSize)
            continue;
        out.push_back(std::move(j));
    }
    return out;
}

void SlotImage::markClean() {
    constexpr std::uint64_t kWord = 64 * kChunk;
    for (const auto& [name, d] : dirty_) {
        const std::vector<std::uint8_t>& f = files_.find(name)->second;
        // A file that the units have only created or appended to keeps no
        // copy: the disk holds the file as it is.
        auto it = disk_.find(name);
        if (it == disk_.end())
            continue;
        // Only touched chunks can differ, and a file changes its length only
        // through touched chunks (a write past its end, an append, a
        // replace): their words are copied. A file that grows by a few
        // records a day (the chronicle's) is not copied whole every day.
        std::vector<std::uint8_t>& disk = it->second;
        disk.resize(f.size());
        for (std::size_t w = 0; w < d.chunks.size() && w * kWord < f.size(); ++w)
            if (d.chunks[w] != 0) {
                const std::size_t start = w * kWord;
                const std::size_t end = std::min<std::size_t>(start + kWord, f.size());
                std::memcpy(disk.data() + start, f.data() + start, end - start);
            }
    }
    dirty_.clear();
    ++epoch_.commits;
}

void SlotImage::forget() {
    ++epoch_.drops;
    recent_ = {};
    if (detached_) {
        for (const auto& [name, d] : dirty_) {
            if (d.kept)
                files_.find(name)->second = disk_.find(name)->second;
            else if (d.onDisk)
                files_.find(name)->second.resize(d.diskSize);
            else
                files_.erase(files_.find(name));
        }
        dirty_.clear();
        return;
    }
    files_.clear();
    dirty_.clear();
    disk_.clear();
}

} // namespace dravelin
