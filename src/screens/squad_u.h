// The squad view "Soupiska" (Tsquad): the players of a club, sorted by a
// click on a column heading.
#pragma once

#include "players/squad_view.h"

#include <QDialog>

class QLabel;
class QTableWidget;
class QToolButton;

namespace dravelin::screens {

class Tinfoform;

class Tsquad : public QDialog {
    Q_OBJECT
public:
    Tsquad(const ProgramFolder& program, Tinfoform* info, QWidget* parent = nullptr);

    // Shows the club of code league × 100 + record of the save folder; an
    // error while opening is thrown before anything shows.
    void run(const fs::path& folder, int clubCode);
    void prepare(const fs::path& folder, int clubCode);

    QTableWidget* grid() const { return grid_; }
    QToolButton* closeButton() const { return close_; }
    // A click on the heading of column c.
    void headingClick(int column);

private:
    // Fills the grid from the save folder.
    void regen();

    Tinfoform* info_;
    fs::path folder_;
    int clubCode_ = 0;
    QLabel* title_;
    QTableWidget* grid_;
    QToolButton* close_;
};

} // namespace dravelin::screens
