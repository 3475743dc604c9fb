#include "screens/trh_u.h"

#include "screens/common.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>

namespace dravelin::screens {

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
    grid_->setObjectName("grid");
    grid_->setHorizontalHeaderLabels(
        {"Pozice", "Jméno", "Příjmení", "Věk", "Nár.", "Fyzička", "Technika", "Klub"});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    close_ = new QLabel(this);
    close_->setObjectName("closeButton");
    close_->setCursor(Qt::PointingHandCursor);
    close_->setScaledContents(true);
    close_->setToolTip("Zavřít");
    close_->installEventFilter(this);
}

void Ttrhform::fill(const std::vector<MarketRow>& rows) {
    background_ = loadPicture(program_.picture("pozadi.jpg"));
    ok_ = loadPicture(program_.picture("_ok.gif"));
    backgroundLabel_->setPixmap(background_);
    close_->setPixmap(ok_);
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const MarketRow& row = rows[static_cast<std::size_t>(r)];
        const std::string cells[8] = {row.position,    row.firstName, row.surname,   row.age,
                                      row.nationality, row.fitness,   row.technique, row.club};
        for (int c = 0; c < 8; ++c) {
            auto* item = new QTableWidgetItem(qs(cells[c]));
            if (c == 3 || c == 5 || c == 6)
                item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, c, item);
        }
    }
    layoutAll();
}

void Ttrhform::run(const std::vector<MarketRow>& rows) {
    fill(rows);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    showFullScreen();
    execCentred(this);
}

void Ttrhform::resizeEvent(QResizeEvent*) {
    layoutAll();
}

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
                "QTableWidget::item:selected { background: #d4af37; color: black; }")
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
    w = std::min(w, width() - d.len(40));
    h = std::min(h, height() - d.len(200));
    grid_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    // The close button at the bottom right, sized by the screen's width.
    const double sw = width() / 800.0;
    const int bw = static_cast<int>(std::nearbyint(140 * sw * 0.8));
    const int bh = static_cast<int>(std::nearbyint(48 * sw * 0.8));
    close_->setGeometry(width() - bw - static_cast<int>(16 * sw),
                        height() - bh - static_cast<int>(16 * sw), bw, bh);
}

bool Ttrhform::eventFilter(QObject* watched, QEvent* event) {
    if (watched == close_ && event->type() == QEvent::MouseButtonPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dravelin::screens
