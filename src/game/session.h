// The game session: the loaded game with the main screen's view of it.
#pragma once

#include "game/game.h"
#include "season/board.h"
#include "season/caption.h"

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

    // Reads saves/<slot>/main.sav and the manager's club and squad. On an
    // error the game held before stays loaded and the error is thrown.
    void loadSlot(int slot);
    // Writes the game state of the loaded game to main.sav.
    void saveState();
    // Re-reads the manager's club record and squad.
    void reloadClub();
    // After the transfer window: reads main.sav back into memory, reloads the
    // manager's club and lets the automatic line-up re-sort his squad.
    void tradeWindowClosed();
    MainScreenView view() const;
    // Plays the current day; the main screen refreshes afterwards.
    void playDay();

private:
    ProgramFolder program_;
    RandomSource& rnd_;
    UserInterface& ui_;
    std::unique_ptr<Game> game_;
    ResultsBoard board_;
    TClub club_;
    std::vector<TPlayer> squad_;
    NextEvent next_;
};

} // namespace dravelin
