// The port through which the rules ask and show things. The core defines it;
// the Qt screens implement it with modal windows, the headless implementation
// answers on its own for the tests and the command-line simulator.
//
// Every text crossing the port is UTF-8.
#pragma once

#include <string>
#include <vector>

namespace dravelin {

class LineupEditor;
struct MatchReport;
struct BoardView;
struct LeagueTables;
struct GroupPage;

// One row of the list "Hráči, kteří ukončili kariéru".
struct RetiredRow {
    std::string firstName, surname, club, position;
    int age = 0;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // The question box as a message: title (normally "Informace") and text,
    // one button; returns when the player has confirmed it.
    virtual void message(const std::string& text, const std::string& title = "Informace") = 0;
    // The question box as a question, under its title: true for yes.
    virtual bool ask(const std::string& text, const std::string& title = "Otázka") = 0;
    // The main screen's money display after "Konto:" (money format + " Kč"),
    // set by a rule that has just paid the manager's club.
    virtual void showMoney(const std::string& text) = 0;
    // The line-up editor "Sestava": returns once editor.confirm() succeeded.
    virtual void editLineup(LineupEditor& editor) = 0;
    // The match screen; returns after the second press of its button.
    virtual void showMatch(const MatchReport& report) = 0;
    // One page of the results board; returns when its button was pressed.
    virtual void showBoard(const BoardView& board) = 0;
    // The statistics window with its seven tables; returns on "OK".
    virtual void showTables(const LeagueTables& tables) = 0;
    // The Champions League group window: four group tables; returns on its button.
    virtual void showGroups(const GroupPage& page) = 0;
    // The list of retired players.
    virtual void showRetired(const std::vector<RetiredRow>& rows) = 0;
    // The progress display of long updates.
    virtual void progressStart(int maximum) = 0;
    virtual void progressStep() = 0;
    virtual void progressEnd() = 0;
    // A warning sound (the editor's duplicate warning).
    virtual void beep() {}
};

// The base of a wrapper around another user interface: it passes every call
// on, so that a wrapper overrides only the calls it changes and the port's
// list of calls is not written out once more for each wrapper.
class ForwardingUi : public UserInterface {
public:
    explicit ForwardingUi(UserInterface& inner) : inner_(inner) {}

    void message(const std::string& text, const std::string& title) override {
        inner_.message(text, title);
    }
    bool ask(const std::string& text, const std::string& title) override {
        return inner_.ask(text, title);
    }
    void showMoney(const std::string& text) override { inner_.showMoney(text); }
    void editLineup(LineupEditor& editor) override { inner_.editLineup(editor); }
    void showMatch(const MatchReport& report) override { inner_.showMatch(report); }
    void showBoard(const BoardView& board) override { inner_.showBoard(board); }
    void showTables(const LeagueTables& tables) override { inner_.showTables(tables); }
    void showGroups(const GroupPage& page) override { inner_.showGroups(page); }
    void showRetired(const std::vector<RetiredRow>& rows) override { inner_.showRetired(rows); }
    void progressStart(int maximum) override { inner_.progressStart(maximum); }
    void progressStep() override { inner_.progressStep(); }
    void progressEnd() override { inner_.progressEnd(); }
    void beep() override { inner_.beep(); }

private:
    UserInterface& inner_;
};

} // namespace dravelin
