#include "records/slottransaction.h"

#include "records/diskio.h"
#include "records/ioerror.h"
#include "records/journal.h"
#include "records/playerids.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace dravelin {

namespace {

// True for a folder that exists and holds nothing at all.
bool emptyFolder(const fs::path& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    return !ec && it == fs::directory_iterator();
}

// Removes what a crash left of an empty folder's new one: a folder of plain
// files, or whatever else stands under its name.
void removeFresh(const fs::path& fresh) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(fresh, ec);
    if (ec || st.type() == fs::file_type::not_found)
        return;
    if (st.type() == fs::file_type::directory) {
        fs::remove_all(fresh, ec);
        if (ec)
            throw IoError(fresh, ec.message());
        return;
    }
    disk::removeFile(fresh);
}

} // namespace

fs::path SlotTransaction::freshFolder(const fs::path& slotDir) {
    const fs::path dir = SlotImage::normalFolder(slotDir);
    return dir.parent_path() / ("." + dir.filename().native() + ".new");
}

SlotTransaction::SlotTransaction(Store& store) : store_(store) {
    if (store.unit_) {
        image_ = &store.unit_->image();
        joined_ = true;
        return;
    }
    image_ = store.held_.get();
    if (!image_) {
        own_ = std::make_unique<SlotImage>(store.dir());
        image_ = own_.get();
        fresh_ = emptyFolder(image_->dir());
    }
    store.unit_ = this;
}

SlotTransaction::~SlotTransaction() {
    if (joined_)
        return;
    store_.unit_ = nullptr;
    // Changes that never reached the journal are dropped: what the image
    // needs next is read again from the files, which never saw them.
    if (!settled_ && image_->changed()) {
        image_->forget();
        store_.noteChange();
    }
}

void SlotTransaction::commit() {
    if (joined_)
        return;
    // The players' identities follow whatever the unit did to the leagues.
    carryPlayerIds(store_);
    if (!image_->changed()) {
        settled_ = true;
        return;
    }
    // Files held in memory only: the changes stay there.
    if (image_->detached()) {
        settled_ = true;
        image_->markClean();
        return;
    }
    const fs::path& dir = image_->dir();
    const fs::path journal = dir / kJournalName;
    SlotImage::JournalLog& log = image_->journal();
    // A journal that is not the image's own is earlier work that a failure
    // interrupted: it is finished before this unit writes one.
    const std::optional<std::uint64_t> present =
        fresh_ ? std::nullopt : disk::plainFileSize(journal);
    if (present && !log.open)
        recover(dir);
    if (!present)
        log.open = false;
    const std::vector<JournalFile> changes = image_->changes();
    // Bytes written over with what they held: nothing to commit.
    if (changes.empty()) {
        settled_ = true;
        image_->markClean();
        return;
    }
    // What cannot be written in place (a folder standing where a file was)
    // fails the unit now, before it counts.
    checkJournal(dir, changes);
    if (fresh_) {
        commitFresh(changes);
        return;
    }
    const bool newJournal = !log.open;
    if (newJournal)
        log = SlotImage::JournalLog{.run = 1};
    std::vector<std::uint8_t> bytes = encodeJournal(changes, log.run, log.next);
    // A full journal starts again from its start, as a new run, once the
    // files hold every record of the old one on the disk.
    if (log.tail > 0 && log.tail + bytes.size() > image_->journalRoom()) {
        disk::syncFileSystem(dir);
        log.tail = 0;
        log.run += 1;
        log.next = 0;
        bytes = encodeJournal(changes, log.run, log.next);
    }
    // Until this unit has finished in the files too, the journal is not the
    // image's to add to.
    log.open = false;
    try {
        if (newJournal) {
            disk::writeDurable(journal, bytes);
        } else {
            // Only the record is flushed: the records before it are on the
            // disk already, and the files need no flush while the journal
            // holds what they are to hold.
            const disk::Patch record{log.tail, bytes};
            disk::patch(journal, std::span(&record, 1),
                        std::max<std::uint64_t>(log.length, log.tail + bytes.size()));
        }
    } catch (const IoError&) {
        // A record that reached the disk whole after all must not be replayed
        // later in this run, after the image has dropped the unit's changes:
        // its head is erased, or the whole journal goes once the files hold
        // the records before it.
        try {
            if (newJournal) {
                disk::removeFile(journal);
            } else {
                static constexpr std::array<std::uint8_t, 4> kErased{};
                const disk::Patch head{log.tail, kErased};
                disk::patch(journal, std::span(&head, 1), log.length, false);
                log.open = true;
            }
        } catch (const IoError&) {
        }
        throw;
    }
    // The new state counts from here: what fails below, the next commit or
    // the next opening of the slot finishes from the journal, and the image
    // keeps the new state meanwhile.
    settled_ = true;
    image_->markClean();
    if (newJournal)
        disk::syncFolder(dir);
    log.tail += bytes.size();
    log.length = std::max(log.length, log.tail);
    log.next += 1;
    // In place, changes closer than a page are written as one run, the
    // bytes between being the image's, which are the file's own: the page is
    // written back whole anyway, and a day's scattered record changes take a
    // few writes instead of hundreds.
    constexpr std::uint64_t kPage = 4096;
    for (const JournalFile& f : changes) {
        const std::span<const std::uint8_t> now = image_->bytes(f.name);
        std::vector<disk::Patch> runs;
        const auto run = [&](std::uint64_t start, std::uint64_t end) {
            runs.push_back({start, now.subspan(static_cast<std::size_t>(start),
                                               static_cast<std::size_t>(end - start))});
        };
        std::uint64_t start = 0, end = 0;
        for (const JournalRange& r : f.ranges) {
            const std::uint64_t stop = r.offset + r.bytes.size();
            if (end > start && r.offset < end + kPage) {
                end = stop;
                continue;
            }
            if (end > start)
                run(start, end);
            start = r.offset;
            end = stop;
        }
        if (end > start)
            run(start, end);
        disk::patch(dir / f.name, runs, f.size, false);
    }
    if (own_) {
        // A unit of its own: one flush of the file system finishes every
        // file before the journal goes.
        disk::syncFileSystem(dir);
        disk::removeFile(journal);
        return;
    }
    // The game holds the slot: the journal stays for the next unit.
    log.open = true;
}

