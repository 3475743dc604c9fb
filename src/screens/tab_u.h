// The statistics window (Ttabform): seven tables of one league on seven tabs.
#pragma once

#include "calendar/tables.h"

#include <QDialog>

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

private:
    QTabWidget* tabs_;
    std::array<QTableWidget*, 7> grids_{};
};

} // namespace dravelin::screens
