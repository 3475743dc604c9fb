/*
 * Shows the manager's seasons in a read-only grid, with a button that opens the same career as a
 * chart. The constructor builds the empty window once; run() fills it through prepare() and then
 * shows it. prepare() also keeps a pointer to the game, which the chart button reads later, so the
 * game has to outlive the time the window is open.
 */
#include "screens/hist_u.h"

#include "screens/charts.h"
#include "screens/common.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dravelin::screens {

Thistform::Thistform(QWidget* parent) : QDialog(parent) {
    QVBoxLayout* layout = startDialog(this, "histform", "Historie");
    const double k = dialogScale();
    grid_ = new QTableWidget(0, static_cast<int>(HistoryRow::kHeader.size()), this);
    grid_->setObjectName("grid");
    QStringList headings;
    for (const char* h : HistoryRow::kHeader)
        headings << h;
    grid_->setHorizontalHeaderLabels(headings);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    // No sideways scrolling is needed, because prepare() fixes the grid's width to the sum of its
    // columns.
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setFont(scaledFont(10));
    setHeaderFont(grid_->horizontalHeader(), 10);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->verticalHeader()->setDefaultSectionSize(static_cast<int>(18 * k));
    grid_->setMinimumHeight(static_cast<int>(220 * k));
    layout->addWidget(grid_);
    close_ = okButton(this);
    career_ = new QPushButton("Graf kariéry", this);
    career_->setObjectName("career");
    career_->setFont(scaledFont(13, true));
    // Enter after the chart closes is the default "OK", not the chart again.
    career_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(career_);
    buttons->addWidget(close_);
    buttons->addStretch();
    layout->addLayout(buttons);
    charts_ = new Tchartform(this);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(career_, &QPushButton::clicked, this, [this] {
        try {
            charts_->showCareer(*game_);
        } catch (const IoError& e) {
            // A chart that cannot be read leaves the history open: the button goes grey with the
            // reason as its tooltip, until prepare() enables it again.
            charts_->hide();
            career_->setEnabled(false);
            career_->setToolTip(qs(e.what()));
        }
    });
}

void Thistform::prepare(const Game& game) {
    game_ = &game;
    career_->setEnabled(true);
    (void)careerRows(game); // a damaged career.sav is refused before anything shows
    // Both reads come before the grid is touched, so an error thrown here leaves its old rows as
    // they were.
    const std::vector<HistoryRow> rows = historyRows(game);
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int c = 0; c < grid_->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(
                qs(rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)]));
            item->setFlags(Qt::ItemIsEnabled);
            grid_->setItem(r, c, item);
        }
    // The design's widths, widened where a text would be cut.
    const double k = dialogScale();
    // Starts with both frame edges and the scroll bar, then adds each column below.
    int width = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid_->columnCount(); ++c) {
        const int design = static_cast<int>(HistoryRow::kWidths[static_cast<std::size_t>(c)] * k);
        grid_->resizeColumnToContents(c); // the wider of its cells and its heading
        // With k = 1, a design width of 60 and a text needing 75 give 75; a text needing 40 keeps
        // 60.
        grid_->setColumnWidth(c, std::max(design, grid_->columnWidth(c)));
        width += grid_->columnWidth(c);
    }
    grid_->setFixedWidth(width);
    adjustSize();
}

void Thistform::run(const Game& game) {
    prepare(game);
    execCentred(this);
}

} // namespace dravelin::screens
