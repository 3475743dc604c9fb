// The files of one save folder held in memory. The running game's store
// (store.h) holds the image of its slot and serves every record read from it;
// a unit of work (slottransaction.h) changes the image and notes which byte
// ranges it changed, and its commit writes exactly those ranges to the disk
// through the journal (journal.h).
//
// The image knows no file names of its own: whatever plain file of the folder
// a rule reads or writes is held, the ones read when the image was opened and
// any other one read or created later. The journal and the copies that a crash
// leaves (*.tmp) are never part of it.
#pragma once

#include "records/journal.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravelin {

namespace fs = std::filesystem;

// The bytes of a file that one bit of the image's change marks stand for.
inline constexpr std::uint64_t kSlotImageChunk = 16;

class SlotImage {
public:
    // Files by their plain names, with their bytes.
    using Files = std::map<std::string, std::vector<std::uint8_t>, std::less<>>;

    // An empty image of the folder; each file is read when it is first used.
    explicit SlotImage(const fs::path& dir);
    // An image of the folder made of these files alone, which never reads the
    // disk: a file it does not hold does not exist. A unit of work on it
    // keeps its changes in memory (slottransaction.h), and dropping them puts
    // back what the files held before the unit.
    SlotImage(const fs::path& dir, Files files);
    ~SlotImage();
    SlotImage(const SlotImage&) = delete;
    SlotImage& operator=(const SlotImage&) = delete;

    // Reads every plain file of the folder now.
    void loadAll();

    const fs::path& dir() const { return dir_; }
    // True for an image of given files, apart from the disk.
    bool detached() const { return detached_; }

    // The record functions on a file of the folder, by its plain name.
    bool exists(std::string_view name);
    std::span<const std::uint8_t> bytes(std::string_view name);
    void read(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out);
    void write(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data);
    void replace(std::string_view name, std::span<const std::uint8_t> data);
    void append(std::string_view name, std::span<const std::uint8_t> data);
    std::uint64_t size(std::string_view name) { return bytes(name).size(); }

    // True when the image holds changes that the disk does not.
    bool changed() const { return !dirty_.empty(); }
    // True when the unit has touched the file.
    bool touched(std::string_view name) const { return dirty_.find(name) != dirty_.end(); }
    // The file as the last commit left it on the disk: its bytes before the
    // unit touched it, or now when it did not; none for a file the unit
    // created. Valid until the file is next changed.
    std::span<const std::uint8_t> committed(std::string_view name);
    // The chunks of kSlotImageChunk bytes of the file that the unit has
    // touched, one bit each (chunk c is bit c % 64 of word c / 64); none
    // when it has touched none.
    const std::vector<std::uint64_t>* touchedChunks(std::string_view name) const;
    // The changes as journal entries: each changed file with its new length
    // and its changed ranges, with the bytes the image holds now.
    std::vector<JournalFile> changes() const;
    // The disk now holds what the image holds.
    void markClean();
    // Counts the commits the image has seen and the times it dropped what it
    // held: while both stand, what it holds as committed is unchanged.
    struct Epoch {
        std::uint64_t commits = 0, drops = 0;
        bool operator==(const Epoch&) const = default;
    };
    Epoch epoch() const { return epoch_; }
    // Drops every change and every file held: what is used next is read from
    // the disk again. A detached image instead puts back the files as they
    // were before the changes.
    void forget();

    // The folder's journal as the image's commits have written it. While
    // `open`, the file holds this image's records from its start up to
    // `tail`, every one of them in the files too, though perhaps not yet on
    // the disk: the next commit adds its record at `tail` and flushes that
    // alone, and the files are flushed when the journal is full or the image
    // goes, which then removes the journal. Not open, a journal in the folder
    // is anybody's, and the next commit replays and removes it first.
    struct JournalLog {
        bool open = false;
        std::uint64_t tail = 0;   // where the next record goes
        std::uint64_t length = 0; // the file's length
        std::uint64_t run = 0;    // the run of the records from the start
        std::uint32_t next = 0;   // the place of the next record in its run
    };
    JournalLog& journal() { return journal_; }
    // A journal longer than this starts again from its start, once the
    // files have been flushed: it is read whole when a crash left it.
    std::uint64_t journalRoom() const { return journalRoom_; }
    void setJournalRoom(std::uint64_t bytes) { journalRoom_ = bytes; }

    // The folder without "." or a trailing "/": how a store spells its
    // folder.
    static fs::path normalFolder(const fs::path& dir);

private:
    // The bytes of a file that a unit touched, marked by chunks of kChunk
    // bytes: a write only sets the bits of the chunks it covers. The commit
    // compares each touched chunk once with the image's copy of what the disk
    // holds (disk_) to find what the journal must carry, instead of every
    // write comparing the bytes it overwrites: a day writes the same squads
    // again and again. The journal holds at most a chunk's worth of unchanged
    // bytes around each change.
    static constexpr std::uint64_t kChunk = kSlotImageChunk;
    struct Dirty {
        std::uint64_t diskSize = 0;        // length on the disk when the first change came
        bool onDisk = true;                // the file existed on the disk then
        bool kept = false;                 // disk_ holds what the disk holds of it
        std::vector<std::uint64_t> chunks; // one bit per chunk of the file
        // Marks every chunk that [start, end) touches.
        void add(std::uint64_t start, std::uint64_t end);
    };
    std::vector<std::uint8_t>* find(std::string_view name);
    std::vector<std::uint8_t>& load(std::string_view name);
    Dirty& dirty(std::string_view name, const std::vector<std::uint8_t>& now, bool onDisk);
    // Before a change below the length that the file had on the disk: a copy
    // of what the disk holds is kept from then on (disk_).
    void keepDisk(std::string_view name, Dirty& d, const std::vector<std::uint8_t>& now);
    // What the disk holds of a touched file.
    std::span<const std::uint8_t> diskBytes(std::string_view name, const Dirty& d,
                                            const std::vector<std::uint8_t>& now) const;

    fs::path dir_;
    bool detached_ = false;
    Files files_;
    // The files found last: a day reads and writes the same two or three
    // files thousands of times, and a name compare costs less than a search.
    struct Recent {
        std::string_view name; // the key in files_, which stays put
        std::vector<std::uint8_t>* file = nullptr;
    };
    std::array<Recent, 4> recent_{};
    std::size_t nextRecent_ = 0;
    JournalLog journal_;
    Epoch epoch_;
    std::uint64_t journalRoom_ = std::uint64_t{4} << 20;
    std::map<std::string, Dirty, std::less<>> dirty_;
    // What the disk holds of each file that a unit has changed below its
    // length on the disk, as of the last commit. A file that the units have
    // only created or appended to has none: the disk holds its bytes up to
    // the length it had (Dirty::diskSize), and a slot's long chronicle is
    // not copied.
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> disk_;
};

} // namespace dravelin
