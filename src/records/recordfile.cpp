#include "records/recordfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dravelin::rawfile {

namespace {

std::string errnoText() {
    return std::strerror(errno);
}

// Closes a descriptor on every path out of a function.
class Fd {
public:
    Fd(const fs::path& path, int flags, mode_t mode = 0644)
        : fd_(::open(path.c_str(), flags | O_CLOEXEC, mode)) {
        if (fd_ < 0)
            throw IoError(path, errnoText());
    }
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now so that a failing close is reported.
    void close(const fs::path& path) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            throw IoError(path, errnoText());
    }

private:
    int fd_;
};

std::uint64_t sizeOf(int fd, const fs::path& path) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw IoError(path, errnoText());
    if (!S_ISREG(st.st_mode))
        throw IoError(path, "není obyčejný soubor");
    return static_cast<std::uint64_t>(st.st_size);
}

void writeFully(int fd, const fs::path& path, std::uint64_t offset,
                std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n =
            ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw IoError(path, errnoText());
        }
        if (n == 0)
            throw IoError(path, "zápis se nezdařil");
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

void read(const fs::path& path, std::uint64_t offset, std::span<std::uint8_t> out) {
    Fd fd(path, O_RDONLY);
    const std::uint64_t size = sizeOf(fd.get(), path);
    if (offset > size || size - offset < out.size())
        throw IoError(path, "záznam za koncem souboru (pozice " + std::to_string(offset) +
                                ", délka souboru " + std::to_string(size) + ")");
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fd.get(), out.data() + done, out.size() - done,
                                  static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw IoError(path, errnoText());
        }
        if (n == 0)
            throw IoError(path, "neúplný záznam");
        done += static_cast<std::size_t>(n);
    }
}

void write(const fs::path& path, std::uint64_t offset, std::span<const std::uint8_t> data) {
    Fd fd(path, O_WRONLY);
    const std::uint64_t size = sizeOf(fd.get(), path);
    if (offset > size)
        throw IoError(path, "záznam za koncem souboru (pozice " + std::to_string(offset) +
                                ", délka souboru " + std::to_string(size) + ")");
    writeFully(fd.get(), path, offset, data);
    fd.close(path);
}

void replace(const fs::path& path, std::span<const std::uint8_t> data) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
        Fd fd(tmp, O_WRONLY | O_CREAT | O_TRUNC);
        writeFully(fd.get(), tmp, 0, data);
        if (::fsync(fd.get()) != 0)
            throw IoError(tmp, errnoText());
        fd.close(tmp);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const std::string why = errnoText();
        ::unlink(tmp.c_str());
        throw IoError(path, why);
    }
}

void append(const fs::path& path, std::span<const std::uint8_t> data) {
    Fd fd(path, O_WRONLY);
    const std::uint64_t size = sizeOf(fd.get(), path);
    writeFully(fd.get(), path, size, data);
    fd.close(path);
}

std::uint64_t size(const fs::path& path) {
    Fd fd(path, O_RDONLY);
    return sizeOf(fd.get(), path);
}

std::vector<std::uint8_t> readAll(const fs::path& path) {
    Fd fd(path, O_RDONLY);
    const std::uint64_t size = sizeOf(fd.get(), path);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n =
            ::pread(fd.get(), out.data() + done, out.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw IoError(path, errnoText());
        }
        if (n == 0)
            throw IoError(path, "neúplný soubor");
        done += static_cast<std::size_t>(n);
    }
    return out;
}

} // namespace dravelin::rawfile
