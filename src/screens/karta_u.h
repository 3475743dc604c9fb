// The career card "Karta hráče" (Tkartaform): a player's seasons as the
// chronicle keeps them, the running one and the totals, one row each.
#pragma once

#include "day/careers.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dravelin::screens {

class Tkartaform : public QDialog {
    Q_OBJECT
public:
    // The table's headings, and what a screen reader says of each.
    static const std::array<const char*, 11> kHeadings;
    static const std::array<const char*, 11> kSpokenHeadings;

    explicit Tkartaform(QWidget* parent = nullptr);

    // Shows the card of the player; a damaged chronicle is thrown before
    // anything shows.
    void run(Store& files, PlayerId player);
    void prepare(Store& files, PlayerId player);

    QLabel* heading() const { return heading_; }
    QLabel* details() const { return details_; }
    QLabel* note() const { return note_; }
    QTableWidget* grid() const { return grid_; }
    QPushButton* closeButton() const { return close_; }

private:
    void fill(const CareerCard& card);

    QLabel* heading_;
    QLabel* details_;
    QLabel* note_;
    QTableWidget* grid_;
    QPushButton* close_;
};

} // namespace dravelin::screens