void SlotTransaction::commitFresh(const std::vector<JournalFile>& changes) {
    const fs::path& dir = image_->dir();
    const fs::path fresh = freshFolder(dir);
    try {
        removeFresh(fresh);
        disk::makeFolder(fresh);
        for (const JournalFile& f : changes) {
            const disk::Patch whole{0, image_->bytes(f.name)};
            disk::patch(fresh / f.name, std::span(&whole, 1), f.size, false);
        }
        // One flush for every file and the new folder's names, then the
        // folder takes the empty one's place in one step.
        disk::syncFileSystem(fresh);
        disk::renameFile(fresh, dir);
    } catch (const IoError&) {
        try {
            removeFresh(fresh);
        } catch (const IoError&) {
        }
        throw;
    }
    settled_ = true;
    // The unit's own image goes with it: what is read next comes from the
    // files, without a copy of them all kept as the disk's.
    image_->forget();
    disk::syncFolder(dir.parent_path());
}

void SlotTransaction::recover(const fs::path& slotDir) {
    const fs::path dir = SlotImage::normalFolder(slotDir);
    removeFresh(freshFolder(dir));
    const fs::path staging = dir / kStagingFolder;
    std::error_code ec;
    // A file written whole outside a unit goes to "<name>.tmp" first and is
    // renamed over the old one; a crash before the rename leaves the old file
    // as it was and the copy behind.
    std::vector<fs::path> unfinished;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".tmp" &&
            fs::symlink_status(e.path(), ec).type() == fs::file_type::regular)
            unfinished.push_back(e.path());
    for (const fs::path& p : unfinished)
        disk::removeFile(p);
    ec.clear();
    const fs::file_status st = fs::symlink_status(staging, ec);
    if (!ec && st.type() != fs::file_type::not_found) {
        if (st.type() != fs::file_type::directory)
            throw IoError(staging, "není složka");
        const bool finish =
            fs::symlink_status(staging / kMarker, ec).type() == fs::file_type::regular;
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(staging, ec)) {
            const std::string name = e.path().filename().string();
            if (name != kMarker)
                names.push_back(name);
        }
        if (ec)
            throw IoError(staging, ec.message());
        if (finish) {
            for (const std::string& name : names)
                if (fs::symlink_status(staging / name, ec).type() == fs::file_type::regular)
                    disk::renameFile(staging / name, dir / name);
            disk::syncFolder(dir);
        }
        for (const std::string& name : names) {
            const fs::path p = staging / name;
            if (fs::symlink_status(p, ec).type() == fs::file_type::directory) {
                fs::remove_all(p, ec);
                if (ec)
                    throw IoError(p, ec.message());
            } else {
                disk::removeFile(p);
            }
        }
        disk::removeFile(staging / kMarker);
        disk::removeFolder(staging);
        disk::syncFolder(dir);
    }
    replayJournal(dir);
}

} // namespace dravelin
