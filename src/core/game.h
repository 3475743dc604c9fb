// Folder core/, above records/: what every rule needs, the random source, money,
// the user-interface port and the game state.
//
// The running game as the rules see it: the program folder, the game state
// held in memory, the save folder it names, the source of chance and the
// user interface.
#pragma once

#include "core/random.h"
#include "core/ui.h"
#include "records/gamefiles.h"
#include "records/slottransaction.h"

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
    // back (checked) when the game is loaded.
    int lastMatchDay = -1;
    // The manager's matches played since the game was loaded: a day that
    // raises it was one of his match days (the balance chart marks it).
    long managerMatches = 0;

    const fs::path& dir() const { return folder.dir(); }
    // The manager's club record as it is in the file now.
    TClub managerClub() const { return readClub(dir(), state.league, state.clubIndex); }
    // Writes the game state and the last-match day as one unit of work, so
    // that the two files never get out of step; inside a day (or another unit
    // on the slot) they land with everything else the unit writes.
    void saveState() const {
        SlotTransaction unit(dir());
        writeLastMatchDay(folder.lastMatchFile(), lastMatchDay);
        saveGameState(folder.mainSav(), state);
        unit.commit();
    }
};

} // namespace dravelin
