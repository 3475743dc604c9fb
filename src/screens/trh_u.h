// The market screen "Trh hráčů" (Ttrhform): a full-screen picture with the
// grid of the manager's players on the market, one row per market number,
// and a picture button that closes it.
#pragma once

#include "records/gamefiles.h"
#include "transfers/market.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dravelin::screens {

class Ttrhform : public QDialog {
    Q_OBJECT
public:
    Ttrhform(const ProgramFolder& program, QWidget* parent = nullptr);
    // Fills the grid; throws the game's I/O error for a missing picture.
    void fill(const std::vector<MarketRow>& rows);
    // Fills it and shows it full screen until its button is pressed.
    void run(const std::vector<MarketRow>& rows);
    QTableWidget* grid() const { return grid_; }
    QLabel* emptyNote() const { return empty_; } // shown in the grid while it has no row
    QPushButton* closeButton() const { return close_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutAll();
    ProgramFolder program_;
    QPixmap background_;
    QLabel *backgroundLabel_, *title_, *empty_;
    QPushButton* close_;
    QTableWidget* grid_;
};

} // namespace dravelin::screens
