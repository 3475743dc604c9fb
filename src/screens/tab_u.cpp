/*
 * Shows seven tables of 16 rows for one league, with clubs on tabs 0 to 4 and players on tabs 5
 * and 6. The constructor builds the grids with their place numbers; render fills in the rest and
 * remembers the league and the club and slot behind each player row. Button, double click and
 * Enter all end in openCareerCard, which passes those numbers to the callback given to
 * setCareerCard. A club number of 0 marks a row without a player. Whatever changes the tab, the
 * row, the callback or the data must be followed by updateCareerButton.
 */
#include "screens/tab_u.h"

#include "screens/common.h"
#include "screens/looks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dravelin::screens {

Ttabform::Ttabform(QWidget* parent) : QDialog(parent) {
    setObjectName("tabform");
    setWindowTitle("Pořadí týmů");
    setModal(true);
    setStyleSheet(dialogStyle());
    const double k = dialogScale();
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setAccessibleName("Tabulky a statistiky");
    tabs_->setFont(scaledFont(12, true));
    const QStringList clubHeader{"Pořadí", "Klub", "V", "R", "P", "Skóre", "Bodů"};
    const QStringList scorerHeader{"Pořadí", "Jméno", "Klub", "Zápasů", "Gólů"};
    const QStringList keeperHeader{"Pořadí", "Jméno", "Klub", "Zápasů", "Průměr"};
    for (int t = 0; t < 7; ++t) {
        const QStringList& header = t < 5 ? clubHeader : t == 5 ? scorerHeader : keeperHeader;
        auto* grid = new QTableWidget(16, static_cast<int>(header.size()), this);
        grid->setObjectName(QString("grid%1").arg(t));
        grid->setAccessibleName(LeagueTables::kTabs[t]);
        grid->setHorizontalHeaderLabels(header);
        grid->verticalHeader()->hide();
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setFont(scaledFont(12));
        setHeaderFont(grid->horizontalHeader(), 12);
        grid->verticalHeader()->setDefaultSectionSize(static_cast<int>(20 * k));
        // The place numbers are written once here. render starts at column 1, so these items live
        // on through every refill.
        for (int r = 0; r < 16; ++r) {
            auto* place = new QTableWidgetItem(QString("%1.").arg(r + 1));
            place->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, 0, place);
        }
        grids_[static_cast<std::size_t>(t)] = grid;
        tabs_->addTab(grid, LeagueTables::kTabs[t]);
    }
    layout->addWidget(tabs_);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ok");
    ok->setFont(scaledFont(13, true));
    ok->setMinimumWidth(static_cast<int>(100 * k));
    ok->setDefault(true);
    career_ = new QPushButton("&Kariéra hráče", this);
    career_->setObjectName("careerButton");
    career_->setAccessibleName("Kariéra hráče");
    career_->setAccessibleDescription("Karta kariéry hráče označeného řádku");
    career_->setFont(scaledFont(13, true));
    // Enter after the card closes is the default "OK", not the card again.
    career_->setAutoDefault(false);
    career_->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(career_);
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(career_, &QPushButton::clicked, this, [this] { openCareerCard(); });
    // Connected only after the tabs are added and career_ exists: adding the first tab already
    // changes the current index, and updateCareerButton would then use a button that is not there
    // yet.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { updateCareerButton(); });
    // Only the two player grids can open a career card, so only they get the key filter and the
    // row signals.
    for (int t = 5; t < 7; ++t) {
        QTableWidget* g = grids_[static_cast<std::size_t>(t)];
        g->installEventFilter(this);
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] { openCareerCard(); });
        connect(g, &QTableWidget::currentCellChanged, this, [this] { updateCareerButton(); });
    }
}

void Ttabform::setCareerCard(CareerCardOpener open) {
    openCard_ = std::move(open);
    // An empty function hides the button, and a real one shows it at once if a player tab is
    // already in front.
    updateCareerButton();
}

// Without a callback, or on a club tab, the button is hidden. On a player tab it stays visible and
// is only disabled when the current row names nobody, so the button row does not jump while the
// user moves through the table.
void Ttabform::updateCareerButton() {
    const int tab = tabs_->currentIndex();
    career_->setVisible(static_cast<bool>(openCard_) && (tab == 5 || tab == 6));
    if (tab != 5 && tab != 6)
        return;
    // currentRow is -1 while the grid has no current cell, hence the range check before players_
    // is indexed. Tab 5 maps to players_[0] and tab 6 to players_[1].
    const int row = grids_[static_cast<std::size_t>(tab)]->currentRow();
    career_->setEnabled(
        row >= 0 && row < 16 &&
        players_[static_cast<std::size_t>(tab - 5)][static_cast<std::size_t>(row)].first != 0);
}

