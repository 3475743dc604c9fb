// The redo journal of a save folder: the byte ranges that the units of work
// changed, each unit written as one record before any of its ranges reaches
// the save files. The file holds records back to back from its start:
//
//   offset  size  what
//   0       4     "DRVJ"
//   4       4     version 2 (little-endian, like every number below)
//   8       8     n, the length of the entries that follow
//   16      8     the run: the same in every record written since the files
//                 were last flushed whole
//   24      4     the record's place in its run: 0 for the record at the
//                 start of the file, one more for each record after it
//   28      n     the entries: a 32-bit count, then per file
//                   16-bit name length, the name (a plain name of the folder),
//                   64-bit new length of the file, 32-bit count of ranges,
//                   per range 64-bit offset, 32-bit length and the bytes
//   28 + n  4     CRC-32 of everything before it
//
// The records that count are the unbroken run from the start: the first one,
// and every one after it that is complete and intact and carries the same run
// and the next place. The first record that is not ends the journal: a record
// torn by a crash while it was written, a head erased with zeros, or the
// leftover of a run that the files had taken in whole before the file was
// written again from its start. A version 1 journal (a 16-byte head without
// run and place) is a run of that one record.
//
// Replaying writes each range of each record at its offset and sets each
// file to its new length, record after record. Replaying twice gives the same
// files, so a crash during the replay is finished by the next one.
#pragma once

#include "records/diskio.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace dravelin {

class Store;

namespace fs = std::filesystem;

// The length of a record's head, before its entries.
inline constexpr std::size_t kJournalHead = 28;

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

// One unit's record.
struct JournalRecord {
    std::uint64_t run = 0;
    std::uint32_t place = 0;
    std::vector<JournalFile> files;
};

// The record of one unit's changes, at `place` of `run`.
std::vector<std::uint8_t> encodeJournal(const std::vector<JournalFile>& files,
                                        std::uint64_t run = 1, std::uint32_t place = 0);
// The record holding these entry bytes, first of its run: the header before
// them and the checksum after them (for the fuzzer, which shapes the entries).
std::vector<std::uint8_t> sealJournal(std::span<const std::uint8_t> entries);

// The records that count, in order, with ranges pointing into `bytes`; none
// for a torn or erased journal. A complete record whose entries do not fit
// together is refused with IoError naming `path`.
std::vector<JournalRecord> decodeJournal(std::span<const std::uint8_t> bytes, const fs::path& path);

// Refuses, with IoError, entries that name anything but a plain file of the
// folder, ranges past a file's new length, a file named twice in one record,
// and a file that the records leave with a gap that neither the folder nor
// the journal fills. Looks at the folder only.
void checkJournal(const fs::path& dir, const std::vector<JournalFile>& files);
void checkJournal(const fs::path& dir, const std::vector<JournalRecord>& records);
// The same against the folder's files as the store holds them.
void checkJournal(Store& folder, const std::vector<JournalRecord>& records);

// Writes the records' ranges into the files in place, in order, creating a
// missing file, sets each file's length, and flushes each file once (and the
// folder, when a file was created) to the disk.
void applyJournal(const fs::path& dir, const std::vector<JournalRecord>& records);

// On opening a folder: replays its journal's records after checking them all,
// or drops a torn one, and then removes the journal. A journal that is
// refused stays, and nothing is changed. True when a journal was there.
bool replayJournal(const fs::path& dir);

} // namespace dravelin
