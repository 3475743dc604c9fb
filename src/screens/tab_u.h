// The statistics window (Ttabform): seven tables of one league on seven tabs.
#pragma once

#include "calendar/tables.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTabWidget;
class QTableWidget;

namespace dravelin::screens {

class Ttabform : public QDialog {
    Q_OBJECT
public:
    explicit Ttabform(QWidget* parent = nullptr);
    void render(const LeagueTables& tables);
    QTabWidget* tabs() const { return tabs_; }
    // The overall grid ("Celkem"): row r, column 1 is the club in place r.
    QTableWidget* overall() const { return grids_[0]; }
    QTableWidget* grid(int tab) const { return grids_.at(static_cast<std::size_t>(tab)); }

    // What "Kariéra hráče" does with the player of a row of "Střelci" or
    // "Brankáři" (his league, club record and squad slot); none: the
    // button is not shown (the tables of the season end).
    using CareerCardOpener = std::function<void(int league, int club, int slot)>;
    void setCareerCard(CareerCardOpener open);
    QPushButton* careerButton() const { return career_; }
    // Opens the card of the current row of the players' tab shown, when
    // the row names a player.
    void openCareerCard();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateCareerButton();

    QTabWidget* tabs_;
    std::array<QTableWidget*, 7> grids_{};
    QPushButton* career_;
    CareerCardOpener openCard_;
    int league_ = 1;
    std::array<std::array<std::pair<int, int>, 16>, 2> players_{}; // club and slot of each row
};

} // namespace dravelin::screens
