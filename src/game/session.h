// The game session: the loaded game with the main screen's view of it.
#pragma once

#include "game/game.h"
#include "records/slottransaction.h"
#include "season/board.h"
#include "season/caption.h"
#include "season/day.h"

#include <memory>
#include <optional>

namespace dravelin {

// What the main screen shows (texts in UTF-8).
struct MainScreenView {
    std::string title;   // the club's name
    std::string manager; // after "Manažer:"
    std::string money;   // after "Konto:", money format + " Kč"
    NextEvent next;
};

// What the main screen says when a user action failed on the game's files.
inline constexpr const char* kMenuNotOpened =
    "Hru se nepodařilo uložit, proto se menu neotevře a nic se nenahraje.";
inline constexpr const char* kGameDamaged =
    "Tuto hru nelze dál hrát, její soubory jsou poškozené. Vyber v menu jinou hru, nebo "
    "začni novou.";

class Session {
public:
    Session(ProgramFolder program, RandomSource& rnd, UserInterface& ui);

    const ProgramFolder& program() const { return program_; }
    RandomSource& rnd() { return rnd_; }
    UserInterface& ui() { return ui_; }
    bool loaded() const { return game_ != nullptr; }
    Game& game() { return *game_; }
    const Game& game() const { return *game_; }
    ResultsBoard& board() { return board_; }
    const TClub& club() const { return club_; }
    const std::vector<TPlayer>& squad() const { return squad_; }

    // Reads saves/<slot>/main.sav and the manager's club and squad, after
    // finishing or dropping a day that a crash interrupted. On an error the
    // game held before stays loaded and the error is thrown.
    void loadSlot(int slot);
    // Writes the game state of the loaded game to main.sav.
    void saveState();
    // Re-reads the manager's club record and squad.
    void reloadClub();
    // After the transfer window: reads main.sav back into memory, reloads the
    // manager's club and lets the automatic line-up re-sort his squad.
    void tradeWindowClosed();
    MainScreenView view() const;
    // Plays the current day as one unit of work: all its changes reach the
    // files, or none. The main screen refreshes afterwards. A dismissal at
    // the season end is told by the outcome.
    DayOutcome playDay();
    // Runs one action of a screen (the transfer window, the finance screen)
    // as one unit of work, like a day. When it throws, the files and the
    // game held in memory are as they were before it.
    template <class F> void asOneUnit(F&& action);

private:
    // What the memory holds of the loaded game, to be put back after a
    // failed unit of work.
    struct Held {
        TGameState state;
        int lastMatchDay;
        TClub club;
        std::vector<TPlayer> squad;
        NextEvent next;
    };
    Held held() const;
    // After a failed unit of work: the slot's files are as before it (or, when
    // the commit failed past its point of no return, as after it); the game
    // is read back from them, or put back from `before` when that fails.
    void restoreAfterFailure(const Held& before);

    ProgramFolder program_;
    RandomSource& rnd_;
    UserInterface& ui_;
    std::unique_ptr<Game> game_;
    ResultsBoard board_;
    TClub club_;
    std::vector<TPlayer> squad_;
    NextEvent next_;
};

template <class F> void Session::asOneUnit(F&& action) {
    const Held before = held();
    try {
        SlotTransaction unit(game_->dir());
        action();
        unit.commit();
    } catch (...) {
        restoreAfterFailure(before);
        throw;
    }
}

} // namespace dravelin
