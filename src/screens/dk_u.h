// The results board (Tdkform): eight rows of home and away sides with crests,
// short names and goals; one button closes each page.
#pragma once

#include "calendar/board.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace dravelin::screens {

class Announcer;

// A page of the board as one text, read out by a screen reader: the title,
// each pairing with its score, and the button.
QString boardPageText(const BoardView& view);
// The ties of a page the draw decided, one line each: "A 1:0 B: o postupu rozhodl los".
QStringList drawnTies(const BoardView& view);

// The eight rows of a board page: the results board's window draws one, the
// day's news one in each of its pages.
class BoardGrid : public QWidget {
    Q_OBJECT
public:
    explicit BoardGrid(QWidget* parent = nullptr);
    // Throws the game's I/O error for a missing crest.
    void render(const BoardView& view);

private:
    struct Side {
        QLabel* crest;
        QLabel* name;
        QLabel* goals;
    };
    std::array<Side, 16> sides_{}; // 0..7 home column, 8..15 away column
    QLabel* draws_;
};

class Tdkform : public QDialog {
    Q_OBJECT
public:
    explicit Tdkform(QWidget* parent = nullptr);
    // Draws a board page; throws the game's I/O error for a missing crest.
    void render(const BoardView& view);

private:
    BoardGrid* grid_;
    QLabel* title_;
    QPushButton* button_;
    Announcer* announcer_;
};

} // namespace dravelin::screens
