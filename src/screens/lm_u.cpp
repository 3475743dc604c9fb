/*
 * Shows four groups of four clubs as small tables, two beside two, with one button that closes the
 * dialog. The constructor builds the empty tables and keeps them with their headings in two arrays
 * under the same index. render() then writes a GroupPage into them and fits the window to the
 * result, so it has to be called before there is anything to read.
 */
#include "screens/lm_u.h"

#include "screens/common.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dravelin::screens {

Tlmform::Tlmform(QWidget* parent) : QDialog(parent) {
    setObjectName("lmform");
    setWindowTitle("Liga mistrů");
    setModal(true);
    const double k = dialogScale();
    setStyleSheet(dialogStyle() +
                  "QTableWidget { background: #0b2616; color: #f4f4f4; gridline-color: #2f5a3f;"
                  " border: 1px solid #6a8a6a; }"
                  "QHeaderView::section { background: #174d31; color: #ffd84a; border: none;"
                  " padding: 2px 6px; }");
    auto* layout = new QVBoxLayout(this);
    setDialogMargins(layout);
    auto* title = new QLabel("Liga mistrů", this);
    title->setObjectName("heading");
    title->setAlignment(Qt::AlignCenter);
    title->setFont(scaledFont(18, true, "DejaVu Serif"));
    layout->addWidget(title);
    auto* groups = new QGridLayout;
    groups->setHorizontalSpacing(static_cast<int>(18 * k));
    groups->setVerticalSpacing(static_cast<int>(8 * k));
    // One height for all rows, because the fixed height of each table below is computed from it.
    const int rowHeight = static_cast<int>(22 * k);
    for (int i = 0; i < 4; ++i) {
        auto* box = new QVBoxLayout;
        box->setSpacing(static_cast<int>(3 * k));
        QLabel* h = new QLabel(this);
        h->setObjectName(QString("group%1").arg(i + 1));
        h->setFont(scaledFont(13, true));
        h->setStyleSheet("color: #ffd84a;");
        box->addWidget(h);
        auto* g = new QTableWidget(4, 4, this);
        g->setObjectName(QString("StringGrid%1").arg(i + 1));
        g->setHorizontalHeaderLabels({"Klub", "Země", "Skóre", "Body"});
        g->verticalHeader()->hide();
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The tables are only for reading, so the keyboard focus passes them by.
        g->setFocusPolicy(Qt::NoFocus);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setFont(scaledFont(12));
        setHeaderFont(g->horizontalHeader(), 11);
        g->verticalHeader()->setDefaultSectionSize(rowHeight);
        // The club's name takes the width that is left after the three narrow columns have fitted
        // their contents.
        g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < 4; ++c)
            g->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        g->setMinimumWidth(static_cast<int>(330 * k));
        // Exactly the header, four rows and the frame's upper and lower edge. At scale 1 the rows
        // take 4 * 22 = 88 pixels. The scroll bars are off, so a smaller height would hide the
        // last club.
        g->setFixedHeight(g->horizontalHeader()->sizeHint().height() + 4 * rowHeight +
                          2 * g->frameWidth());
        box->addWidget(g);
        grids_[static_cast<std::size_t>(i)] = g;
        headings_[static_cast<std::size_t>(i)] = h;
        // Tables 0 and 1 form the upper row, 2 and 3 the lower.
        groups->addLayout(box, i / 2, i % 2);
    }
    layout->addLayout(groups);
    button_ = new QPushButton("OK", this);
    button_->setObjectName("Button1");
    button_->setFont(scaledFont(13, true));
    button_->setMinimumWidth(static_cast<int>(140 * k));
    // Enter closes the dialog.
    button_->setDefault(true);
    layout->addWidget(button_, 0, Qt::AlignCenter);
    connect(button_, &QPushButton::clicked, this, &QDialog::accept);
}

// Can be called again with another page: all sixteen lines are rewritten, and the table deletes
// the item that a new one replaces.
void Tlmform::render(const GroupPage& page) {
    button_->setText(qs(page.button));
    const auto cell = [](QTableWidget* g, int r, int c, const QString& text, bool right) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        g->setItem(r, c, item);
    };
    for (int i = 0; i < 4; ++i) {
        QTableWidget* g = grids_[static_cast<std::size_t>(i)];
        // The numbering continues across pages: with firstGroup 5 the headings run from 5 to 8.
        headings_[static_cast<std::size_t>(i)]->setText(
            QString("Skupina %1").arg(page.firstGroup + i));
        // Set after the heading, whose new text it repeats for a screen reader.
        g->setAccessibleName(headings_[static_cast<std::size_t>(i)]->text());
        for (int r = 0; r < 4; ++r) {
            const GroupLine& line =
                page.groups[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)];
            cell(g, r, 0, qs(line.name), false);
            cell(g, r, 1, qs(line.country), false);
            cell(g, r, 2, qs(line.score), true);
            cell(g, r, 3, QString::number(line.points), true);
        }
    }
    // The layout has to take in the new texts first, or adjustSize() could work from the old
    // sizes.
    layout()->activate();
    adjustSize();
}

} // namespace dravelin::screens
