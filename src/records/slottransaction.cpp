#include "records/slottransaction.h"

#include "records/diskio.h"
#include "records/ioerror.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace dravelin {

namespace {

SlotTransaction* active = nullptr;

// The folder as the record functions name it, without "." or a trailing "/".
fs::path folderKey(const fs::path& dir) {
    return (dir / "x").lexically_normal().parent_path();
}

const std::vector<std::uint8_t> kMarkerBytes = {'o', 'k', '\n'};

} // namespace

SlotTransaction::SlotTransaction(const fs::path& slotDir) : dir_(folderKey(slotDir)) {
    if (active) {
        if (active->dir_ != dir_)
            throw std::logic_error("another save folder is already open for writing: " +
                                   active->dir_.string());
        joined_ = true;
        return;
    }
    active = this;
}

SlotTransaction::~SlotTransaction() {
    if (!joined_ && active == this)
        active = nullptr;
}

SlotTransaction* SlotTransaction::serving(const fs::path& path) {
    if (!active)
        return nullptr;
    // The rules name the files as folder / name: a plain string test serves
    // them; any other spelling is compared in its normal form.
    const std::string& p = path.native();
    const std::string& d = active->dir_.native();
    if (p.size() > d.size() + 1 && p.compare(0, d.size(), d) == 0 && p[d.size()] == '/' &&
        p.find('/', d.size() + 1) == std::string::npos && p.compare(d.size() + 1, 2, "..") != 0 &&
        p.substr(d.size() + 1) != ".")
        return active;
    return path.parent_path().lexically_normal() == active->dir_ ? active : nullptr;
}

SlotTransaction::File& SlotTransaction::load(const fs::path& path) {
    const std::string name = path.filename().string();
    auto it = files_.find(name);
    if (it == files_.end())
        it = files_.emplace(name, File{disk::readAll(path), false}).first;
    return it->second;
}

void SlotTransaction::read(const fs::path& path, std::uint64_t offset,
                           std::span<std::uint8_t> out) {
    const File& f = load(path);
    const std::uint64_t size = f.bytes.size();
    if (offset > size || size - offset < out.size())
        throw IoError(path, "záznam za koncem souboru (pozice " + std::to_string(offset) +
                                ", délka souboru " + std::to_string(size) + ")");
    std::copy_n(f.bytes.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
}

void SlotTransaction::write(const fs::path& path, std::uint64_t offset,
                            std::span<const std::uint8_t> data) {
    File& f = load(path);
    const std::uint64_t size = f.bytes.size();
    if (offset > size)
        throw IoError(path, "záznam za koncem souboru (pozice " + std::to_string(offset) +
                                ", délka souboru " + std::to_string(size) + ")");
    const std::size_t at = static_cast<std::size_t>(offset);
    if (at + data.size() > f.bytes.size()) {
        f.bytes.resize(at + data.size());
        f.changed = true;
    } else if (!std::equal(data.begin(), data.end(),
                           f.bytes.begin() + static_cast<std::ptrdiff_t>(at))) {
        f.changed = true;
    }
    std::copy(data.begin(), data.end(), f.bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

void SlotTransaction::replace(const fs::path& path, std::span<const std::uint8_t> data) {
    const std::string name = path.filename().string();
    auto it = files_.find(name);
    if (it == files_.end()) {
        files_.emplace(name, File{std::vector<std::uint8_t>(data.begin(), data.end()), true});
        return;
    }
    File& f = it->second;
    if (!std::equal(data.begin(), data.end(), f.bytes.begin(), f.bytes.end())) {
        f.bytes.assign(data.begin(), data.end());
        f.changed = true;
    }
}

void SlotTransaction::append(const fs::path& path, std::span<const std::uint8_t> data) {
    File& f = load(path);
    if (data.empty())
        return;
    f.bytes.insert(f.bytes.end(), data.begin(), data.end());
    f.changed = true;
}

std::uint64_t SlotTransaction::size(const fs::path& path) {
    return load(path).bytes.size();
}

std::vector<std::uint8_t> SlotTransaction::readAll(const fs::path& path) {
    return load(path).bytes;
}

bool SlotTransaction::exists(const fs::path& path) const {
    return files_.count(path.filename().string()) != 0 || fs::exists(path);
}

void SlotTransaction::commit() {
    if (joined_)
        return;
    std::vector<const std::pair<const std::string, File>*> changed;
    for (const auto& entry : files_)
        if (entry.second.changed)
            changed.push_back(&entry);
    if (changed.empty())
        return;
    const fs::path staging = dir_ / kStagingFolder;
    // A folder left by a crash was settled when the slot was opened; what is
    // still there now is leftover work of this run and never counts.
    recover(dir_);
    disk::makeFolder(staging);
    for (const auto* entry : changed)
        disk::writeDurable(staging / entry->first, entry->second.bytes);
    disk::syncFolder(staging);
    disk::writeDurable(staging / kMarker, kMarkerBytes);
    disk::syncFolder(staging);
    // The new state counts from here: a failure below is finished by recover().
    for (const auto* entry : changed)
        disk::renameFile(staging / entry->first, dir_ / entry->first);
    disk::syncFolder(dir_);
    disk::removeFile(staging / kMarker);
    disk::removeFolder(staging);
    disk::syncFolder(dir_);
    for (auto& entry : files_)
        entry.second.changed = false;
}

void SlotTransaction::recover(const fs::path& slotDir) {
    const fs::path dir = folderKey(slotDir);
    const fs::path staging = dir / kStagingFolder;
    std::error_code ec;
    // A file written whole outside a unit (the game state saved on closing)
    // goes to "<name>.tmp" first and is renamed over the old one; a crash
    // before the rename leaves the old file as it was and the copy behind.
    std::vector<fs::path> unfinished;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".tmp" &&
            fs::symlink_status(e.path(), ec).type() == fs::file_type::regular)
            unfinished.push_back(e.path());
    for (const fs::path& p : unfinished)
        disk::removeFile(p);
    ec.clear();
    const fs::file_status st = fs::symlink_status(staging, ec);
    if (ec || st.type() == fs::file_type::not_found)
        return;
    if (st.type() != fs::file_type::directory)
        throw IoError(staging, "není složka");
    const bool finish = fs::symlink_status(staging / kMarker, ec).type() == fs::file_type::regular;
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(staging, ec)) {
        const std::string name = e.path().filename().string();
        if (name != kMarker)
            names.push_back(name);
    }
    if (ec)
        throw IoError(staging, ec.message());
    if (finish) {
        for (const std::string& name : names)
            if (fs::symlink_status(staging / name, ec).type() == fs::file_type::regular)
                disk::renameFile(staging / name, dir / name);
        disk::syncFolder(dir);
    }
    for (const std::string& name : names) {
        const fs::path p = staging / name;
        if (fs::symlink_status(p, ec).type() == fs::file_type::directory) {
            fs::remove_all(p, ec);
            if (ec)
                throw IoError(p, ec.message());
        } else {
            disk::removeFile(p);
        }
    }
    disk::removeFile(staging / kMarker);
    disk::removeFolder(staging);
    disk::syncFolder(dir);
}

} // namespace dravelin
