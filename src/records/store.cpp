/*
 * Sends each file operation to the image that serves the folder at that moment, or straight to the
 * disk when there is none. Changes first raise the counter, then pass through change(), which puts
 * them into the open unit or wraps them in one of their own. Without an image a change reaches the
 * disk directly, with no unit around it.
 */
#include "records/store.h"

#include "records/diskio.h"
#include "records/slotimage.h"
#include "records/slottransaction.h"

#include <cstring>
#include <stdexcept>

namespace dravelin {

Store::Store(const fs::path& dir) : dir_(SlotImage::normalFolder(dir)) {}

Store::Store(const fs::path& dir, SlotImage::Files files)
    : dir_(SlotImage::normalFolder(dir)),
      held_(std::make_unique<SlotImage>(dir_, std::move(files))) {}

// Defined here, where SlotImage is a complete type: the header only declares it, and held_ must be
// able to delete it.
Store::~Store() = default;

bool Store::inMemory() const {
    return held_ && held_->detached();
}

void Store::hold() {
    if (inMemory())
        return;
    // An open unit may be working on the held image itself; replacing that image would leave the
    // unit with a dangling pointer.
    if (unit_)
        throw std::logic_error("the files of " + dir_.string() +
                               " are read anew while a unit of work is open on them");
    // Loaded completely before it takes the old image's place: if reading throws, held_ and the
    // change count stay as they were.
    auto image = std::make_unique<SlotImage>(dir_);
    image->loadAll();
    held_ = std::move(image);
    ++changes_;
}

SlotImage* Store::serving() const {
    return unit_ ? &unit_->image() : held_.get();
}

template <class Change> void Store::change(Change&& apply) {
    if (unit_)
        return apply(unit_->image());
    // If apply throws, the unit is destroyed without commit() and the change is dropped.
    SlotTransaction unit(*this);
    apply(unit.image());
    unit.commit();
}

bool Store::exists(std::string_view name) {
    if (SlotImage* image = serving())
        return image->exists(name);
    // With the error code, a failed query answers false instead of throwing.
    std::error_code ec;
    return fs::exists(path(name), ec);
}

std::uint64_t Store::size(std::string_view name) {
    if (SlotImage* image = serving()) {
        // The path is built only when a fault is armed, so ordinary reads from memory skip that
        // cost.
        if (disk::faultArmed())
            disk::beforeRead(path(name));
        return image->size(name);
    }
    return disk::size(path(name));
}

void Store::read(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out) {
    if (SlotImage* image = serving()) {
        if (disk::faultArmed())
            disk::beforeRead(path(name));
        return image->read(name, offset, out);
    }
    disk::read(path(name), offset, out);
}

void Store::write(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) {
    // Counted before the attempt, so a write that throws also makes records read earlier count as
    // outdated.
    ++changes_;
    if (serving())
        return change([&](SlotImage& i) { i.write(name, offset, data); });
    disk::write(path(name), offset, data);
}

void Store::replace(std::string_view name, std::span<const std::uint8_t> data) {
    ++changes_;
    if (serving())
        return change([&](SlotImage& i) { i.replace(name, data); });
    disk::replace(path(name), data);
}

void Store::append(std::string_view name, std::span<const std::uint8_t> data) {
    ++changes_;
    if (serving())
        return change([&](SlotImage& i) { i.append(name, data); });
    disk::append(path(name), data);
}

// From an image, `holder` stays untouched; from the disk, the result points into it, so the caller
// must keep it alive.
std::span<const std::uint8_t> Store::view(std::string_view name, FileBytes& holder) {
    if (SlotImage* image = serving()) {
        if (disk::faultArmed())
            disk::beforeRead(path(name));
        return image->bytes(name);
    }
    // Read straight into memory that is not first zeroed: a league's
    // players are half a megabyte.
    std::span<std::uint8_t> bytes;
    disk::readWhole(path(name), [&](std::uint64_t size) {
        holder = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(size));
        bytes = std::span<std::uint8_t>(holder.get(), static_cast<std::size_t>(size));
        return bytes;
    });
    return bytes;
}

void Store::readWhole(std::string_view name,
                      const std::function<std::span<std::uint8_t>(std::uint64_t size)>& place) {
    if (SlotImage* image = serving()) {
        if (disk::faultArmed())
            disk::beforeRead(path(name));
        const std::span<const std::uint8_t> bytes = image->bytes(name);
        const std::span<std::uint8_t> out = place(bytes.size());
        // An empty file may have a null data pointer, which memcpy must not get even for zero
        // bytes.
        if (!bytes.empty())
            std::memcpy(out.data(), bytes.data(), bytes.size());
        return;
    }
    disk::readWhole(path(name), place);
}

std::vector<std::uint8_t> Store::readAll(std::string_view name) {
    std::vector<std::uint8_t> out;
    readWhole(name, [&](std::uint64_t size) {
        out.resize(static_cast<std::size_t>(size));
        return std::span<std::uint8_t>(out);
    });
    return out;
}

} // namespace dravelin
