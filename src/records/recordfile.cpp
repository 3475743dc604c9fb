/*
 * Moves bytes between memory and files with POSIX calls and turns a failed call into an IoError
 * that carries the path and a Czech reason. An operation in disk first passes beforeChange or
 * beforeRead, where an armed DiskFault can make it fail, then opens the file through Fd and loops
 * until the whole span is transferred. The fault is one shared state for the whole process, so its
 * count runs across different files and operations. The rawfile functions lead to the same disk
 * operations, and writeFolder chains several of them: fill a side folder, flush, rename, flush the
 * parent.
 */
#include "records/recordfile.h"

#include "records/diskfault.h"
#include "records/diskio.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace dravelin {

namespace {

// The system's reason in the player's language.
std::string errnoText() {
    // Reads errno as the last failed call left it, so it must run before another system call can
    // change it.
    switch (errno) {
    case ENOENT:
        return "soubor chybí";
    case EACCES:
    case EPERM:
        return "přístup k souboru není povolen";
    case ENOSPC:
    case EDQUOT:
        return "na disku není místo";
    case EROFS:
        return "disk je jen pro čtení";
    case EISDIR:
        return "na místě souboru je složka";
    case ENOTDIR:
        return "cesta k souboru vede přes něco, co není složka";
    case EIO:
        return "chyba čtení nebo zápisu na disku";
    case EMFILE:
    case ENFILE:
        return "příliš mnoho otevřených souborů";
    case ENAMETOOLONG:
        return "příliš dlouhá cesta k souboru";
    default:
        return "chyba systému " + std::to_string(errno);
    }
}

// Closes a descriptor on every path out of a function.
class Fd {
public:
    // O_CLOEXEC keeps the descriptor out of programs started by exec. The mode matters only when
    // flags hold O_CREAT. A constructed Fd holds an open descriptor, because a failed open throws
    // here.
    Fd(const fs::path& path, int flags, mode_t mode = 0644)
        : fd_(::open(path.c_str(), flags | O_CLOEXEC, mode)) {
        if (fd_ < 0)
            throw IoError(path, errnoText());
    }
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor number twice, perhaps after the system had given it
    // to another file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now so that a failing close is reported.
    void close(const fs::path& path) {
        const int fd = fd_;
        // Cleared before the close, so that the destructor does not close the number again when
        // the throw below unwinds.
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
    // Opening a folder for reading succeeds, so the kind of file has to be tested here; the size
    // of a folder or device would mean nothing to the callers.
    if (!S_ISREG(st.st_mode))
        throw IoError(path, "není obyčejný soubor");
    return static_cast<std::uint64_t>(st.st_size);
}

void writeFully(int fd, const fs::path& path, std::uint64_t offset,
                std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    // pwrite may take fewer bytes than asked. If 552 bytes are given and 512 go out, done becomes
    // 512 and the next turn writes the last 40 at offset + 512. EINTR means nothing was written
    // and the same piece is tried again.
    while (done < data.size()) {
        const ssize_t n =
            ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw IoError(path, errnoText());
        }
        // Without this a write that makes no progress would loop for ever.
        if (n == 0)
            throw IoError(path, "zápis se nezdařil");
        done += static_cast<std::size_t>(n);
    }
}

struct FaultState {
    bool armed = false;
    DiskFault::Kind kind = DiskFault::Kind::PowerCut;
    // Operations still let through before the fault strikes; it falls below 0 once a single error
    // has been given.
    long left = 0;
    bool fired = false;
};
FaultState fault;

} // namespace

DiskFault::DiskFault(Kind kind, long allowed) {
    fault = FaultState{true, kind, allowed, false};
}

// Disarms by restoring the defaults, which also clears fired; ask fired() while the object lives.
DiskFault::~DiskFault() {
    fault = FaultState{};
}

bool DiskFault::fired() const {
    return fault.fired;
}

