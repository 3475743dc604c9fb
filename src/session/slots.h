// The saved-games menu: the ten slots, their captions and the folder tests
// that decide whether a slot is free.
#pragma once

#include "records/gamefiles.h"

#include <array>
#include <string>

namespace dravelin {

constexpr int kSlots = 10;

// Captions of slots 0..9 (UTF-8): the game name of the slot's entry in
// saves/saves.dat, later entries winning, or "prázdná pozice".
std::array<std::string, kSlots> slotCaptions(const ProgramFolder& program);
// The same of the slot list in a store of the saves folder.
std::array<std::string, kSlots> slotCaptions(Store& saves);

// Tries to create saves/<slot>/. True when it was created (the slot was
// free); false when it exists or cannot be created for another reason.
bool tryCreateSlotFolder(const ProgramFolder& program, int slot);

// Removes the folder that tryCreateSlotFolder has just created.
void removeEmptySlotFolder(const ProgramFolder& program, int slot);

} // namespace dravelin
