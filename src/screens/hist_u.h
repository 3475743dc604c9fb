// The history view "Historie" (Thistform): one row per season of the manager.
#pragma once

#include "day/history.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace dravelin::screens {

class Tchartform;

class Thistform : public QDialog {
    Q_OBJECT
public:
    explicit Thistform(QWidget* parent = nullptr);

    // Shows the history of the game; an error while reading is thrown before
    // anything shows.
    void run(const Game& game);
    void prepare(const Game& game);

    QTableWidget* grid() const { return grid_; }
    QPushButton* closeButton() const { return close_; }
    // "Graf kariéry": the seasons as a chart.
    QPushButton* careerButton() const { return career_; }
    Tchartform* charts() const { return charts_; }

private:
    QTableWidget* grid_;
    QPushButton* close_;
    QPushButton* career_;
    Tchartform* charts_;
    const Game* game_ = nullptr;
};

} // namespace dravelin::screens
