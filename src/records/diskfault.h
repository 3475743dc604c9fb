// Faults of the disk for the tests: a power cut after a chosen number of
// changes, or one failing read or change in the middle of a day.
#pragma once

namespace dravelin {

class DiskFault {
public:
    enum class Kind {
        // The first `allowed` changes reach the disk; then the power is gone:
        // every later change and read fails until the fault is disarmed.
        PowerCut,
        // The first `allowed` record reads succeed; the next one fails, later
        // ones succeed again.
        ReadError,
        // The first `allowed` changes succeed; the next one fails (a full
        // disk, say), later ones succeed again.
        WriteError,
    };
    DiskFault(Kind kind, long allowed);
    ~DiskFault();
    DiskFault(const DiskFault&) = delete;
    DiskFault& operator=(const DiskFault&) = delete;
    // True once the fault has refused an operation.
    bool fired() const;
};

} // namespace dravelin
