#include "screens/squad_u.h"

#include "screens/common.h"
#include "screens/info.h"
#include "screens/karta_u.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dravelin::screens {

Tsquad::Tsquad(const ProgramFolder& /*program*/, Tinfoform* info, QWidget* parent)
    : QDialog(parent), info_(info) {
    setObjectName("squad");
    setWindowTitle("Soupiska");
    setModal(true);
    setStyleSheet(dialogStyle());
    const double k = dialogScale();
    auto* layout = new QVBoxLayout(this);
    setDialogMargins(layout);
    title_ = new QLabel(this);
    title_->setObjectName("heading");
    title_->setFont(scaledFont(18, true, "DejaVu Serif"));
    title_->setAlignment(Qt::AlignCenter);
    layout->addWidget(title_);
    auto* seasons = new QHBoxLayout;
    thisSeason_ = new QRadioButton(kThisSeasonSwitch, this);
    thisSeason_->setObjectName("thisSeason");
    lastSeason_ = new QRadioButton(kLastSeasonSwitch, this);
    lastSeason_->setObjectName("lastSeason");
    seasons->addStretch();
    for (QRadioButton* b : {thisSeason_, lastSeason_}) {
        b->setFont(scaledFont(11, true));
        seasons->addWidget(b);
    }
    seasons->addStretch();
    layout->addLayout(seasons);
    connect(lastSeason_, &QRadioButton::toggled, this, [this](bool on) {
        showLast_ = on;
        try {
            regen();
        } catch (const IoError& e) {
            info_->showMessage(qs(e.what()));
        }
    });
    grid_ = new QTableWidget(0, kSquadColumns, this);
    grid_->setAccessibleName("Hráči");
    grid_->setObjectName("grid");
    QStringList headings;
    for (const char* h : kSquadHeadings)
        headings << h;
    grid_->setHorizontalHeaderLabels(headings);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setFont(scaledFont(10));
    setHeaderFont(grid_->horizontalHeader(), 10);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(static_cast<int>(16 * k));
    // The heading row fits its font with the letters' descenders.
    grid_->horizontalHeader()->setFixedHeight(grid_->horizontalHeader()->fontMetrics().height() +
                                              static_cast<int>(8 * k));
    layout->addWidget(grid_, 0, Qt::AlignHCenter);
    // The note of an empty last season stands inside the empty table, so
    // that the window keeps its size.
    note_ = new QLabel(grid_->viewport());
    note_->setObjectName("note");
    note_->setFont(scaledFont(11));
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    note_->hide();
    layout->addStretch();
    close_ = new QPushButton("OK", this);
    close_->setObjectName("close");
    close_->setFont(scaledFont(13, true));
    close_->setMinimumWidth(static_cast<int>(110 * k));
    close_->setDefault(true);
    career_ = new QPushButton("&Kariéra hráče", this);
    career_->setObjectName("careerButton");
    career_->setAccessibleName("Kariéra hráče");
    career_->setAccessibleDescription("Karta kariéry hráče označeného řádku");
    career_->setFont(scaledFont(13, true));
    // Enter after the card closes is the default "OK", not the card again.
    career_->setAutoDefault(false);
    card_ = new Tkartaform(this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(career_);
    bottom->addWidget(close_);
    layout->addLayout(bottom);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(career_, &QPushButton::clicked, this, [this] { openCareerCard(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { openCareerCard(); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { headingClick(c); });
}

void Tsquad::prepare(Store& files, int clubCode) {
    files_ = &files;
    clubCode_ = clubCode;
    last_ = readLastSeason(files);
    {
        const QSignalBlocker quiet(lastSeason_);
        thisSeason_->setChecked(true);
        showLast_ = false;
    }
    regen();
}

void Tsquad::run(Store& files, int clubCode) {
    prepare(files, clubCode);
    execCentred(this);
}

void Tsquad::regen() {
    SquadView v = squadView(*files_, clubCode_);
    if (showLast_) {
        v.title += std::string(" – ") + kLastSeasonCaption;
        v.rows.clear();
        for (const TPlayer& p : last_)
            v.rows.push_back(squadRow(p));
    }
    note_->setText(kNoLastSeason);
    note_->setVisible(showLast_ && last_.empty());
    career_->setEnabled(!showLast_ && !v.rows.empty());
    fill(v);
}

void Tsquad::openCareerCard() {
    const int row = grid_->currentRow();
    if (showLast_ || files_ == nullptr || row < 0 || row >= grid_->rowCount())
        return;
    try {
        card_->run(*files_, playerId(*files_, clubCode_ / 100, clubCode_ % 100, row + 1));
    } catch (const IoError& e) {
        card_->hide();
        info_->showMessage(qs(e.what()));
    }
}

void Tsquad::fill(const SquadView& v) {
    title_->setText(qs(v.title));
    grid_->setAccessibleName("Hráči: " + title_->text());
    grid_->setRowCount(static_cast<int>(v.rows.size()));
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int c = 0; c < kSquadColumns; ++c) {
            auto* item = new QTableWidgetItem(
                qs(v.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
            const bool number = c == 3 || (c >= 5 && c != static_cast<int>(SquadColumn::State));
            item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
    // The design's widths, widened where a text would be cut.
    const double k = dialogScale();
    int width = 2 * grid_->frameWidth();
    for (int c = 0; c < kSquadColumns; ++c) {
        const int design = static_cast<int>(kSquadWidths[static_cast<std::size_t>(c)] * k);
        grid_->resizeColumnToContents(c); // the wider of its cells and its heading
        grid_->setColumnWidth(c, std::max(design, grid_->columnWidth(c)));
        width += grid_->columnWidth(c);
    }
    // As tall as its rows: one heading and one line per player.
    int height = grid_->horizontalHeader()->height() +
                 grid_->rowCount() * grid_->verticalHeader()->defaultSectionSize() +
                 2 * grid_->frameWidth();
    // Last season keeps the size of this season's table, so that a short or
    // empty last season does not shrink the window to a strip.
    if (showLast_) {
        width = std::max(width, thisSeasonGrid_.width());
        height = std::max(height, thisSeasonGrid_.height());
    } else {
        thisSeasonGrid_ = QSize(width, height);
    }
    grid_->setFixedSize(width, height);
    // Never taller than the main screen leaves room for, with a window
    // manager's title bar above it: a long squad scrolls instead.
    if (const QWidget* p = parentWidget()) {
        layout()->activate();
        // The frame as the window manager drew it, or room for a title bar
        // before it has drawn one.
        const int frameExtra = std::max(frameGeometry().height() - this->height(), kTitleBarRoom);
        // Nor wider than it: a table of large text scrolls sideways.
        if (const int over = sizeHint().width() - p->window()->width(); over > 0) {
            width -= over;
            height += grid_->horizontalScrollBar()->sizeHint().height();
            grid_->setFixedSize(width, height);
            layout()->activate();
        }
        if (const int over = sizeHint().height() + frameExtra - p->window()->height(); over > 0) {
            height -= over;
            width += grid_->verticalScrollBar()->sizeHint().width();
            grid_->setFixedSize(width, height);
        }
    }
    note_->setGeometry(0, 0, width - 2 * grid_->frameWidth(),
                       height - 2 * grid_->frameWidth() - grid_->horizontalHeader()->height());
    adjustSize();
}

void Tsquad::headingClick(int column) {
    if (column < 0 || column >= kSquadColumns)
        return;
    try {
        // Last season's players are sorted in the view only; this season's
        // order becomes the squad's slot order.
        if (showLast_)
            sortSquad(last_, static_cast<SquadColumn>(column));
        else
            sortClubSquad(*files_, clubCode_, static_cast<SquadColumn>(column));
        regen();
    } catch (const IoError& e) {
        info_->showMessage(qs(e.what()));
    }
}

} // namespace dravelin::screens
