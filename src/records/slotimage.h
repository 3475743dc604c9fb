// The files of one save folder held in memory. The running game opens the
// image of its slot once and serves every record read from it; a unit of work
// (slottransaction.h) changes the image and notes which byte ranges it
// changed, and its commit writes exactly those ranges to the disk through the
// journal (journal.h).
//
// The image knows no file names of its own: whatever plain file of the folder
// a rule reads or writes is held, the ones read when the image was opened and
// any other one read or created later. The journal and the copies that a crash
// leaves (*.tmp) are never part of it.
#pragma once

#include "records/journal.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravelin {

namespace fs = std::filesystem;

class SlotImage {
public:
    // An empty image of the folder; each file is read when it is first used.
    // The newest image of a folder serves its files (see serving()) until it
    // is destroyed.
    explicit SlotImage(const fs::path& dir);
    ~SlotImage();
    SlotImage(const SlotImage&) = delete;
    SlotImage& operator=(const SlotImage&) = delete;

    // Reads every plain file of the folder now.
    void loadAll();

    const fs::path& dir() const { return dir_; }

    // The image whose folder holds `path` as a plain file name, or none.
    static SlotImage* serving(const fs::path& path);
    // The image of the folder, or none.
    static SlotImage* of(const fs::path& dir);
    // The image of the folder spelt exactly as the image spells it (as the
    // game names its slot), or none; any other spelling goes to of().
    static SlotImage* at(const fs::path& dir);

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
    // The changes as journal entries: each changed file with its new length
    // and its changed ranges, with the bytes the image holds now.
    std::vector<JournalFile> changes() const;
    // The disk now holds what the image holds.
    void markClean() { dirty_.clear(); }
    // Drops every change and every file held: what is used next is read from
    // the disk again.
    void forget();

    // The name of a file of the folder as the image keys it: the last part of
    // `path`, which serving() has checked to be a plain name.
    static std::string_view nameOf(const fs::path& path);

private:
    struct Dirty {
        std::uint64_t diskSize = 0; // length on the disk when the first change came
        bool onDisk = true;         // the file existed on the disk then
        std::map<std::uint64_t, std::uint64_t> ranges; // start -> end of changed bytes
        void add(std::uint64_t start, std::uint64_t end);
        bool covers(std::uint64_t start, std::uint64_t end) const;
    };
    std::vector<std::uint8_t>* find(std::string_view name);
    std::vector<std::uint8_t>& load(std::string_view name);
    Dirty& dirty(std::string_view name, const std::vector<std::uint8_t>& now, bool onDisk);
    // Marks the bytes at `base` of the file that differ between `before` and
    // `after`, and the part of `after` past the end of `before`.
    static void markDifferences(Dirty& d, std::uint64_t base, std::span<const std::uint8_t> before,
                                std::span<const std::uint8_t> after);

    fs::path dir_;
    std::string key_; // dir_ as the record functions spell the folder
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> files_;
    std::map<std::string, Dirty, std::less<>> dirty_;
};

} // namespace dravelin
