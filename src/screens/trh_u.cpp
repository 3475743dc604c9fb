/*
 * Shows a list of market rows as a read-only table in the middle of a full-screen picture. run
 * calls fill, which loads the picture and writes the cells, and then opens the window modally. All
 * geometry comes from layoutAll, which measures the filled table against the window's current
 * size; it therefore runs after each fill and again on each resize. With no rows, a note takes the
 * place of the table's body.
 */
#include "screens/trh_u.h"

#include "screens/common.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace dravelin::screens {

// Only creates the widgets and their fixed looks. Fonts and positions wait for layoutAll, and the
// picture for fill.
Ttrhform::Ttrhform(const ProgramFolder& program, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), program_(program) {
    setObjectName("trhform");
    setWindowTitle("Trh hráčů");
    setModal(true);
    backgroundLabel_ = new QLabel(this);
    backgroundLabel_->setScaledContents(true);
    title_ = new QLabel("Trh hráčů", this);
    title_->setObjectName("title");
    title_->setStyleSheet("color: #ffd84a;");
    title_->setAlignment(Qt::AlignCenter);
    grid_ = new QTableWidget(0, 8, this);
    grid_->setAccessibleName("Hráči na prodej");
    grid_->setObjectName("grid");
    grid_->setHorizontalHeaderLabels(
        {"Pozice", "Jméno", "Příjmení", "Věk", "Nár.", "Fyzička", "Technika", "Klub"});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    empty_ = new QLabel(qs(kMarketEmpty), this);
    empty_->setObjectName("emptyNote");
    empty_->setStyleSheet("color: white; background: transparent;");
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    empty_->hide();
    close_ = new QPushButton("OK", this);
    close_->setObjectName("closeButton");
    close_->setCursor(Qt::PointingHandCursor);
    close_->setStyleSheet(kButtonStyle);
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void Ttrhform::fill(const std::vector<MarketRow>& rows) {
    // The picture is loaded before the table is touched, so an error thrown here leaves the
    // earlier rows in place.
    background_ = loadPicture(program_.picture("pozadi.jpg"));
    backgroundLabel_->setPixmap(background_);
    grid_->setRowCount(static_cast<int>(rows.size()));
    empty_->setVisible(rows.empty());
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const MarketRow& row = rows[static_cast<std::size_t>(r)];
        // The order must match the header labels set in the constructor.
        const std::string cells[8] = {row.position,    row.firstName, row.surname,   row.age,
                                      row.nationality, row.fitness,   row.technique, row.club};
        for (int c = 0; c < 8; ++c) {
            auto* item = new QTableWidgetItem(qs(cells[c]));
            // Age, fitness and technique are centred; the other columns keep the default
            // alignment.
            if (c == 3 || c == 5 || c == 6)
                item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item and deletes the one that stood in the cell
            // before, so filling again leaks nothing.
            grid_->setItem(r, c, item);
        }
    }
    // The table's size depends on its contents, so the layout follows the last cell.
    layoutAll();
}

void Ttrhform::run(const std::vector<MarketRow>& rows) {
    // Filling comes first, so a missing picture is reported before the window appears.
    fill(rows);
    execOverMainScreen(this);
}

void Ttrhform::resizeEvent(QResizeEvent*) {
    layoutAll();
}

// The order matters: fonts and style sheet first, then the columns and rows fitted to them, and
// only then the sums that give the table its size. Font sizes never go below 8 pixels.
void Ttrhform::layoutAll() {
    const DesignScale d = DesignScale::of(size());
    backgroundLabel_->setGeometry(rect());
    QFont tf("DejaVu Serif");
    tf.setPixelSize(std::max(8, d.len(30)));
    tf.setBold(true);
    title_->setFont(tf);
    title_->setGeometry(0, d.y(24), width(), d.len(44));
    QFont f("DejaVu Sans");
    f.setPixelSize(std::max(8, d.len(13)));
    grid_->setFont(f);
    // The style sheet carries the header's size, which a header font would not.
    grid_->setStyleSheet(
        QString("QTableWidget { background: #0b2616; color: white; gridline-color: #3a5a3a;"
                " border: 1px solid #d4af37; }"
                "QHeaderView::section { background: #174d31; color: #ffd84a; font-weight: bold;"
                " font-size: %1px; border: 1px solid #3a5a3a; padding: 3px; }"
                "QTableWidget::item:selected { background: #d4af37; color: black; }" +
                scrollBarStyle())
            .arg(f.pixelSize()));
    grid_->resizeColumnsToContents();
    grid_->resizeRowsToContents();
    grid_->verticalHeader()->setDefaultSectionSize(d.len(22));
    // The grid fits its rows up to the screen's space and stands in the middle.
    int w = 2 * grid_->frameWidth();
    for (int c = 0; c < 8; ++c)
        w += grid_->columnWidth(c);
    int h = 2 * grid_->frameWidth() + grid_->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < grid_->rowCount(); ++r)
        h += grid_->rowHeight(r);
    // An empty market keeps room under the header for its note.
    const int header = h;
    if (grid_->rowCount() == 0)
        h += d.len(64);
    // The limits leave a margin on both sides. Where len(40) is 40, a table needing 900 pixels in
    // a window 800 wide is cut to 760 and starts at x = 20.
    w = std::min(w, width() - d.len(40));
    h = std::min(h, height() - d.len(200));
    grid_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    empty_->setFont(f);
    // The note is a child of the window, not of the table, so the table's position is added. It
    // covers the area under the header, which is the extra len(64) unless the height was cut.
    empty_->setGeometry(grid_->x() + d.len(8), grid_->y() + header, w - d.len(16), h - header);
    empty_->raise();
    // The close button at the bottom right, sized by the screen's width.
    QFont bf("DejaVu Sans");
    bf.setPixelSize(std::max(8, d.len(16)));
    bf.setBold(true);
    close_->setFont(bf);
    const int bw = d.len(120), bh = d.len(40);
    close_->setGeometry(width() - bw - d.len(16), height() - bh - d.len(16), bw, bh);
}

} // namespace dravelin::screens
