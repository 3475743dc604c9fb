/*
 * Shows a player's career in a modal dialog: his name, a line of details, a table of seasons
 * closed by a total, and notes. The constructor builds empty widgets, prepare gets the CareerCard
 * from the game's files and hands it to fill, and run does the same and then waits for the dialog
 * to close. Each fill replaces the texts, rows and sizes, so one dialog can serve several players
 * in turn. The headings, their spoken forms, the widths and the cells made in fill are matched by
 * column index alone, so a change of columns must touch all four.
 */
#include "screens/karta_u.h"

#include "screens/common.h"
#include "transfers/trade.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dravelin::screens {

namespace {

// The rows the table shows before it scrolls, and the design widths.
constexpr int kVisibleRows = 14;
// Widths before scaling, one for each heading. fill multiplies them by the dialog scale and treats
// them as minimums: 160 at scale 1.5 gives the club at least 240, unless the parent window is too
// narrow.
constexpr std::array<int, 11> kWidths = {70, 160, 60, 34, 46, 40, 46, 40, 48, 40, 80};

// Yellow cards with the reds in brackets, domestic before European: 3, 1, 2 and 0 give "3(1) /
// 2(0)".
QString cards(const PlayerSeasonRow& r) {
    return QString("%1(%2) / %3(%4)")
        .arg(r.domesticYellows)
        .arg(r.domesticReds)
        .arg(r.euroYellows)
        .arg(r.euroReds);
}

// Leagues count from 1 and the entries from 0, so league 1 reads entry 0. A number outside the
// list, 0 included, gives an empty cell instead of reading past the array.
QString leagueName(int league) {
    if (league < 1 || league > static_cast<int>(TradeWindow::kLeagueEntries.size()))
        return {};
    return TradeWindow::kLeagueEntries[static_cast<std::size_t>(league - 1)];
}

} // namespace

const std::array<const char*, 11> Tkartaform::kHeadings = {
    "Sezóna",        "Klub",        "Soutěž",         "Věk",          "Liga\nzápasy", "Liga\ngóly",
    "Pohár\nzápasy", "Pohár\ngóly", "Evropa\nzápasy", "Evropa\ngóly", "Karty"};
// Read out in place of the headings above, whose line breaks and short forms suit only the eye.
// fill also puts them before the value of each cell.
const std::array<const char*, 11> Tkartaform::kSpokenHeadings = {"Sezóna",
                                                                 "Klub",
                                                                 "Soutěž",
                                                                 "Věk",
                                                                 "Ligové zápasy",
                                                                 "Ligové góly",
                                                                 "Pohárové zápasy",
                                                                 "Pohárové góly",
                                                                 "Evropské zápasy",
                                                                 "Evropské góly",
                                                                 "Karty, domácí a evropské"};

Tkartaform::Tkartaform(QWidget* parent) : QDialog(parent) {
    QVBoxLayout* layout = startDialog(this, "kartaform", "Karta hráče");
    const double k = dialogScale();
    heading_ = new QLabel(this);
    heading_->setObjectName("heading");
    heading_->setFont(scaledFont(18, true, "DejaVu Serif"));
    heading_->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading_);
    details_ = new QLabel(this);
    details_->setObjectName("details");
    details_->setFont(scaledFont(12, true));
    details_->setAlignment(Qt::AlignCenter);
    details_->setWordWrap(true);
    layout->addWidget(details_);
    grid_ = new QTableWidget(0, static_cast<int>(kHeadings.size()), this);
    grid_->setObjectName("grid");
    for (int c = 0; c < grid_->columnCount(); ++c) {
        auto* h = new QTableWidgetItem(kHeadings[static_cast<std::size_t>(c)]);
        h->setData(Qt::AccessibleTextRole, kSpokenHeadings[static_cast<std::size_t>(c)]);
        grid_->setHorizontalHeaderItem(c, h);
    }
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // fill makes the table as wide as its columns together, so there is nothing to scroll
    // sideways.
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setFont(scaledFont(10));
    setHeaderFont(grid_->horizontalHeader(), 10);
    // Fixed stops the player from dragging the columns; setColumnWidth in fill still works.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(static_cast<int>(18 * k));
    layout->addWidget(grid_, 0, Qt::AlignHCenter);
    note_ = new QLabel(this);
    note_->setObjectName("note");
    note_->setFont(scaledFont(10));
    note_->setWordWrap(true);
    layout->addWidget(note_);
    close_ = okButton(this, 110);
    close_->setAccessibleName("Zavřít kartu hráče");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close_);
    bottom->addStretch();
    layout->addLayout(bottom);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

// Fills the dialog without showing it.
void Tkartaform::prepare(Store& files, PlayerId player) {
    fill(careerCard(files, player));
}

void Tkartaform::run(Store& files, PlayerId player) {
    prepare(files, player);
    execCentred(this);
}

