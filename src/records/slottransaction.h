// One unit of work on a save folder: a day, or an action of a screen. While a
// transaction is open, the record functions serve the folder's files from
// its image in memory (slotimage.h): the image the running game holds, or
// one of the unit's own that reads each file once. Every write stays there.
// commit() makes all changes land together or not at all:
//
//   1. the changed byte ranges are written into the journal ".journal" of
//      the folder (journal.h), which is flushed to the disk with the folder:
//      from here on the new state counts;
//   2. the ranges are written into the files in place, one write per file,
//      and one flush of the file system finishes them all;
//   3. the journal is removed.
//
// A crash before the journal is complete leaves the old files untouched and
// at most a torn journal, which recover() drops; a crash after it leaves a
// complete journal, and recover() writes the ranges again. The files
// themselves are byte for byte what the rules wrote. recover() also finishes
// or drops the commit folder ".commit/" of the whole-file commits of earlier
// versions, and removes the "<name>.tmp" copy that a crash leaves of a file
// replaced outside a unit before its rename.
#pragma once

#include "records/slotimage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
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

    // Writes every change as described above; throws IoError when that
    // fails, and the folder then holds either the old or the new state.
    void commit();

    // Finishes or drops a commit that a crash interrupted. Called whenever a
    // save folder is opened; does nothing on a clean folder.
    static void recover(const fs::path& slotDir);

    // The commit folder and its marker of earlier versions.
    static constexpr const char* kStagingFolder = ".commit";
    static constexpr const char* kMarker = "ready";

    // The open transaction whose folder holds `path`, or none.
    static SlotTransaction* serving(const fs::path& path);
    // True while a transaction is open on the folder.
    static bool openOn(const fs::path& slotDir);
    // True while a transaction is open on the image.
    static bool holds(const SlotImage& image);

    SlotImage& image() { return *image_; }

private:
    SlotImage* image_ = nullptr;
    std::unique_ptr<SlotImage> own_; // the unit's own image, when the game holds none
    bool joined_ = false;            // taken in by an open transaction on the same folder
    bool settled_ = false;           // committed, or past the point of no return
};

} // namespace dravelin
