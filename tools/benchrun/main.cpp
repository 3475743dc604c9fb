// dravelin-bench-run: runs one command, its output discarded, and prints its
// wall time, user and system time in seconds and its peak memory in kB, as
// the system counts them for that process alone. The parent is small on
// purpose: a child started from a large process (an interpreter, say) pays
// for copying its parent's page tables, and its peak memory counts the
// parent's until it replaces itself with the command.
//
//   dravelin-bench-run PROGRAM [ARGUMENT...]
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double seconds(const timespec& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dravelin-bench-run PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    timespec start{}, end{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("dravelin-bench-run: fork");
        return 1;
    }
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0)
            ::_exit(126);
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR) {
            std::perror("dravelin-bench-run: wait4");
            return 1;
        }
    ::clock_gettime(CLOCK_MONOTONIC, &end);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "dravelin-bench-run: %s failed (status %d)\n", argv[1], status);
        return 1;
    }
    std::printf("%.6f %.6f %.6f %ld\n", seconds(end) - seconds(start), seconds(usage.ru_utime),
                seconds(usage.ru_stime), usage.ru_maxrss);
    return 0;
}
