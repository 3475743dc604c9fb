// The user-interface port over the Qt windows: every call is a modal window.
#pragma once

#include "core/ui.h"
#include "records/gamefiles.h"
#include "session/session.h"

#include <QString>

#include <functional>

namespace dravelin::screens {

class Tinfoform;
class Ttrenform;
class Tzapasform;
class Tdkform;
class Ttabform;
class Tendyform;
class Tprogressform;
class Tlmform;

class QtUi : public UserInterface {
public:
    QtUi(Tinfoform* info, Ttrenform* trener, Tzapasform* zapas, Tdkform* dk, Ttabform* tab,
         Tendyform* endy, Tprogressform* progress)
        : info_(info), trener_(trener), zapas_(zapas), dk_(dk), tab_(tab), endy_(endy),
          progress_(progress) {}

    void message(const std::string& text, const std::string& title) override;
    bool ask(const std::string& text, const std::string& title = "Otázka") override;
    void showMoney(const std::string& text) override;
    void editLineup(LineupEditor& editor) override;
    void showMatch(const MatchReport& report) override;
    // One page of the results board. Escape or the close box on a page
    // with "Další" ends that board: its remaining pages are not shown.
    void showBoard(const BoardView& board) override;
    void showTables(const LeagueTables& tables) override;
    void showGroups(const GroupPage& page) override;
    void showRetired(const std::vector<RetiredRow>& rows) override;
    void progressStart(int maximum) override;
    void progressStep() override;
    void progressEnd() override;
    void beep() override;

    Ttabform* tables() const { return tab_; }
    // A day begins: nothing of an earlier day's boards is held back.
    void newDay() { endedBoard_ = false; }
    // The main screen's money label, set by the main screen.
    std::function<void(const QString&)> moneyDisplay;
    void setGroupWindow(Tlmform* lm) { lm_ = lm; }
    // While set ("Zprávy dne"), the messages, the boards' pages and the
    // retirements go into `news`, to be shown in one window after the day;
    // a question still asks in its own box.
    void gatherInto(DayNews* news) { gather_ = news; }
    DayNews* gathering() const { return gather_; }
    // The day the messages gathered now belong to.
    int newsDay = 0;

private:
    Tinfoform* info_;
    Ttrenform* trener_;
    Tzapasform* zapas_;
    Tdkform* dk_;
    Ttabform* tab_;
    Tendyform* endy_;
    Tprogressform* progress_;
    Tlmform* lm_ = nullptr;
    // A board of several pages ended by the player: its title, its pages
    // left untold.
    DayNews* gather_ = nullptr;
    bool endedBoard_ = false;
    std::string endedTitle_;
};

} // namespace dravelin::screens
