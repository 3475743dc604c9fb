#include "screens/endy_u.h"

#include "screens/common.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dravelin::screens {

Tendyform::Tendyform(QWidget* parent) : QDialog(parent) {
    setObjectName("endyform");
    setWindowTitle("Hráči, kteří ukončili kariéru");
    setModal(true);
    setStyleSheet(dialogStyle());
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(0, 5, this);
    grid_->setAccessibleName(windowTitle());
    grid_->setObjectName("grid");
    grid_->setHorizontalHeaderLabels({"Jméno", "Příjmení", "Klub", "Věk", "Pozice"});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setFont(scaledFont(12));
    setHeaderFont(grid_->horizontalHeader(), 12);
    layout->addWidget(grid_);
    // OK, the default button: Enter closes the window as Escape does.
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ok");
    ok->setFont(scaledFont(13, true));
    ok->setMinimumWidth(static_cast<int>(110 * dialogScale()));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void Tendyform::fill(const std::vector<RetiredRow>& rows) {
    // Cutting the row count deletes the items of the dropped rows, and setItem deletes the item it
    // replaces, so fill can be called again with a longer, shorter or empty list.
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const RetiredRow& row = rows[static_cast<std::size_t>(r)];
        const QString cells[5] = {qs(row.firstName), qs(row.surname), qs(row.club),
                                  QString::number(row.age), qs(row.position)};
        for (int c = 0; c < 5; ++c)
            grid_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    grid_->resizeColumnsToContents();
    // The grid is as tall as its rows, at most twenty; the window fits it.
    const int visible = std::min(20, std::max(1, grid_->rowCount()));
    const int rowHeight = grid_->verticalHeader()->defaultSectionSize();
    // An empty list still gets the height of one row. With a header of 25 pixels and rows of 30,
    // three players give 25 + 31 × 3 + 4 = 122; thirty give 25 + 31 × 20 + 4 = 649 and the rest is
    // scrolled to.
    grid_->setFixedHeight(grid_->horizontalHeader()->height() + (rowHeight + 1) * visible + 4);
    int width = 4;
    for (int c = 0; c < 5; ++c)
        width += grid_->columnWidth(c);
    grid_->setMinimumWidth(width + 20);
    adjustSize();
}

} // namespace dravelin::screens
