// Several whole files replaced together. Every new file is first written
// completely beside its target and synced; only when all of them are on disk
// are they renamed into place, one after another, and the folder is synced.
// A failure while writing therefore changes none of the targets.
#pragma once

#include "records/leagues.h"

#include <filesystem>
#include <span>
#include <vector>

namespace dravelin {

class FileBatch {
public:
    void add(fs::path target, std::vector<std::uint8_t> bytes);
    template <class R> void addRecords(fs::path target, std::span<const R> records) {
        add(std::move(target), fileBytes(records));
    }
    // Throws IoError; on a failure before the renames no target has changed
    // and no staged file is left behind.
    void commit();
    bool empty() const { return files_.empty(); }

private:
    struct File {
        fs::path target;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<File> files_;
};

} // namespace dravelin
