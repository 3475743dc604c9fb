// The Champions League group window (Tlmform): four group tables of club,
// country, score and points, and one button ("OK" or "Další skupiny").
#pragma once

#include "competitions/european_view.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dravelin::screens {

class Tlmform : public QDialog {
    Q_OBJECT
public:
    explicit Tlmform(QWidget* parent = nullptr);
    void render(const GroupPage& page);

    QTableWidget* grid(int i) const { return grids_[static_cast<std::size_t>(i)]; }
    QLabel* heading(int i) const { return headings_[static_cast<std::size_t>(i)]; }
    QPushButton* button() const { return button_; }

private:
    std::array<QTableWidget*, 4> grids_{};
    std::array<QLabel*, 4> headings_{};
    QPushButton* button_;
};

} // namespace dravelin::screens
