// The direct disk operations under the record functions. Only recordfile.cpp
// and the slot transaction use them; the rules go through rawfile::.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace dravelin::disk {

namespace fs = std::filesystem;

void read(const fs::path& path, std::uint64_t offset, std::span<std::uint8_t> out);
void write(const fs::path& path, std::uint64_t offset, std::span<const std::uint8_t> data);
void replace(const fs::path& path, std::span<const std::uint8_t> data);
void append(const fs::path& path, std::span<const std::uint8_t> data);
std::uint64_t size(const fs::path& path);
std::vector<std::uint8_t> readAll(const fs::path& path);
// Opens the file once and reads it whole into the memory that `place` gives
// for its size (exactly that many bytes).
void readWhole(const fs::path& path,
               const std::function<std::span<std::uint8_t>(std::uint64_t size)>& place);

// Creates the file anew with these bytes and flushes it to the disk (fsync)
// before returning.
void writeDurable(const fs::path& path, std::span<const std::uint8_t> data);
// Flushes a folder's entries (names created, renamed or removed) to the disk.
void syncFolder(const fs::path& dir);
void renameFile(const fs::path& from, const fs::path& to);
void removeFile(const fs::path& path);
// Creates the folder; an existing one is fine.
void makeFolder(const fs::path& dir);
void removeFolder(const fs::path& dir);

// A run of bytes to be written at an offset of a file.
struct Patch {
    std::uint64_t offset = 0;
    std::span<const std::uint8_t> bytes;
};
// Writes the patches into the file in place, creating it when it is missing,
// sets its length to `size` and, with `flush`, flushes the file's data to the
// disk.
void patch(const fs::path& path, std::span<const Patch> patches, std::uint64_t size,
           bool flush = true);
// Flushes everything written to the file system that holds `dir` (its files'
// data and its folders' entries) to the disk: one flush for any number of
// files.
void syncFileSystem(const fs::path& dir);
// The length of a plain file, none when nothing has the name; anything else
// under the name (a folder, a link) is refused.
std::optional<std::uint64_t> plainFileSize(const fs::path& path);

// Every change the disk operations make (a write, a flush, a rename, a
// removal) passes here first; a fault armed by a test refuses it.
void beforeChange(const fs::path& path);
// Every read of a file from the disk passes here first.
void beforeRead(const fs::path& path);
// True while a test has a fault armed: only then do the two above need the
// path.
bool faultArmed();

} // namespace dravelin::disk
