/*
 * Queues whole-file contents in memory and puts them on disk in one commit. Adding touches no
 * file. A commit makes three passes: it writes and fsyncs a staged copy of each queued file,
 * renames each copy over its target, then fsyncs each affected folder once. The queue is emptied
 * only after the last pass, so a commit that throws still holds its files.
 */
#include "records/filebatch.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace dravelin {

namespace {

fs::path stagedName(const fs::path& target) {
    fs::path p = target;
    p += ".new";
    return p;
}

// Writes the file and syncs it; a file it created but could not complete is
// removed again.
void writeSynced(const fs::path& path, std::span<const std::uint8_t> data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw IoError(path, std::strerror(errno));
    std::string why;
    std::size_t done = 0;
    while (why.empty() && done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            why = std::strerror(errno);
        else if (n == 0)
            why = "zápis se nezdařil";
        else
            done += static_cast<std::size_t>(n);
    }
    if (why.empty() && ::fsync(fd) != 0)
        why = std::strerror(errno);
    if (::close(fd) != 0 && why.empty())
        why = std::strerror(errno);
    if (!why.empty()) {
        ::unlink(path.c_str());
        throw IoError(path, why);
    }
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw IoError(folder, std::strerror(errno));
    const int rc = ::fsync(fd);
    // The reason is taken before close, which may overwrite errno.
    const std::string why = rc != 0 ? std::strerror(errno) : "";
    ::close(fd);
    if (rc != 0)
        throw IoError(folder, why);
}

} // namespace

void FileBatch::add(fs::path target, std::vector<std::uint8_t> bytes) {
    // A target is queued once, the newest bytes winning. Two entries would share one staged name,
    // and the second rename would find nothing left to move.
    for (File& f : files_)
        if (f.target == target) {
            f.bytes = std::move(bytes);
            return;
        }
    files_.push_back({std::move(target), std::move(bytes)});
}

void FileBatch::commit() {
    std::size_t staged = 0;
    try {
        for (; staged < files_.size(); ++staged)
            writeSynced(stagedName(files_[staged].target), files_[staged].bytes);
    } catch (const IoError&) {
        // Only the files before `staged` are removed here; writeSynced has already dealt with the
        // one that failed.
        for (std::size_t i = 0; i < staged; ++i)
            ::unlink(stagedName(files_[i].target).c_str());
        throw;
    }
    std::set<fs::path> folders;
    for (const File& f : files_) {
        const fs::path from = stagedName(f.target);
        if (::rename(from.c_str(), f.target.c_str()) != 0)
            throw IoError(f.target, std::strerror(errno));
        // A bare file name has an empty parent path, which cannot be opened, so "." stands for it.
        folders.insert(f.target.has_parent_path() ? f.target.parent_path() : fs::path("."));
    }
    for (const fs::path& folder : folders)
        syncFolder(folder);
    files_.clear();
}

} // namespace dravelin