namespace disk {

void beforeChange(const fs::path& path) {
    if (!fault.armed)
        return;
    if (fault.kind == DiskFault::Kind::PowerCut) {
        // With 2 allowed, left goes 2, 1, 0: two changes pass and the third throws. From then on
        // fired keeps each later change failing too, as after a real loss of power.
        if (!fault.fired && fault.left-- > 0)
            return;
        fault.fired = true;
        throw IoError(path, "zápis se nezdařil (výpadek proudu)");
    }
    // A single failure: with 2 allowed the third change finds left at 0 and throws, leaving it at
    // -1, so later changes pass again.
    if (fault.kind == DiskFault::Kind::WriteError && fault.left-- == 0) {
        fault.fired = true;
        throw IoError(path, "na disku není místo");
    }
}

bool faultArmed() {
    return fault.armed;
}

void beforeRead(const fs::path& path) {
    if (!fault.armed)
        return;
    if (fault.kind == DiskFault::Kind::PowerCut) {
        // Reads work until the power is cut and do not use up the count, which belongs to the
        // changes.
        if (fault.fired)
            throw IoError(path, "čtení se nezdařilo (výpadek proudu)");
        return;
    }
    if (fault.kind == DiskFault::Kind::ReadError && fault.left-- == 0) {
        fault.fired = true;
        throw IoError(path, "čtení se nezdařilo");
    }
}

void read(const fs::path& path, std::uint64_t offset, std::span<std::uint8_t> out) {
    beforeRead(path);
    Fd fd(path, O_RDONLY);
    const std::uint64_t size = sizeOf(fd.get(), path);
    // Compared by subtraction because offset + out.size() could overflow. In a file of 160 bytes,
    // 80 bytes at 80 fit; at 81 only 79 remain and the read is refused before out is touched.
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
    beforeChange(path);
    Fd fd(path, O_WRONLY);
    const std::uint64_t size = sizeOf(fd.get(), path);
    // An offset equal to the size is allowed and appends; one beyond it would leave a gap of
    // zeros.
    if (offset > size)
        throw IoError(path, "záznam za koncem souboru (pozice " + std::to_string(offset) +
                                ", délka souboru " + std::to_string(size) + ")");
    writeFully(fd.get(), path, offset, data);
    fd.close(path);
}

void replace(const fs::path& path, std::span<const std::uint8_t> data) {
    beforeChange(path);
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // swaps the content in one step. The flush must come before the rename, or a crash could leave
    // the new name on unwritten data.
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
        // Taken before unlink, which may overwrite errno.
        const std::string why = errnoText();
        ::unlink(tmp.c_str());
        throw IoError(path, why);
    }
}

// The file must exist, as O_CREAT is not given; the end is the size found after opening.
void append(const fs::path& path, std::span<const std::uint8_t> data) {
    beforeChange(path);
    Fd fd(path, O_WRONLY);
    const std::uint64_t size = sizeOf(fd.get(), path);
    writeFully(fd.get(), path, size, data);
    fd.close(path);
}

std::uint64_t size(const fs::path& path) {
    beforeRead(path);
    Fd fd(path, O_RDONLY);
    return sizeOf(fd.get(), path);
}

std::vector<std::uint8_t> readAll(const fs::path& path) {
    std::vector<std::uint8_t> out;
    readWhole(path, [&](std::uint64_t size) {
        // Sized inside the callback, once the length is known; the span stays valid because out is
        // not resized again.
        out.resize(static_cast<std::size_t>(size));
        return std::span<std::uint8_t>(out);
    });
    return out;
}

void readWhole(const fs::path& path,
               const std::function<std::span<std::uint8_t>(std::uint64_t size)>& place) {
    beforeRead(path);
    Fd fd(path, O_RDONLY);
    // The caller supplies the buffer for the size found, and its length decides how much is read.
    // A file that shrinks meanwhile ends in the n == 0 error.
    const std::span<std::uint8_t> out = place(sizeOf(fd.get(), path));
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
}

void writeDurable(const fs::path& path, std::span<const std::uint8_t> data) {
    beforeChange(path);
    Fd fd(path, O_WRONLY | O_CREAT | O_TRUNC);
    writeFully(fd.get(), path, 0, data);
    // Asked a second time so that a fault can also strike between the write and its flush.
    beforeChange(path);
    if (::fsync(fd.get()) != 0)
        throw IoError(path, errnoText());
    fd.close(path);
}

void syncFolder(const fs::path& dir) {
    beforeChange(dir);
    Fd fd(dir, O_RDONLY | O_DIRECTORY);
    if (::fsync(fd.get()) != 0)
        throw IoError(dir, errnoText());
}

