// The squad view "Soupiska" (Tsquad): the players of a club, sorted by a
// click on a column heading.
#pragma once

#include "players/squad_view.h"

#include <QDialog>
#include <QSize>

class QLabel;
class QRadioButton;
class QTableWidget;
class QPushButton;

namespace dravelin::screens {

class Tinfoform;
class Tkartaform;

class Tsquad : public QDialog {
    Q_OBJECT
public:
    Tsquad(const ProgramFolder& program, Tinfoform* info, QWidget* parent = nullptr);

    // Shows the club of code league × 100 + record of the save folder; an
    // error while opening is thrown before anything shows.
    void run(Store& files, int clubCode);
    void prepare(Store& files, int clubCode);

    QTableWidget* grid() const { return grid_; }
    QPushButton* closeButton() const { return close_; }
    // A click on the heading of column c.
    void headingClick(int column);
    // The switch between this season's numbers and last season's.
    QRadioButton* thisSeasonSwitch() const { return thisSeason_; }
    QRadioButton* lastSeasonSwitch() const { return lastSeason_; }
    QLabel* note() const { return note_; }
    // "Kariéra hráče": the career card of the player of the current row
    // (this season's squad only: last season's rows name no slot).
    QPushButton* careerButton() const { return career_; }
    Tkartaform* careerCard() const { return card_; }
    void openCareerCard();

private:
    // Fills the grid from the save folder, or from last season's players.
    void regen();
    void fill(const SquadView& v);

    Tinfoform* info_;
    Store* files_ = nullptr;
    int clubCode_ = 0;
    QLabel* title_;
    QRadioButton *thisSeason_, *lastSeason_;
    QLabel* note_;
    bool showLast_ = false;
    std::vector<TPlayer> last_; // last season's players in the order shown
    QSize thisSeasonGrid_;      // the size of this season's table, kept for last season's
    QTableWidget* grid_;
    QPushButton* close_;
    QPushButton* career_;
    Tkartaform* card_;
};

} // namespace dravelin::screens