// Repeats the checks of updateCareerButton because a double click or Enter gets here without
// passing through the button and its disabled state.
void Ttabform::openCareerCard() {
    const int tab = tabs_->currentIndex();
    if (!openCard_ || (tab != 5 && tab != 6))
        return;
    const int row = grids_[static_cast<std::size_t>(tab)]->currentRow();
    if (row < 0 || row >= 16)
        return;
    const auto [club, slot] =
        players_[static_cast<std::size_t>(tab - 5)][static_cast<std::size_t>(row)];
    if (club != 0)
        openCard_(league_, club, slot);
}

bool Ttabform::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a player's row opens his card where the window offers it.
    if (event->type() == QEvent::KeyPress && openCard_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is consumed even if the row names no player. Passed on, it would reach the
            // dialog and press the default OK, closing the window. Without a callback the filter
            // leaves the key alone and Enter keeps that usual effect.
            openCareerCard();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Ttabform::render(const LeagueTables& t) {
    setWindowTitle(qs(t.caption));
    // The manager's club stands out: gold, bold, on a brighter row.
    const auto mark = [&](QTableWidget* g, int r, const std::string& club) {
        // The test for an empty managerClub matters: blank player rows pass an empty club name,
        // which would equal an empty managerClub and be highlighted.
        const bool mine = !t.managerClub.empty() && club == t.managerClub;
        for (int c = 0; c < g->columnCount(); ++c) {
            QTableWidgetItem* item = g->item(r, c);
            if (item == nullptr)
                continue;
            QFont f = g->font();
            f.setBold(mine);
            item->setFont(f);
            // An invalid QVariant removes the colour. This is needed for column 0, whose items
            // survive a new render and may still carry the highlight of a club that stood in this
            // place before.
            item->setData(Qt::ForegroundRole,
                          mine ? QVariant(cellColour(QColor(0xff, 0xd8, 0x4a))) : QVariant());
            item->setData(Qt::BackgroundRole,
                          mine ? QVariant(cellColour(QColor(0x2a, 0x70, 0x48))) : QVariant());
        }
    };
    // setItem takes ownership of the new item and deletes the one it replaces. The new item has no
    // font or colours of its own, so mark must run after the cells of the row are set.
    const auto cell = [](QTableWidget* g, int r, int c, const QString& text, bool right) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        g->setItem(r, c, item);
    };
    for (int k = 0; k < 5; ++k) {
        QTableWidget* g = grids_[static_cast<std::size_t>(k)];
        for (int r = 0; r < 16; ++r) {
            const ClubTableRow& row =
                t.clubs[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)];
            cell(g, r, 1, qs(row.club), false);
            cell(g, r, 2, QString::number(row.wins), true);
            cell(g, r, 3, QString::number(row.draws), true);
            cell(g, r, 4, QString::number(row.losses), true);
            cell(g, r, 5, qs(row.score()), true);
            cell(g, r, 6, QString::number(row.points), true);
            mark(g, r, row.club);
        }
    }
    league_ = t.league;
    for (int k = 0; k < 2; ++k) {
        QTableWidget* g = grids_[static_cast<std::size_t>(5 + k)];
        const auto& list = k == 0 ? t.scorers : t.keepers;
        for (int r = 0; r < 16; ++r) {
            const PlayerTableRow& row = list[static_cast<std::size_t>(r)];
            const bool empty = !t.playersListed;
            // Kept in step with the visible rows, since openCareerCard looks the player up here
            // and not in the cell texts. When no players are listed, both numbers are 0 and the
            // row cannot be opened.
            players_[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)] = {
                empty ? 0 : row.clubIndex, empty ? 0 : row.slot};
            cell(g, r, 1, empty ? QString() : qs(row.name), false);
            cell(g, r, 2, empty ? QString() : qs(row.club), false);
            cell(g, r, 3, empty ? QString() : qs(row.matches), true);
            cell(g, r, 4, empty ? QString() : qs(row.value), true);
            mark(g, r, empty ? std::string() : row.club);
        }
    }
    int width = 0;
    // All seven grids are measured so that the window fits the widest one and does not change size
    // between tabs. The height leaves room for every row without scrolling: with rows 20 pixels
    // high, 16 × 20 + 8 = 328 pixels plus the header.
    for (QTableWidget* g : grids_) {
        g->resizeColumnsToContents();
        int w = 40;
        for (int c = 0; c < g->columnCount(); ++c)
            w += g->columnWidth(c);
        width = std::max(width, w);
        g->setMinimumHeight(g->horizontalHeader()->height() +
                            16 * g->verticalHeader()->defaultSectionSize() + 8);
    }
    tabs_->tabBar()->setUsesScrollButtons(false);
    // With the scroll buttons off, the tab bar must fit whole, so its own width also sets a lower
    // limit.
    tabs_->setMinimumWidth(std::max(width, tabs_->tabBar()->sizeHint().width() + 24));
    for (QTableWidget* g : grids_)
        g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The current row may be the same as before while the player behind it has changed. No signal
    // reports that, so the button is refreshed by hand.
    updateCareerButton();
    adjustSize();
}

} // namespace dravelin::screens
