// The hall of fame "Síň slávy" (Tfameform), opened from the saved-games
// menu: every finished career of the player, ranked by titles, seasons and
// the best place.
#pragma once

#include "session/halloffame.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dravelin::screens {

class Tfameform : public QDialog {
    Q_OBJECT
public:
    explicit Tfameform(QWidget* parent = nullptr);

    void prepare(const std::vector<FameRow>& rows);
    // Reads the hall of fame of the program and shows it; an error while
    // reading is thrown before anything shows.
    void run(const ProgramFolder& program);

    QTableWidget* grid() const { return grid_; }
    QLabel* note() const { return note_; }
    QPushButton* closeButton() const { return close_; }

private:
    QTableWidget* grid_;
    QLabel* note_;
    QPushButton* close_;
};

} // namespace dravelin::screens
