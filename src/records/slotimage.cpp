#include "records/slotimage.h"

#include "records/diskio.h"
#include "records/ioerror.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace dravelin {

namespace {

// The open images, the newest last.
std::vector<SlotImage*>& images() {
    static std::vector<SlotImage*> all;
    return all;
}

// The folder as the record functions name it, without "." or a trailing "/".
std::string folderKey(const fs::path& dir) {
    return (dir / "x").lexically_normal().parent_path().native();
}

// Neighbouring changes closer than this are written as one range: the bytes
// between them are the file's own and cost less than a second range's header.
constexpr std::uint64_t kJoinGap = 16;

[[noreturn]] void pastEnd(const fs::path& path, std::uint64_t offset, std::uint64_t size) {
    throw IoError(path, "záznam za koncem souboru (pozice " + std::to_string(offset) +
                            ", délka souboru " + std::to_string(size) + ")");
}

} // namespace

SlotImage::SlotImage(const fs::path& dir) : dir_(folderKey(dir)), key_(dir_.native()) {
    images().push_back(this);
}

SlotImage::~SlotImage() {
    auto& all = images();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

SlotImage* SlotImage::of(const fs::path& dir) {
    const std::string key = folderKey(dir);
    auto& all = images();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->key_ == key)
            return *it;
    return nullptr;
}

SlotImage* SlotImage::at(const fs::path& dir) {
    auto& all = images();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->key_ == dir.native())
            return *it;
    return all.empty() ? nullptr : of(dir);
}

SlotImage* SlotImage::serving(const fs::path& path) {
    auto& all = images();
    if (all.empty())
        return nullptr;
    // The rules name the files as folder / name: a plain string test serves
    // them; any other spelling is compared in its normal form.
    const std::string& p = path.native();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const std::string& d = (*it)->key_;
        if (p.size() > d.size() + 1 && p.compare(0, d.size(), d) == 0 && p[d.size()] == '/') {
            const std::string_view name = std::string_view(p).substr(d.size() + 1);
            if (isPlainFileName(name))
                return *it;
        }
    }
    const std::string name = path.filename().native();
    if (!isPlainFileName(name))
        return nullptr;
    return of(path.parent_path());
}

std::string_view SlotImage::nameOf(const fs::path& path) {
    const std::string& p = path.native();
    const std::size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string_view(p) : std::string_view(p).substr(slash + 1);
}

void SlotImage::loadAll() {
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
    const auto it = files_.find(name);
    return it == files_.end() ? nullptr : &it->second;
}

std::vector<std::uint8_t>& SlotImage::load(std::string_view name) {
    if (std::vector<std::uint8_t>* f = find(name))
        return *f;
    std::vector<std::uint8_t> bytes = disk::readAll(dir_ / name);
    return files_.emplace(std::string(name), std::move(bytes)).first->second;
}

bool SlotImage::exists(std::string_view name) {
    if (find(name))
        return true;
    std::error_code ec;
    if (!fs::exists(dir_ / name, ec))
        return false;
    load(name);
    return true;
}

std::span<const std::uint8_t> SlotImage::bytes(std::string_view name) {
    return load(name);
}

void SlotImage::read(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out) {
    const std::vector<std::uint8_t>& f = load(name);
    const std::uint64_t size = f.size();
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
        it = dirty_.emplace(std::string(name), std::move(d)).first;
    }
    return it->second;
}

void SlotImage::Dirty::add(std::uint64_t start, std::uint64_t end) {
    if (start >= end)
        return;
    // Joins every range that touches [start - gap, end + gap). A range that
    // joins the one before it grows that one in place: a day rewrites the
    // same records again and again.
    auto it = ranges.upper_bound(start);
    if (it != ranges.begin()) {
        const auto before = std::prev(it);
        if (before->second + kJoinGap >= start) {
            if (end <= before->second)
                return;
            before->second = end;
            while (it != ranges.end() && it->first <= before->second + kJoinGap) {
                before->second = std::max(before->second, it->second);
                it = ranges.erase(it);
            }
            return;
        }
    }
    while (it != ranges.end() && it->first <= end + kJoinGap) {
        end = std::max(end, it->second);
        it = ranges.erase(it);
    }
    ranges.emplace_hint(it, start, end);
}

bool SlotImage::Dirty::covers(std::uint64_t start, std::uint64_t end) const {
    auto it = ranges.upper_bound(start);
    if (it == ranges.begin())
        return false;
    --it;
    return it->second >= end;
}

void SlotImage::markDifferences(Dirty& d, std::uint64_t base, std::span<const std::uint8_t> before,
                                std::span<const std::uint8_t> after) {
    const std::size_t common = std::min(before.size(), after.size());
    std::size_t i = 0;
    while (i < common) {
        // Equal stretches are skipped eight bytes at a time.
        while (i + 8 <= common && std::memcmp(before.data() + i, after.data() + i, 8) == 0)
            i += 8;
        while (i < common && before[i] == after[i])
            ++i;
        if (i == common)
            break;
        const std::size_t start = i;
        std::size_t end = i + 1;
        for (std::size_t k = end; k < common && k < end + kJoinGap; ++k)
            if (before[k] != after[k])
                end = k + 1;
        d.add(base + start, base + end);
        i = end;
    }
    if (after.size() > before.size())
        d.add(base + before.size(), base + after.size());
}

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
    // Bytes already marked need no second look: a day writes the same
    // squads again and again.
    if (!d.covers(offset, offset + overlap))
        markDifferences(d, offset, std::span<const std::uint8_t>(f.data() + at, overlap), data);
    else if (overlap < data.size())
        d.add(offset + overlap, offset + data.size());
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
    markDifferences(d, 0, *f, data);
    f->assign(data.begin(), data.end());
}

void SlotImage::append(std::string_view name, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t>& f = load(name);
    if (data.empty())
        return;
    Dirty& d = dirty(name, f, true);
    d.add(f.size(), f.size() + data.size());
    f.insert(f.end(), data.begin(), data.end());
}

std::vector<JournalFile> SlotImage::changes() const {
    std::vector<JournalFile> out;
    for (const auto& [name, d] : dirty_) {
        const std::vector<std::uint8_t>& f = files_.find(name)->second;
        JournalFile j;
        j.name = name;
        j.size = f.size();
        for (const auto& [start, end] : d.ranges) {
            if (start >= f.size())
                break;
            const std::uint64_t stop = std::min<std::uint64_t>(end, f.size());
            j.ranges.push_back(
                {start, std::span<const std::uint8_t>(f.data() + start, stop - start)});
        }
        if (j.ranges.empty() && d.onDisk && j.size == d.diskSize)
            continue;
        out.push_back(std::move(j));
    }
    return out;
}

void SlotImage::forget() {
    files_.clear();
    dirty_.clear();
}

} // namespace dravelin
