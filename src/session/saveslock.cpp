/*
 * Holds an exclusive flock on the saves folder for the lifetime of a SavesLock. The constructor
 * tries the lock without waiting and throws when it fails; the destructor closes the descriptor,
 * which releases it.
 */
#include "session/saveslock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace dravelin {

SavesLock::SavesLock(const ProgramFolder& program) {
    const fs::path& dir = program.savesDir();
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        throw IoError(dir, "složku uložených her nelze otevřít (chyba systému " +
                               std::to_string(errno) + ")");
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // close() may change errno, so the reason is kept first.
        const int why = errno;
        ::close(fd_);
        fd_ = -1;
        if (why == EWOULDBLOCK)
            throw IoError(dir, kSavesInUse);
        throw IoError(dir, "složku uložených her nelze zamknout (chyba systému " +
                               std::to_string(why) + ")");
    }
}

SavesLock::~SavesLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace dravelin