void renameFile(const fs::path& from, const fs::path& to) {
    beforeChange(to);
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw IoError(to, errnoText());
}

void removeFile(const fs::path& path) {
    beforeChange(path);
    // A file already gone counts as removed, so the call can be repeated.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw IoError(path, errnoText());
}

void makeFolder(const fs::path& dir) {
    beforeChange(dir);
    if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
        throw IoError(dir, errnoText());
}

void removeFolder(const fs::path& dir) {
    beforeChange(dir);
    if (::rmdir(dir.c_str()) != 0 && errno != ENOENT)
        throw IoError(dir, errnoText());
}

void patch(const fs::path& path, std::span<const Patch> patches, std::uint64_t size, bool flush) {
    beforeChange(path);
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    Fd fd(path, O_WRONLY | O_CREAT | O_NOFOLLOW);
    const std::uint64_t was = sizeOf(fd.get(), path);
    for (const Patch& p : patches)
        writeFully(fd.get(), path, p.offset, p.bytes);
    // The length is set after the patches: a file of 160 bytes given size 80 is cut to 80. When
    // the old size already equals size nothing is cut, so patches must end within it.
    if (was != size)
        if (::ftruncate(fd.get(), static_cast<off_t>(size)) != 0)
            throw IoError(path, errnoText());
    if (flush) {
        beforeChange(path);
        if (::fdatasync(fd.get()) != 0)
            throw IoError(path, errnoText());
    }
    fd.close(path);
}

void syncFileSystem(const fs::path& dir) {
    beforeChange(dir);
    Fd fd(dir, O_RDONLY | O_DIRECTORY);
    if (::syncfs(fd.get()) != 0)
        throw IoError(dir, errnoText());
}

std::optional<std::uint64_t> plainFileSize(const fs::path& path) {
    beforeRead(path);
    struct stat st {};
    // lstat does not follow a link, so a symbolic link is refused below as not a regular file.
    // Only a missing file gives nullopt; other failures throw.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw IoError(path, errnoText());
    }
    if (!S_ISREG(st.st_mode))
        throw IoError(path, "není obyčejný soubor");
    return static_cast<std::uint64_t>(st.st_size);
}

} // namespace disk

namespace rawfile {

void read(const fs::path& path, std::uint64_t offset, std::span<std::uint8_t> out) {
    disk::read(path, offset, out);
}

void write(const fs::path& path, std::uint64_t offset, std::span<const std::uint8_t> data) {
    disk::write(path, offset, data);
}

void replace(const fs::path& path, std::span<const std::uint8_t> data) {
    disk::replace(path, data);
}

void append(const fs::path& path, std::span<const std::uint8_t> data) {
    disk::append(path, data);
}

std::uint64_t size(const fs::path& path) {
    return disk::size(path);
}

bool exists(const fs::path& path) {
    std::error_code ec;
    // With the error code overload a failed query gives false instead of throwing.
    return fs::exists(path, ec);
}

std::vector<std::uint8_t> readAll(const fs::path& path) {
    return disk::readAll(path);
}

void writeFolder(const fs::path& dir, const std::vector<FolderFile>& files) {
    fs::path part = dir;
    part += ".part";
    std::error_code ec;
    fs::remove_all(part, ec);
    try {
        disk::makeFolder(part);
        for (const FolderFile& f : files) {
            // A name with a slash, or one of the dot names, would lead out of the .part folder.
            if (f.name.empty() || f.name.find('/') != std::string::npos || f.name == "." ||
                f.name == "..")
                throw IoError(part / f.name, "neplatné jméno souboru");
            const disk::Patch whole{0, f.bytes};
            disk::patch(part / f.name, std::span<const disk::Patch>(&whole, 1), f.bytes.size(),
                        false);
        }
        // One flush for every file; the rename then shows them all at once.
        disk::syncFileSystem(part);
        // A folder cannot be renamed over one that still holds files, so the old one goes first,
        // and not before the new files are flushed.
        fs::remove_all(dir, ec);
        disk::renameFile(part, dir);
    } catch (const IoError&) {
        fs::remove_all(part, ec);
        throw;
    }
    // The rename is an entry in the parent folder, so that folder needs its own flush. It stands
    // outside the try because .part has already become dir.
    disk::syncFolder(dir.parent_path());
}

} // namespace rawfile

} // namespace dravelin
