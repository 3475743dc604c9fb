#include "records/slottransaction.h"

#include "records/diskio.h"
#include "records/ioerror.h"
#include "records/journal.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace dravelin {

namespace {

SlotTransaction* active = nullptr;

} // namespace

SlotTransaction::SlotTransaction(const fs::path& slotDir) {
    if (active) {
        if (SlotImage::of(slotDir) != &active->image())
            throw std::logic_error("another save folder is already open for writing: " +
                                   active->image().dir().string());
        image_ = &active->image();
        joined_ = true;
        return;
    }
    image_ = SlotImage::of(slotDir);
    if (!image_) {
        own_ = std::make_unique<SlotImage>(slotDir);
        image_ = own_.get();
    }
    active = this;
}

SlotTransaction::~SlotTransaction() {
    if (joined_ || active != this)
        return;
    active = nullptr;
    // Changes that never reached the journal are dropped: what the image
    // needs next is read again from the files, which never saw them.
    if (!settled_ && image_->changed())
        image_->forget();
}

SlotTransaction* SlotTransaction::serving(const fs::path& path) {
    if (!active)
        return nullptr;
    return SlotImage::serving(path) == active->image_ ? active : nullptr;
}

bool SlotTransaction::holds(const SlotImage& image) {
    return active && active->image_ == &image;
}

bool SlotTransaction::openOn(const fs::path& slotDir) {
    return active && SlotImage::of(slotDir) == active->image_;
}

void SlotTransaction::commit() {
    if (joined_)
        return;
    if (!image_->changed()) {
        settled_ = true;
        return;
    }
    const fs::path& dir = image_->dir();
    const fs::path journal = dir / kJournalName;
    // A journal still there is earlier work that a failure interrupted: it is
    // finished before this one takes its place. The image's own finished
    // journal is overwritten in place: its name is on the disk already.
    std::optional<std::uint64_t> kept = disk::plainFileSize(journal);
    if (kept && !image_->keepsJournal()) {
        recover(dir);
        kept.reset();
    }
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
    // Until this unit has finished, the journal is not one to overwrite.
    image_->keepJournal(false);
    const std::vector<std::uint8_t> bytes = encodeJournal(changes);
    // A kept journal keeps its length: the bytes past the new journal's
    // checksum are an older one's, which its reader leaves alone.
    const std::uint64_t journalSize = std::max<std::uint64_t>(kept.value_or(0), bytes.size());
    try {
        if (kept) {
            const disk::Patch whole{0, bytes};
            disk::patch(journal, std::span(&whole, 1), journalSize);
        } else {
            disk::writeDurable(journal, bytes);
        }
    } catch (const IoError&) {
        // A journal that did not reach the disk whole must not be replayed
        // later in this run, after the image has dropped the unit's changes.
        try {
            disk::removeFile(journal);
        } catch (const IoError&) {
        }
        throw;
    }
    // The new state counts from here: what fails below, the next commit or
    // the next opening of the slot finishes from the journal, and the image
    // keeps the new state meanwhile.
    settled_ = true;
    image_->markClean();
    if (!kept)
        disk::syncFolder(dir);
    // In place, changes closer than a page are written as one run, the
    // bytes between being the image's, which are the file's own: the page is
    // written back whole anyway, and a day's scattered record changes take a
    // few writes instead of hundreds. One flush of the file system then
    // finishes every file before the journal goes, in place of one for each.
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
    disk::syncFileSystem(dir);
    if (own_) {
        disk::removeFile(journal);
        return;
    }
    // The game holds the slot: the journal stays for the next unit, its head
    // erased. Without a flush: a crash before the erasure reaches the disk
    // replays ranges that the files hold already.
    static constexpr std::array<std::uint8_t, 16> kErased{};
    const disk::Patch head{0, kErased};
    disk::patch(journal, std::span(&head, 1), journalSize, false);
    image_->keepJournal(true);
}

void SlotTransaction::recover(const fs::path& slotDir) {
    const fs::path dir = (slotDir / "x").lexically_normal().parent_path();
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
