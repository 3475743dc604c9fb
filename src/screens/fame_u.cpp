#include "screens/fame_u.h"

#include "screens/common.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dravelin::screens {

Tfameform::Tfameform(QWidget* parent) : QDialog(parent) {
    QVBoxLayout* layout = startDialog(this, "fameform", kHallOfFameTitle);
    const double k = dialogScale();
    auto* heading = new QLabel(kHallOfFameTitle, this);
    heading->setObjectName("heading");
    heading->setFont(scaledFont(20, true, "DejaVu Serif"));
    heading->setStyleSheet("color: #ffd84a;");
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    grid_ = new QTableWidget(0, static_cast<int>(kFameHeader.size()), this);
    grid_->setObjectName("grid");
    grid_->setAccessibleName(kHallOfFameTitle);
    QStringList headings;
    for (const std::string& h : kFameHeader)
        headings << qs(h);
    grid_->setHorizontalHeaderLabels(headings);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(true);
    grid_->setFont(scaledFont(10));
    setHeaderFont(grid_->horizontalHeader(), 10);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->setMinimumSize(static_cast<int>(720 * k), static_cast<int>(300 * k));
    layout->addWidget(grid_);
    note_ = new QLabel(this);
    note_->setObjectName("note");
    note_->setFont(scaledFont(11));
    note_->setAlignment(Qt::AlignCenter);
    layout->addWidget(note_);
    close_ = okButton(this);
    layout->addWidget(close_, 0, Qt::AlignCenter);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfameform::prepare(const std::vector<FameRow>& rows) {
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const FameRow& f = rows[static_cast<std::size_t>(r)];
        const std::array<const std::string*, 8> cells = {&f.rank,    &f.manager, &f.game, &f.clubs,
                                                         &f.seasons, &f.titles,  &f.best, &f.how};
        for (int c = 0; c < grid_->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(qs(*cells[static_cast<std::size_t>(c)]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid_->setItem(r, c, item);
        }
    }
    note_->setText(rows.empty() ? qs(kNoFame)
                                : "Pořadí: tituly, pak počet sezón, pak nejlepší umístění.");
    grid_->resizeColumnsToContents();
    // Room on both sides of each text, at every scale.
    const int room = static_cast<int>(10 * dialogScale());
    for (int c = 0; c < grid_->columnCount(); ++c)
        grid_->setColumnWidth(c, grid_->columnWidth(c) + room);
    // The titles' column takes what the others leave.
    grid_->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    grid_->resizeRowsToContents();
    adjustSize();
}

void Tfameform::run(const ProgramFolder& program) {
    prepare(fameRows(rankedHallOfFame(hallOfFameFile(program))));
    execCentred(this);
}

} // namespace dravelin::screens
