// Folder core/, above records/: what every rule needs, the random source, money,
// the user-interface port and the game state.
//
// The running game as the rules see it: the program folder, the game state
// held in memory, the save folder it names, the source of chance and the
// user interface.
#pragma once

#include "core/money.h"
#include "core/observer.h"
#include "core/random.h"
#include "core/ui.h"
#include "records/gamefiles.h"
#include "records/slottransaction.h"

#include <memory>

namespace dravelin {

struct Game {
    // A game on the files of `files`, the store of its save folder; without
    // one, a plain store of the folder that the state names.
    Game(ProgramFolder programFolder, TGameState gameState, RandomSource& random,
         UserInterface& userInterface, std::unique_ptr<Store> store = nullptr)
        : program(std::move(programFolder)), state(std::move(gameState)), rnd(random),
          ui(userInterface), folder(program, state.slotName.str()),
          files_(store ? std::move(store) : std::make_unique<Store>(folder.dir())) {}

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
    // Told of every match and tie decision (the chronicle); none: nobody is.
    MatchObserver* observer = nullptr;

    // Tells the observer, if any, how the tie whose deciding match was home
    // against away (codes as played) was decided.
    void tellTie(std::int32_t home, std::int32_t away, std::uint8_t decision) {
        if (observer)
            observer->tieDecided(*this, home, away, decision);
    }

    // The game's files: every rule reads and writes them here.
    Store& files() const { return *files_; }
    // Puts the game on another store of its folder (the game read again).
    void setFiles(std::unique_ptr<Store> store) { files_ = std::move(store); }
    // The manager's club record as it is in the file now.
    TClub managerClub() const { return readClub(files(), state.league, state.clubIndex); }
    // Writes the game state and the last-match day as one unit of work, so
    // that the two files never get out of step; inside a day (or another unit
    // on the slot) they land with everything else the unit writes.
    void saveState() const {
        SlotTransaction unit(files());
        writeLastMatchDay(files(), lastMatchDay);
        saveGameState(files(), state);
        unit.commit();
    }

private:
    std::unique_ptr<Store> files_;
};

// The book of the manager's account, on the day the calendar stands on.
inline MoneyBook managerBook(const Game& game) {
    return MoneyBook{&game.files(), game.state.day};
}

} // namespace dravelin
