#include "screens/qt_ui.h"

#include "screens/common.h"
#include "screens/dk_u.h"
#include "screens/endy_u.h"
#include "screens/info.h"
#include "screens/lm_u.h"
#include "screens/progress_u.h"
#include "screens/tab_u.h"
#include "screens/trener_u.h"
#include "screens/zapas_u.h"

#include <QApplication>

namespace dravelin::screens {

void QtUi::message(const std::string& text, const std::string& title) {
    if (gather_) {
        gather_->messages.push_back({newsDay, title, text});
        return;
    }
    info_->showMessage(qs(text), qs(title));
}

bool QtUi::ask(const std::string& text, const std::string& title) {
    return info_->ask(qs(text), qs(title));
}

void QtUi::showMoney(const std::string& text) {
    if (moneyDisplay)
        moneyDisplay(qs(text));
}

void QtUi::editLineup(LineupEditor& editor) {
    trener_->edit(editor);
}

void QtUi::showMatch(const MatchReport& report) {
    zapas_->prepare(report);
    execOverMainScreen(zapas_);
}

void QtUi::showBoard(const BoardView& board) {
    if (gather_) {
        gather_->boards.push_back(board);
        return;
    }
    // The pages left of a board the player ended are not shown; its last
    // page is the one with "OK".
    if (endedBoard_) {
        const bool sameBoard = board.title == endedTitle_;
        if (!sameBoard || board.button != "Další")
            endedBoard_ = false;
        if (sameBoard)
            return;
    }
    dk_->render(board);
    // Escape or the close box on a page with "Další" ends the board for
    // the day; its button turns the page.
    if (execCentred(dk_) == QDialog::Rejected && board.button == "Další") {
        endedBoard_ = true;
        endedTitle_ = board.title;
    }
}

void QtUi::showTables(const LeagueTables& tables) {
    tab_->render(tables);
    execCentred(tab_);
    tab_->setWindowTitle("Pořadí týmů");
}

void QtUi::showGroups(const GroupPage& page) {
    lm_->render(page);
    execCentred(lm_);
}

void QtUi::showRetired(const std::vector<RetiredRow>& rows) {
    if (gather_) {
        gather_->messages.push_back({newsDay, kRetiredTitle, retiredText(rows)});
        return;
    }
    endy_->fill(rows);
    execCentred(endy_);
}

void QtUi::progressStart(int maximum) {
    progress_->start(maximum);
}
void QtUi::progressStep() {
    progress_->step();
}
void QtUi::progressEnd() {
    progress_->finish();
}
void QtUi::beep() {
    QApplication::beep();
}

} // namespace dravelin::screens
