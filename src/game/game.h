// The running game as the rules see it: the program folder, the game state
// held in memory, the save folder it names, the source of chance and the
// user interface.
#pragma once

#include "game/random.h"
#include "game/ui.h"
#include "records/gamefiles.h"

namespace dravelin {

struct Game {
    Game(ProgramFolder program, TGameState state, RandomSource& rnd, UserInterface& ui)
        : program(std::move(program)), state(std::move(state)), rnd(rnd), ui(ui),
          folder(this->program, this->state.slotName.str()) {}

    ProgramFolder program;
    TGameState state; // authoritative between the writes of main.sav
    RandomSource& rnd;
    UserInterface& ui;
    SaveFolder folder;     // saves/<slotName>/, checked when the state was loaded
    int lastMatchDay = -1; // day of the manager's last match, for the finance screen

    const fs::path& dir() const { return folder.dir(); }
    // The manager's club record as it is in the file now.
    TClub managerClub() const { return readClub(dir(), state.league, state.clubIndex); }
    void saveState() const { saveGameState(folder.mainSav(), state); }
};

} // namespace dravelin
