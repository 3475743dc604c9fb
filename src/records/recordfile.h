// Record-level file access: the records of a file of a store (store.h), named
// by its plain name, or of a file named by its path, which always goes to
// the disk.
#pragma once

#include "records/checks.h"
#include "records/fields.h"
#include "records/ioerror.h"
#include "records/store.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravelin {

namespace fs = std::filesystem;

// The disk operations on a file named by its path, for files outside any
// store (the slot list) and for the tools.
namespace rawfile {
// Reads exactly out.size() bytes at offset or throws IoError.
void read(const fs::path& path, std::uint64_t offset, std::span<std::uint8_t> out);
// Overwrites bytes at offset of an existing file; offset + size may reach at
// most one record past the end (an append), never leave a gap.
void write(const fs::path& path, std::uint64_t offset, std::span<const std::uint8_t> data);
// Creates the file anew with exactly these bytes. The old file is replaced only
// once the new content is completely on disk, so a failure never leaves it half
// written.
void replace(const fs::path& path, std::span<const std::uint8_t> data);
// Appends bytes at the end of an existing file.
void append(const fs::path& path, std::span<const std::uint8_t> data);
// The file size in bytes.
std::uint64_t size(const fs::path& path);
// Reads the whole file.
std::vector<std::uint8_t> readAll(const fs::path& path);
// True when the file exists.
bool exists(const fs::path& path);
// One file of a folder written whole.
struct FolderFile {
    std::string name; // a plain name inside the folder
    std::span<const std::uint8_t> bytes;
};
// Writes the folder `dir` anew with exactly these files, all or nothing: they
// are written into `dir`.part beside it, flushed with one flush of the file
// system, and the folder is renamed into place, replacing one there. A failure
// removes the .part folder; a crash leaves at most it, which the next call
// for `dir` removes.
void writeFolder(const fs::path& dir, const std::vector<FolderFile>& files);
} // namespace rawfile

// checkRecord() on a record of the file `name` of the store; the file's path
// is built only to name it in the error.
template <class R>
void checkRecordIn(const Store& store, std::string_view name, std::size_t index, const R& r) {
    static const fs::path unnamed;
    try {
        checkRecord(unnamed, index, r);
    } catch (const IoError&) {
        checkRecord(store.path(name), index, r);
        throw;
    }
}

// Number of records in the file; a file that does not hold whole records is
// refused.
template <class R> std::size_t recordCount(Store& store, std::string_view name) {
    const std::uint64_t size = store.size(name);
    if (size % R::kSize != 0)
        checkWholeRecords(store.path(name), size, R::kSize);
    return static_cast<std::size_t>(size / R::kSize);
}

// Every record read passes the checks of checks.h.
template <class R> R readRecord(Store& store, std::string_view name, std::size_t index) {
    std::array<std::uint8_t, R::kSize> bytes{};
    store.read(name, static_cast<std::uint64_t>(index) * R::kSize, bytes);
    R r = decodeRecord<R>(bytes);
    checkRecordIn(store, name, index, r);
    return r;
}

template <class R>
void writeRecord(Store& store, std::string_view name, std::size_t index, const R& r) {
    const auto bytes = encodeRecord(r);
    store.write(name, static_cast<std::uint64_t>(index) * R::kSize, bytes);
}

template <class R> std::vector<R> readAllRecords(Store& store, std::string_view name) {
    if constexpr (std::is_trivially_copyable_v<R>) {
        // Records held in memory as in their file are read straight into
        // their place.
        if (detail::sameLayoutInMemory<R>()) {
            std::vector<R> out;
            store.readWhole(name, [&](std::uint64_t size) {
                if (size % R::kSize != 0)
                    checkWholeRecords(store.path(name), size, R::kSize);
                out.resize(static_cast<std::size_t>(size / R::kSize));
                return std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(out.data()),
                                               out.size() * R::kSize);
            });
            for (std::size_t i = 0; i < out.size(); ++i)
                checkRecordIn(store, name, i, out[i]);
            return out;
        }
    }
    Store::FileBytes holder;
    const std::span<const std::uint8_t> bytes = store.view(name, holder);
    if (bytes.size() % R::kSize != 0)
        checkWholeRecords(store.path(name), bytes.size(), R::kSize);
    const std::size_t n = bytes.size() / R::kSize;
    // Each record is decoded into place once, not first zeroed with all the
    // others: a league's players are half a megabyte.
    std::vector<R> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        R& r = out.emplace_back();
        decodeRecord(bytes.data() + i * R::kSize, r);
        checkRecordIn(store, name, i, r);
    }
    return out;
}

// The checks of readAllRecords() on every record of the file, without
// keeping the records.
template <class R> void checkAllRecords(Store& store, std::string_view name) {
    Store::FileBytes holder;
    const std::span<const std::uint8_t> bytes = store.view(name, holder);
    if (bytes.size() % R::kSize != 0)
        checkWholeRecords(store.path(name), bytes.size(), R::kSize);
    R r;
    for (std::size_t i = 0; i < bytes.size() / R::kSize; ++i) {
        decodeRecord(bytes.data() + i * R::kSize, r);
        checkRecordIn(store, name, i, r);
    }
}

// Creates the file anew holding exactly these records. Records held in
// memory as in their file are written from where they are.
template <class R>
void writeAllRecords(Store& store, std::string_view name, std::span<const R> records) {
    if (const auto own = recordsAsFileBytes(records))
        return store.replace(name, *own);
    std::vector<std::uint8_t> bytes(records.size() * R::kSize);
    encodeRecords(records, bytes.data());
    store.replace(name, bytes);
}

template <class R> void appendRecord(Store& store, std::string_view name, const R& r) {
    const auto bytes = encodeRecord(r);
    store.append(name, bytes);
}

// The same on a file named by its path: a plain store of its folder.
template <class R> std::size_t recordCount(const fs::path& path) {
    Store store(path.parent_path());
    return recordCount<R>(store, path.filename().native());
}
template <class R> R readRecord(const fs::path& path, std::size_t index) {
    Store store(path.parent_path());
    return readRecord<R>(store, path.filename().native(), index);
}
template <class R> void writeRecord(const fs::path& path, std::size_t index, const R& r) {
    Store store(path.parent_path());
    writeRecord(store, path.filename().native(), index, r);
}
template <class R> std::vector<R> readAllRecords(const fs::path& path) {
    Store store(path.parent_path());
    return readAllRecords<R>(store, path.filename().native());
}
template <class R> void checkAllRecords(const fs::path& path) {
    Store store(path.parent_path());
    checkAllRecords<R>(store, path.filename().native());
}
template <class R> void writeAllRecords(const fs::path& path, std::span<const R> records) {
    Store store(path.parent_path());
    writeAllRecords<R>(store, path.filename().native(), records);
}
template <class R> void appendRecord(const fs::path& path, const R& r) {
    Store store(path.parent_path());
    appendRecord(store, path.filename().native(), r);
}

} // namespace dravelin
