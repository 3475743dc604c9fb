// Folder session/, above day/: the running game, new game, slots, program
// folders and the headless user interface.
//
// The game session: the loaded game with the main screen's view of it.
#pragma once

#include "calendar/board.h"
#include "calendar/calendar.h"
#include "calendar/caption.h"
#include "core/game.h"
#include "day/chronicle.h"
#include "day/day.h"
#include "records/slottransaction.h"
#include "transfers/trade.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace dravelin {

// What the main screen shows (texts in UTF-8).
struct MainScreenView {
    std::string title;   // the club's name
    std::string manager; // after "Manažer:"
    std::string money;   // after "Konto:", money format + " Kč", no leading space
    std::string round;   // after "Kolo:", league rounds played: "4 z 30"
    std::string place;   // after "Pořadí:", the club's place in its league: "3. místo",
                         // kNoPlaceYet before the first league round
    NextEvent next;
};

// The place before the first league round of a season.
inline constexpr const char* kNoPlaceYet = "–";

// What the main screen says when a user action failed on the game's files.
inline constexpr const char* kMenuNotOpened =
    "Hru se nepodařilo uložit, proto se menu neotevře a nic se nenahraje.";
inline constexpr const char* kGameDamaged =
    "Tuto hru nelze dál hrát, její soubory jsou poškozené. Vyber v menu jinou hru, nebo "
    "začni novou.";

// What is said of a game whose career is over when it is to be played.
inline constexpr const char* kCareerEndedText =
    "Kariéra v této hře skončila propuštěním manažera. Hru lze už jen prohlížet: historii, "
    "kroniku a grafy.";
struct CareerEnded : std::runtime_error {
    CareerEnded() : std::runtime_error(kCareerEndedText) {}
};

// Why "play to my next match" stopped.
enum class SkipStop {
    MatchDay,    // the calendar stands on the manager's next match, not yet played
    Interrupted, // the day just played asked or told the player something
    Cancelled,   // the player stopped it after the day just played
    NoMatch,     // a whole season passed, or the calendar left the season, without a match
    Dismissed,   // the season end dismissed the manager: the game is over
};

// What the days told the player, gathered for one window ("Zprávy dne")
// instead of a window for each message and each page of a board.
struct DayNews {
    struct Item {
        int day = 0; // the day it was told on
        std::string title, text;
    };
    std::vector<Item> messages;    // messages, questions with their answers, retirements
    std::vector<BoardView> boards; // the results boards' pages, in order
    bool empty() const { return messages.empty() && boards.empty(); }
};

// The retired players of a day as one message of the news.
inline constexpr const char* kRetiredTitle = "Ukončili kariéru";
std::string retiredText(const std::vector<RetiredRow>& rows);
// A question the holiday answered, as the news tells it.
std::string answeredText(const std::string& question, bool yes);

// The last day a holiday may reach: it stands on the season end, which the
// player plays himself.
inline constexpr int kHolidayLastDay = kSeasonDays - 1;

// The user interface of a session: it passes everything on, except while
// days are skipped, when it notes anything that needs the player and keeps
// back the results boards of competitions the manager no longer plays in,
// and on a holiday, when it answers as the player would and gathers the
// rest into the news.
class SkipAwareUi : public ForwardingUi {
public:
    explicit SkipAwareUi(UserInterface& ui) : ForwardingUi(ui) {}
    bool skipping = false;    // days are being skipped
    bool showBoards = true;   // the day's boards belong to the manager's competitions
    bool needsPlayer = false; // something was asked or told while skipping
    // The manager's club (UTF-8): the retirements of other clubs never stop a skip.
    std::string managerClub;
    // On a holiday: offers answered with acceptOffers, the line-up kept as
    // the automatic line-up made it, no match screen, everything else into
    // `news`.
    DayNews* news = nullptr;
    bool acceptOffers = false;
    int day = 0;

    void message(const std::string& text, const std::string& title) override;
    bool ask(const std::string& text, const std::string& title) override;
    void editLineup(LineupEditor& editor) override;
    void showMatch(const MatchReport& report) override;
    void showBoard(const BoardView& board) override;
    void showTables(const LeagueTables& tables) override;
    void showGroups(const GroupPage& page) override;
    void showRetired(const std::vector<RetiredRow>& rows) override;
    // The money display, the progress and the beep pass on as they are.

private:
    void noteSkipped() { needsPlayer = needsPlayer || skipping; }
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

