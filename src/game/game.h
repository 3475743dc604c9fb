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
    SaveFolder folder; // saves/<slotName>/, checked when the state was loaded
    // Day of the manager's last match, for the finance screen's account. It is
    // saved with the game state, in lastmatch.sav beside main.sav, and read
    // back when the game is loaded.
    int lastMatchDay = -1;

    const fs::path& dir() const { return folder.dir(); }
    // The manager's club record as it is in the file now.
    TClub managerClub() const { return readClub(dir(), state.league, state.clubIndex); }
    // Writes the game state. The last-match day goes first: should the
    // program stop between the two files, the older main.sav never meets an
    // older last-match day, only a newer one, which shows no account rather
    // than a wrong one.
    void saveState() const {
        writeLastMatchDay(folder.lastMatchFile(), lastMatchDay);
        saveGameState(folder.mainSav(), state);
    }
};

} // namespace dravelin
