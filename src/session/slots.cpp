#include "session/slots.h"

#include "records/cp1250.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace dravelin {

namespace {

std::array<std::string, kSlots> captionsOf(const std::vector<TSaveSlot>& slots) {
    std::array<std::string, kSlots> captions;
    captions.fill("prázdná pozice");
    for (const TSaveSlot& s : slots)
        if (s.slot < kSlots)
            captions[s.slot] = cp1250ToUtf8(s.gameName.str());
    return captions;
}

} // namespace

std::array<std::string, kSlots> slotCaptions(const ProgramFolder& program) {
    return captionsOf(readSlots(program.slotsFile()));
}

std::array<std::string, kSlots> slotCaptions(Store& saves) {
    return captionsOf(readAllRecords<TSaveSlot>(saves, kSlotsFileName));
}

bool tryCreateSlotFolder(const ProgramFolder& program, int slot) {
    return ::mkdir(program.slotDir(slot).c_str(), 0755) == 0;
}

void removeEmptySlotFolder(const ProgramFolder& program, int slot) {
    ::rmdir(program.slotDir(slot).c_str());
}

} // namespace dravelin
