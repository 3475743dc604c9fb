// dravelin-disk-floor: the least that a new game in a free slot has to do
// with the disk, and nothing else, to show what of its time is the disk's
// and the process's own. It reads the starting world's club and player files,
// writes a slot's files of the sizes a finished slot has (the league files
// with the world's bytes) into a new folder beside the slot, flushes the file
// system once, renames the folder in place of the empty slot and flushes the
// saves folder: what a new game does, in the same order.
//
//   dravelin-disk-floor DATA SLOT-TO-COPY-SIZES-FROM SAVES
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "dravelin-disk-floor: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

std::vector<char> readWhole(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        fail(path);
    std::vector<char> bytes(static_cast<std::size_t>(st.st_size));
    if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        fail(path);
    ::close(fd);
    return bytes;
}

void writeNew(const fs::path& path, const char* bytes, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || (size > 0 && ::pwrite(fd, bytes, size, 0) != static_cast<ssize_t>(size)))
        fail(path);
    ::close(fd);
}

void flush(const fs::path& folder, bool wholeFileSystem) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || (wholeFileSystem ? ::syncfs(fd) : ::fsync(fd)) != 0)
        fail(folder);
    ::close(fd);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: dravelin-disk-floor DATA SLOT-TO-COPY-SIZES-FROM SAVES\n");
        return 2;
    }
    const fs::path data = argv[1], model = argv[2], saves = argv[3];
    std::vector<std::pair<std::string, std::size_t>> files;
    for (const auto& entry : fs::directory_iterator(model))
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            files.emplace_back(entry.path().filename().string(), entry.file_size());
    std::sort(files.begin(), files.end());

    std::vector<std::vector<char>> world;
    std::vector<std::string> worldNames;
    for (int n = 1; n <= 6; ++n)
        for (const char* kind : {"plr", "sav"}) {
            worldNames.push_back(std::to_string(n) + "liga." + kind);
            world.push_back(readWhole(data / "clubs" / worldNames.back()));
        }

    const fs::path fresh = saves / ".0.new";
    if (::mkdir(fresh.c_str(), 0755) != 0)
        fail(fresh);
    std::vector<char> filler;
    for (const auto& [name, size] : files) {
        const auto w = std::find(worldNames.begin(), worldNames.end(), name);
        if (w != worldNames.end() &&
            world[static_cast<std::size_t>(w - worldNames.begin())].size() == size) {
            writeNew(fresh / name, world[static_cast<std::size_t>(w - worldNames.begin())].data(),
                     size);
        } else {
            filler.resize(std::max(filler.size(), size));
            writeNew(fresh / name, filler.data(), size);
        }
    }
    flush(fresh, true);
    if (::rename(fresh.c_str(), (saves / "0").c_str()) != 0)
        fail(saves / "0");
    flush(saves, false);
    return 0;
}
