// One unit of work on a save folder: a day, or an action of a screen. While a
// transaction is open, the record functions serve the folder's files from
// memory (each file is read from the disk once) and keep every write there.
// commit() makes all changes land together or not at all:
//
//   1. every changed file is written whole into the folder's ".commit/"
//      folder and flushed to the disk (fsync), then the ".commit/" folder;
//   2. the marker ".commit/ready" is written and flushed: from here on the
//      new state counts;
//   3. the files are renamed over the old ones, the save folder is flushed;
//   4. the marker and ".commit/" are removed and the save folder is flushed.
//
// A crash before step 2 leaves the old files untouched and a ".commit/"
// without marker, which recover() removes; a crash after it leaves the marker,
// and recover() finishes the renames. The files themselves are byte for byte
// what the rules wrote. recover() also removes the "<name>.tmp" copy that a
// crash leaves of a file replaced outside a unit before its rename.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace dravelin {

namespace fs = std::filesystem;

class SlotTransaction {
public:
    // Opens the unit of work on the save folder. A transaction already open
    // on the same folder takes this one in: its commit decides.
    explicit SlotTransaction(const fs::path& slotDir);
    // Without commit(), every change is forgotten: the files on the disk stay
    // as they were when the transaction opened.
    ~SlotTransaction();
    SlotTransaction(const SlotTransaction&) = delete;
    SlotTransaction& operator=(const SlotTransaction&) = delete;

    // Writes every changed file as described above; throws IoError when that
    // fails, and the folder then holds either the old or the new state.
    void commit();

    // Finishes or drops a commit that a crash interrupted. Called whenever a
    // save folder is opened; does nothing on a clean folder.
    static void recover(const fs::path& slotDir);

    // The names of the commit folder and its marker inside a save folder.
    static constexpr const char* kStagingFolder = ".commit";
    static constexpr const char* kMarker = "ready";

    // The open transaction whose folder holds `path`, or none.
    static SlotTransaction* serving(const fs::path& path);

    // The record functions for files of the folder (see rawfile::).
    void read(const fs::path& path, std::uint64_t offset, std::span<std::uint8_t> out);
    void write(const fs::path& path, std::uint64_t offset, std::span<const std::uint8_t> data);
    void replace(const fs::path& path, std::span<const std::uint8_t> data);
    void append(const fs::path& path, std::span<const std::uint8_t> data);
    std::uint64_t size(const fs::path& path);
    std::vector<std::uint8_t> readAll(const fs::path& path);
    // True when the file is on the disk or was created inside the unit.
    bool exists(const fs::path& path) const;

private:
    struct File {
        std::vector<std::uint8_t> bytes;
        bool changed = false;
    };
    File& load(const fs::path& path);

    fs::path dir_;
    bool joined_ = false; // taken in by an open transaction on the same folder
    std::map<std::string, File> files_;
};

} // namespace dravelin
