// The redo journal of a save folder: the byte ranges that one unit of work
// changed, written as one file before any of them reaches the save files.
//
//   offset  size  what
//   0       4     "DRVJ"
//   4       4     version 1 (little-endian, like every number below)
//   8       8     n, the length of the entries that follow
//   16      n     the entries: a 32-bit count, then per file
//                   16-bit name length, the name (a plain name of the folder),
//                   64-bit new length of the file, 32-bit count of ranges,
//                   per range 64-bit offset, 32-bit length and the bytes
//   16 + n  4     CRC-32 of everything before it
//
// A journal whose length or checksum does not match is torn (the crash came
// while it was written) and counts for nothing, and so does one whose first
// four bytes are zero: a running game keeps its journal file from one unit to
// the next and erases its head once the ranges are in the files. Bytes past
// the checksum are left of a longer journal that the file held before. A
// complete one is replayed:
// each range is written at its offset and each file set to its new length.
// Replaying twice gives the same files, so a crash during the replay is
// finished by the next one.
#pragma once

#include "records/diskio.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dravelin {

namespace fs = std::filesystem;

// The journal's name inside the save folder.
inline constexpr const char* kJournalName = ".journal";

using JournalRange = disk::Patch;

struct JournalFile {
    std::string name;       // a plain file name of the folder
    std::uint64_t size = 0; // the file's length after the replay
    std::vector<JournalRange> ranges;
};

// A file name that stays inside the folder: not empty, no "/", not "." or
// "..", no NUL, at most 255 bytes, and not the journal itself.
bool isPlainFileName(std::string_view name);

std::vector<std::uint8_t> encodeJournal(const std::vector<JournalFile>& files);
// The journal holding these entry bytes: the header before them and the
// checksum after them (for the fuzzer, which shapes the entries).
std::vector<std::uint8_t> sealJournal(std::span<const std::uint8_t> entries);

// The entries of a complete journal, with ranges pointing into `bytes`; none
// for a torn or erased one. A complete journal whose entries do not fit
// together is refused with IoError naming `path`.
std::optional<std::vector<JournalFile>> decodeJournal(std::span<const std::uint8_t> bytes,
                                                      const fs::path& path);

// Refuses, with IoError, entries that name anything but a plain file of the
// folder, ranges past a file's new length, a file named twice, and a file that
// would grow with a gap the journal does not fill. Looks at the folder only.
void checkJournal(const fs::path& dir, const std::vector<JournalFile>& files);

// Writes the ranges into the files in place, creating a missing file, sets
// each file's length, and flushes them (and the folder, when a file was
// created) to the disk.
void applyJournal(const fs::path& dir, const std::vector<JournalFile>& files);

// On opening a folder: replays its complete journal after checking it, or
// drops a torn one, and then removes the journal. A journal that is refused
// stays, and nothing is changed. True when a journal was there.
bool replayJournal(const fs::path& dir);

} // namespace dravelin
