// The files of one folder as the record functions reach them, each named by
// its plain name ("main.sav", "1liga.plr"). A store is the one way to a
// folder's files: whoever reads or writes them is handed the store, and
// nothing else decides where a read goes.
//
// A plain store goes to the disk at every operation: the starting world, the
// loader's checks, the tools. The running game's store holds the folder's
// image in memory (slotimage.h), which serves every read. While a unit of
// work (slottransaction.h) is open on a store, every operation goes to the
// unit's image; a write to a held image outside a unit is a unit of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravelin {

namespace fs = std::filesystem;

class SlotImage;
class SlotTransaction;

class Store {
public:
    // A plain store of the folder.
    explicit Store(const fs::path& dir);
    // A store that holds these files of the folder in memory (a detached
    // image, slotimage.h) and never reaches the disk: what it does not hold
    // does not exist, and its units of work commit into memory. Tests and
    // the fuzzers fill a folder from bytes this way.
    Store(const fs::path& dir, std::map<std::string, std::vector<std::uint8_t>, std::less<>> files);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // From now on the store holds the image of its folder, every file read
    // into memory now: the running game's files. The journal that its units
    // keep is closed when the store goes. A store of files in memory keeps
    // what it holds.
    void hold();
    bool holding() const { return held_ != nullptr; }
    // True for a store of files in memory only.
    bool inMemory() const;
    // The image held, or none.
    SlotImage* heldImage() const { return held_.get(); }
    // The image that serves the files now: the open unit's, else the held
    // one; none for the disk.
    SlotImage* image() const { return serving(); }

    const fs::path& dir() const { return dir_; }
    // The path of a file of the folder, for messages.
    fs::path path(std::string_view name) const { return dir_ / name; }

    bool exists(std::string_view name);
    std::uint64_t size(std::string_view name);
    // Reads exactly out.size() bytes at offset or throws IoError.
    void read(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out);
    // Overwrites bytes at offset of an existing file; offset + size may reach
    // past the end (an append), never leave a gap.
    void write(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data);
    // Creates the file anew with exactly these bytes; on the disk the old
    // file is replaced only once the new content is whole there.
    void replace(std::string_view name, std::span<const std::uint8_t> data);
    void append(std::string_view name, std::span<const std::uint8_t> data);
    // Memory for a whole file's bytes, left as it comes: the file fills it.
    using FileBytes = std::unique_ptr<std::uint8_t[]>;
    // The whole file without a copy where an image holds it; otherwise read
    // into `holder`. Valid until the file is next changed.
    std::span<const std::uint8_t> view(std::string_view name, FileBytes& holder);
    // Reads the whole file into the memory that `place` gives for its size
    // (exactly that many bytes).
    void readWhole(std::string_view name,
                   const std::function<std::span<std::uint8_t>(std::uint64_t size)>& place);
    std::vector<std::uint8_t> readAll(std::string_view name);

    // Counts the changes made through the store (a unit dropped or the files
    // read anew count too): whoever keeps records it read knows them to be
    // current while the count stands where it was.
    std::uint64_t changes() const { return changes_; }
    // Something outside the store's own operations changed what it serves.
    void noteChange() { ++changes_; }

    // What the store keeps for the players' identities (records/playerids.h),
    // as of changes().
    struct Derived {
        std::uint64_t at = 0;
        std::shared_ptr<const void> value;
        // What the next commit of `image` leaves committed, once it has.
        const void* image = nullptr;
        std::uint64_t commits = 0, drops = 0;
        std::shared_ptr<const void> next;
    };
    Derived& playerIds() { return playerIds_; }

private:
    friend class SlotTransaction;
    // The image that serves the files now: the open unit's, else the held
    // one; none for the disk.
    SlotImage* serving() const;
    // Runs a change on the image that serves, as a unit of its own when no
    // unit is open.
    template <class Change> void change(Change&& apply);

    fs::path dir_;
    std::unique_ptr<SlotImage> held_;
    SlotTransaction* unit_ = nullptr; // the unit of work open on the store
    std::uint64_t changes_ = 0;
    Derived playerIds_;
};

} // namespace dravelin
