// The saved-games menu: the ten slots, their captions and the folder tests
// that decide whether a slot is free; the slot list saves/saves.dat, rebuilt
// from the slot folders when it cannot be used.
#pragma once

#include "records/gamefiles.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dravelin {

constexpr int kSlots = 10;

// What the menu says of an ended career and of a listed slot without its folder.
inline constexpr const char* kEndedCaption = "ukončená kariéra";
inline constexpr const char* kMissingCaption = "chybí složka";
inline constexpr const char* kListRebuilt = "Seznam uložených her byl obnoven ze složek her";
// The question when a listed slot's folder is gone.
inline constexpr const char* kMissingFolderQuestion =
    "Složka této uložené hry chybí, hru nelze nahrát. Odebrat ji ze seznamu uložených her?";

// The slot list as the menu uses it: the entries of saves.dat, read exactly
// as before when the file is usable; rebuilt from the slot folders when its
// length is not a whole number of entries, an entry names no slot 0..9, or a
// slot folder holds a whole game that no entry names. A rebuilt list names
// every slot that holds a whole game once: by its usable entry's name, else
// by the manager's club cut to 15 characters. It is written only by the next
// action that writes the list.
struct SlotList {
    std::vector<TSaveSlot> entries;
    bool rebuilt = false;
};
// `building`: a slot whose game is being written, which needs no entry yet.
SlotList readSlotList(const ProgramFolder& program, std::optional<int> building = std::nullopt);
// The same with saves.dat read from a store of the saves folder (the slot
// folders are looked at in `program`).
SlotList readSlotList(const ProgramFolder& program, Store& saves, std::optional<int> building);
// Writes the list whole (a new file takes the old one's place).
void writeSlotList(const ProgramFolder& program, const std::vector<TSaveSlot>& entries);
// The list with the entry of `slot` named `gameName` (code page 1250): the
// entries of the slot renamed, or a new entry at the end.
std::vector<TSaveSlot> withSlotNamed(std::vector<TSaveSlot> entries, int slot,
                                     const std::string& gameName);
// The list without the entries of `slot`.
std::vector<TSaveSlot> withoutSlot(std::vector<TSaveSlot> entries, int slot);

// True when the slot folder holds a whole game: main.sav names the slot and
// the game's files are there.
bool holdsWholeGame(const ProgramFolder& program, int slot);
// True when the folder saves/<slot>/ exists.
bool slotFolderExists(const ProgramFolder& program, int slot);
// True when the slot holds a game whose career is over.
bool slotCareerEnded(const ProgramFolder& program, int slot);

// Captions of slots 0..9 (UTF-8): the game name of the slot's entry in
// the list, later entries winning, or "prázdná pozice"; an ended career
// adds " (ukončená kariéra)", a listed slot without its folder " (chybí
// složka)".
std::array<std::string, kSlots> slotCaptions(const ProgramFolder& program, const SlotList& list);
// The same from the list as readSlotList gives it.
std::array<std::string, kSlots> slotCaptions(const ProgramFolder& program);
// The game names alone of the slot list in a store of the saves folder.
std::array<std::string, kSlots> slotCaptions(Store& saves);
// The game name of the slot's entry (UTF-8), empty when none.
std::string slotGameName(const SlotList& list, int slot);

// Tries to create saves/<slot>/. True when it was created (the slot was
// free); false when it exists or cannot be created for another reason.
bool tryCreateSlotFolder(const ProgramFolder& program, int slot);

// Removes the folder that tryCreateSlotFolder has just created.
void removeEmptySlotFolder(const ProgramFolder& program, int slot);

} // namespace dravelin