    // Reads saves/<slot>/main.sav and the manager's club and squad, after
    // finishing or dropping a day that a crash interrupted. The slot's files
    // are read into memory once here, into the game's store (records/
    // store.h): the days and actions that follow read nothing from the disk
    // and write only what they change. On an error the game held before stays loaded and the
    // error is thrown.
    void loadSlot(int slot);
    // Loads the game of the slot from a store that the caller has filled (a
    // store of files in memory, say, records/store.h), with the same checks;
    // nothing is recovered or read anew from the disk. The store must be of
    // the slot's folder. The game held before is replaced, or stays loaded
    // when the store's files are refused.
    void loadSlot(int slot, std::unique_ptr<Store> files);
    // Writes the game state of the loaded game to main.sav; an ended career's
    // game stays as its season end left it.
    void saveState();
    // True when the loaded game's career is over (the manager was
    // dismissed): it can be looked at, never played on.
    bool careerEnded() const { return ended_; }
    // Re-reads the manager's club record and squad.
    void reloadClub();
    // "OK" of the transfer window, as one unit of work: the window's game
    // state is written to main.sav, read back into memory, the manager's club
    // is reloaded and the automatic line-up re-sorts his squad. All of it
    // reaches the files, or none of it.
    void confirmTrade(const TradeWindow& window);
    // "INFORMACE" on a player found by the finder outside the transfer
    // window: the window's rule gives the task (or refuses it with its own
    // message), and the game state keeps it, saved at once.
    TradeOutcome giveScoutTask(int league, int club, int slot);
    MainScreenView view() const;
    // Plays the current day as one unit of work: all its changes reach the
    // files, or none. The main screen refreshes afterwards. A dismissal at
    // the season end is told by the outcome; the career then enters the
    // hall of fame. After a season end the slot keeps a backup of the new
    // season's start (session/slotcopy.h). A game whose career is over
    // throws CareerEnded.
    DayOutcome playDay();
    // Runs one action of a screen (the transfer window, the finance screen)
    // as one unit of work, like a day. When it throws, the files and the
    // game held in memory are as they were before it.
    template <class F> void asOneUnit(F&& action);
    // True when the manager's club plays on the day the calendar stands on.
    bool managerPlaysToday() const;
    // "Play to my next match": plays days until the calendar stands on the
    // next day on which the manager's club plays, and stops before it. It
    // stops as well after a day that asked or told the player anything, and
    // when `afterDay` (called after every day with the number of days played
    // so far) returns false. The boards of competitions the manager no longer
    // plays in are not shown on the skipped days. On the manager's match day
    // itself it plays nothing.
    SkipStop playToNextMatch(const std::function<bool(int daysPlayed)>& afterDay = {});

    // "Dovolená", a holiday: plays days until the calendar stands on
    // `toDay` (at most kHolidayLastDay, the season end, which it does not
    // play), answering as a player would: the automatic line-up kept, every
    // offer answered "Ne" (or "Ano" with acceptOffers), no match screen and
    // no results board shown; the messages and the boards' pages go into the
    // news. `afterDay` (after every day, with the days played so far) stops
    // it by returning false. The simulator's play --holiday runs the same.
    struct Holiday {
        int days = 0;           // days played
        bool cancelled = false; // stopped by afterDay before toDay
        DayNews news;
    };
    Holiday playHoliday(int toDay, bool acceptOffers,
                        const std::function<bool(int daysPlayed)>& afterDay = {});
    // Days played by the last playToNextMatch.
    int skippedDays() const { return skippedDays_; }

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
    // Loads the slot from `files`, which hold its files; without a store, from
    // the loaded game's own store again.
    void open(int slot, std::unique_ptr<Store> files);
    // After a failed unit of work: the slot's files are as before it (or, when
    // the commit failed past its point of no return, as after it); the game
    // is read back from them, or put back from `before` when that fails.
    void restoreAfterFailure(const Held& before);

    ProgramFolder program_;
    RandomSource& rnd_;
    UserInterface& ui_;
    SkipAwareUi gate_;
    Chronicle chronicle_; // keeps the loaded game's matches
    std::unique_ptr<Game> game_;
    ResultsBoard board_;
    TClub club_;
    std::vector<TPlayer> squad_;
    NextEvent next_;
    int skippedDays_ = 0;
    bool ended_ = false;
};

template <class F> void Session::asOneUnit(F&& action) {
    const Held before = held();
    try {
        SlotTransaction unit(game_->files());
        action();
        unit.commit();
    } catch (...) {
        restoreAfterFailure(before);
        throw;
    }
}

} // namespace dravelin
