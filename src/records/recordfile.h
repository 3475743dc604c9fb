// Record-level file access. The files of a save folder whose image is open
// (records/slotimage.h) are served from memory; any other file is opened,
// read or written at the record, and closed again.
#pragma once

#include "records/checks.h"
#include "records/fields.h"
#include "records/ioerror.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace dravelin {

namespace fs = std::filesystem;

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
// Memory for a whole file's bytes, left as it comes: the file fills it.
using FileBytes = std::unique_ptr<std::uint8_t[]>;
// The whole file without a copy where the file is held in memory (a slot's
// image); otherwise read into `holder`. Valid until the file is next changed.
std::span<const std::uint8_t> view(const fs::path& path, FileBytes& holder);
// Reads the whole file into the memory that `place` gives for its size
// (exactly that many bytes): one reading, where view() and a copy would be
// two.
void readWhole(const fs::path& path,
               const std::function<std::span<std::uint8_t>(std::uint64_t size)>& place);
// True when the file exists.
bool exists(const fs::path& path);
// read() and write() on the file `name` (a plain name) of `folder`: the files
// of an open image are served without building their path, which the league
// files' records, read and written thousands of times a day, would pay for
// at every record.
void read(const fs::path& folder, std::string_view name, std::uint64_t offset,
          std::span<std::uint8_t> out);
void write(const fs::path& folder, std::string_view name, std::uint64_t offset,
           std::span<const std::uint8_t> data);
} // namespace rawfile

// checkRecord() on a record of the file `name` of `folder`; the file's path is
// built only to name it in the error.
template <class R>
void checkRecordIn(const fs::path& folder, std::string_view name, std::size_t index, const R& r) {
    static const fs::path unnamed;
    try {
        checkRecord(unnamed, index, r);
    } catch (const IoError&) {
        checkRecord(folder / name, index, r);
        throw;
    }
}

// Number of records in the file; a file that does not hold whole records is
// refused.
template <class R> std::size_t recordCount(const fs::path& path) {
    const std::uint64_t size = rawfile::size(path);
    checkWholeRecords(path, size, R::kSize);
    return static_cast<std::size_t>(size / R::kSize);
}

// Every record read passes the checks of checks.h.
template <class R> R readRecord(const fs::path& path, std::size_t index) {
    std::array<std::uint8_t, R::kSize> bytes{};
    rawfile::read(path, static_cast<std::uint64_t>(index) * R::kSize, bytes);
    R r = decodeRecord<R>(bytes);
    checkRecord(path, index, r);
    return r;
}

template <class R> void writeRecord(const fs::path& path, std::size_t index, const R& r) {
    const auto bytes = encodeRecord(r);
    rawfile::write(path, static_cast<std::uint64_t>(index) * R::kSize, bytes);
}

template <class R> std::vector<R> readAllRecords(const fs::path& path) {
    if constexpr (std::is_trivially_copyable_v<R>) {
        // Records held in memory as in their file are read straight into
        // their place.
        if (detail::sameLayoutInMemory<R>()) {
            std::vector<R> out;
            rawfile::readWhole(path, [&](std::uint64_t size) {
                checkWholeRecords(path, size, R::kSize);
                out.resize(static_cast<std::size_t>(size / R::kSize));
                return std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(out.data()),
                                               out.size() * R::kSize);
            });
            for (std::size_t i = 0; i < out.size(); ++i)
                checkRecord(path, i, out[i]);
            return out;
        }
    }
    rawfile::FileBytes holder;
    const std::span<const std::uint8_t> bytes = rawfile::view(path, holder);
    checkWholeRecords(path, bytes.size(), R::kSize);
    const std::size_t n = bytes.size() / R::kSize;
    // Each record is decoded into place once, not first zeroed with all the
    // others: a league's players are half a megabyte.
    std::vector<R> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        R& r = out.emplace_back();
        decodeRecord(bytes.data() + i * R::kSize, r);
        checkRecord(path, i, r);
    }
    return out;
}

// The checks of readAllRecords() on every record of the file, without
// keeping the records.
template <class R> void checkAllRecords(const fs::path& path) {
    rawfile::FileBytes holder;
    const std::span<const std::uint8_t> bytes = rawfile::view(path, holder);
    checkWholeRecords(path, bytes.size(), R::kSize);
    R r;
    for (std::size_t i = 0; i < bytes.size() / R::kSize; ++i) {
        decodeRecord(bytes.data() + i * R::kSize, r);
        checkRecord(path, i, r);
    }
}

// Creates the file anew holding exactly these records. Records held in
// memory as in their file are written from where they are.
template <class R> void writeAllRecords(const fs::path& path, std::span<const R> records) {
    if (const auto own = recordsAsFileBytes(records))
        return rawfile::replace(path, *own);
    std::vector<std::uint8_t> bytes(records.size() * R::kSize);
    encodeRecords(records, bytes.data());
    rawfile::replace(path, bytes);
}

template <class R> void appendRecord(const fs::path& path, const R& r) {
    const auto bytes = encodeRecord(r);
    rawfile::append(path, bytes);
}

} // namespace dravelin
