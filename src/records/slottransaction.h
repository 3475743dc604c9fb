// One unit of work on a save folder: a day, or an action of a screen. While a
// transaction is open on a store (store.h), the store serves the folder's
// files from an image in memory (slotimage.h): the image the store holds for
// the running game, or one of the unit's own that reads each file once.
// Every write stays there.
// commit() makes all changes land together or not at all:
//
//   1. the changed byte ranges are written as one record into the journal
//      ".journal" of the folder (journal.h), and that record alone is
//      flushed to the disk (a new journal with the folder): from here on the
//      new state counts;
//   2. the ranges are written into the files in place, without a flush;
//   3. a unit of a folder that no game holds then flushes the file system
//      once and removes the journal. The running game keeps it: the next
//      unit adds its record after this one, and the files are flushed only
//      when the journal is full (it then starts again from its start) and
//      when the game closes the slot, which removes the journal.
//
// A crash before a record is complete leaves at most a torn record, which
// recover() drops with whatever follows it; the files then hold on the disk
// what the records before it make of them once replayed. A crash after it
// leaves a complete record, and recover() writes the ranges of every record
// again, in order. The files themselves are byte for byte what the rules
// wrote.
//
// A unit of an empty folder that no game holds (a new game in a free slot)
// needs no journal: commit() writes its files into a new folder beside it,
// ".<name>.new", flushes the file system once and renames that folder in
// place of the empty one. A crash leaves the folder empty or whole, and
// recover() removes what is left of the new folder.
//
// A store of files held in memory only (store.h) commits into its image: the
// changes count at once and nothing reaches the disk.
//
// recover() also finishes or drops the commit folder ".commit/" of the
// whole-file commits of earlier versions, and removes the "<name>.tmp" copy
// that a crash leaves of a file replaced outside a unit before its rename.
#pragma once

#include "records/slotimage.h"
#include "records/store.h"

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
    // Opens the unit of work on the store's folder. A transaction already
    // open on the store takes this one in: its commit decides.
    explicit SlotTransaction(Store& store);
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
    // The folder that an empty folder's unit fills before it takes its place.
    static fs::path freshFolder(const fs::path& slotDir);

    SlotImage& image() { return *image_; }

private:
    Store& store_;
    SlotImage* image_ = nullptr;
    std::unique_ptr<SlotImage> own_; // the unit's own image, when the game holds none
    bool joined_ = false;            // taken in by an open transaction on the same folder
    bool settled_ = false;           // committed, or past the point of no return
    bool fresh_ = false;             // the folder held nothing when the unit opened
    void commitFresh(const std::vector<JournalFile>& changes);
};

} // namespace dravelin