void Tkartaform::fill(const CareerCard& card) {
    const QString name = card.name.empty() ? QString("Neznámý hráč") : qs(card.name);
    heading_->setText(name);
    setAccessibleName("Karta hráče: " + name);
    QStringList about;
    if (!card.position.empty())
        about << qs(card.position);
    if (!card.nationality.empty())
        about << qs(card.nationality);
    if (card.age > 0)
        about << QString("%1 let").arg(card.age);
    QString details = about.join(", ");
    // An empty card.now is read as the end of the career. A position alone then gives "position –
    // ukončil kariéru"; with age 24 and a club it is "position, 24 let – club".
    details += card.now.empty() ? QString(" – ukončil kariéru") : " – " + qs(card.now);
    details_->setText(details);
    QStringList notes;
    if (card.running)
        notes << "* probíhající sezóna, čísla zatím odehraných zápasů.";
    if (card.keeper)
        notes << "Brankář: u gólů jsou uvedeny góly obdržené.";
    if (card.seasons.empty())
        notes << "Kronika zatím nezná žádnou jeho ukončenou sezónu.";
    note_->setText(notes.join(" "));
    // Hidden when empty, so that it takes no room in the layout.
    note_->setVisible(!notes.isEmpty());

    // Pointers into the card, not copies; they are good for this call, as the card outlives it.
    // The order is the finished seasons, the running one if there is one, then the total, so there
    // is at least one row.
    std::vector<const PlayerSeasonRow*> rows;
    for (const PlayerSeasonRow& r : card.seasons)
        rows.push_back(&r);
    if (card.running)
        rows.push_back(&*card.running);
    rows.push_back(&card.total);
    grid_->setRowCount(static_cast<int>(rows.size()));
    grid_->setAccessibleName("Kariéra hráče " + name);
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const PlayerSeasonRow& row = *rows[static_cast<std::size_t>(r)];
        // The total is told by its address, not its contents: after a single season both rows
        // could hold the same numbers.
        const bool total = &row == &card.total;
        // One text for each heading, in the same order, as the loop below indexes this list by
        // column. An age of 0 is left blank, while zero matches and goals are written out.
        const QStringList cells = {qs(row.season),
                                   qs(row.club),
                                   leagueName(row.league),
                                   row.age > 0 ? QString::number(row.age) : QString(),
                                   QString::number(row.leagueMatches),
                                   QString::number(row.leagueGoals),
                                   QString::number(row.cupMatches),
                                   QString::number(row.cupGoals),
                                   QString::number(row.euroMatches),
                                   QString::number(row.euroGoals),
                                   cards(row)};
        for (int c = 0; c < grid_->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The first three columns are text; from the age on they are numbers and go to the
            // right.
            item->setTextAlignment((c >= 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            // A screen reader tells each number with its heading.
            item->setData(Qt::AccessibleTextRole,
                          QString(kSpokenHeadings[static_cast<std::size_t>(c)]) + ": " + cells[c]);
            if (total) {
                QFont f = grid_->font();
                f.setBold(true);
                item->setFont(f);
            }
            // The table owns the item and deletes the one it replaces, so filling again leaks
            // nothing.
            grid_->setItem(r, c, item);
        }
    }
    // The design's widths, widened where a text would be cut.
    const double k = dialogScale();
    // Room for the scroll bar is counted even when few rows need none; otherwise the bar would
    // cover part of the last column.
    int width = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid_->columnCount(); ++c) {
        const int design = static_cast<int>(kWidths[static_cast<std::size_t>(c)] * k);
        grid_->resizeColumnToContents(c);
        grid_->setColumnWidth(c, std::max(design, grid_->columnWidth(c)));
        width += grid_->columnWidth(c);
    }
    // Never wider than the main screen leaves room for: the club's column
    // gives way (its long names are cut with "…").
    if (const QWidget* p = parentWidget()) {
        const int room = p->window()->width() - static_cast<int>(60 * k);
        if (const int over = width - room; over > 0) {
            // The club gives up what is over, but keeps at least 100 scaled. With scale 1, a table
            // of 682 and a window of 700, room is 640 and over is 42, so a club column of 160
            // shrinks to 118.
            const int club = std::max(static_cast<int>(100 * k), grid_->columnWidth(1) - over);
            // Reads the old column width, so it must stay before setColumnWidth.
            width -= grid_->columnWidth(1) - club;
            grid_->setColumnWidth(1, club);
        }
    }
    grid_->setTextElideMode(Qt::ElideRight);
    // Two lines of text, as the longest headings have, and some padding. It is set before the
    // table's size, which adds this height.
    grid_->horizontalHeader()->setFixedHeight(
        2 * grid_->horizontalHeader()->fontMetrics().height() + static_cast<int>(8 * k));
    // Three rows give a table three rows high; twenty give one of 14 rows, and the rest scrolls.
    const int shown = std::min(grid_->rowCount(), kVisibleRows);
    grid_->setFixedSize(width, grid_->horizontalHeader()->height() +
                                   shown * grid_->verticalHeader()->defaultSectionSize() +
                                   2 * grid_->frameWidth());
    // Both labels wrap at the table's width, so a long note does not stretch the dialog.
    details_->setMaximumWidth(width);
    note_->setMaximumWidth(width);
    // Row 0 exists even without seasons, because the total is there; with the focus on it the
    // arrow keys work at once.
    grid_->setCurrentCell(0, 0);
    grid_->setFocus();
    // Comes last, when the table and the labels have their final limits.
    adjustSize();
}

} // namespace dravelin::screens
