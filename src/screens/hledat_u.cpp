/*
 * Finds players by filter, or lists the followed ones, and acts on those marked in the table.
 * open() stores the files, state, mode and callbacks, and reload() builds a PlayerFinder from
 * them; applyFilters() then hands its result to FinderModel as row numbers. The model keeps a
 * plain pointer to the finder the window owns, so a new finder has to be followed by a new fill of
 * the model. Following, unfollowing and the trade window end in reload(), which reads the list
 * anew. Comparing two players opens a second dialog fed by the same finder.
 */
#include "screens/hledat_u.h"

#include "records/cp1250.h"
#include "screens/common.h"
#include "screens/looks.h"
#include "transfers/trade.h"

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dravelin::screens {

namespace {

// The window's headings: the finder's, and the date of the latest report.
const std::array<const char*, FinderModel::kColumns> kHeadings = {
    "Liga", "Klub", "Č.",   "Jméno", "Post",  "Věk",   "Nár.",
    "Záp.", "Góly", "Cena", "Fyz.",  "Tech.", "Zpráva"};
// What the headings say in full, for the tooltip and a screen reader.
const std::array<const char*, FinderModel::kColumns> kHeadingsInFull = {
    "Liga",
    "Klub",
    "Číslo na soupisce",
    "Příjmení a jméno",
    "Post",
    "Věk",
    "Národnost",
    "Zápasy této sezóny",
    "Góly této sezóny (brankáři obdržené)",
    "Cena, za kterou ho klub prodá",
    "Fyzička podle poslední zprávy skauta",
    "Technika podle poslední zprávy skauta",
    "Datum poslední zprávy skauta"};
// The widest text of each column, for its width.
const std::array<const char*, FinderModel::kColumns> kWidest = {"nižší soutěže",
                                                                "Meteor Policovice",
                                                                "40",
                                                                "Procházka Bohumil",
                                                                "záložník",
                                                                "Věk",
                                                                "Nár.",
                                                                "Záp.",
                                                                "Góly",
                                                                "4 742 244 000 Kč",
                                                                "Fyz.",
                                                                "Tech.",
                                                                "d. 76, 2000/01"};

// Stands in the club column of a shortlist entry for which no current player is found.
const char* const kRetired = "ukončil kariéru";

// The spaces that group digits are dropped first, so "4 742 244 000" gives 4742244000. Empty text,
// or spaces alone, does not parse and gives none, which filter() sets to the open end of the
// range: 0 for the lower price, the largest 64-bit value for the upper.
std::int64_t priceOf(const QLineEdit* field, std::int64_t none) {
    QString digits = field->text();
    digits.remove(' ');
    bool ok = false;
    const qlonglong v = digits.toLongLong(&ok);
    return ok ? v : none;
}

} // namespace

// Each row is an index into finder->players(), in the order to be shown. The finder is not owned
// and has to stay alive while the model shows it. A null finder with no rows empties the table,
// which is how run() lets go of it at the end.
void FinderModel::showPlayers(const PlayerFinder* finder, std::vector<int> rows) {
    beginResetModel();
    finder_ = finder;
    rows_ = std::move(rows);
    shortlist_ = false;
    endResetModel();
}

// The rows count through the shortlist in its stored order, so a table row is also a shortlist
// index. unfollow() relies on this when it turns a row into an entry number. Unlike showPlayers(),
// this needs a finder that is not null.
void FinderModel::showShortlist(const PlayerFinder* finder) {
    beginResetModel();
    finder_ = finder;
    rows_.clear();
    for (std::size_t i = 0; i < finder->shortlist().size(); ++i)
        rows_.push_back(static_cast<int>(i));
    shortlist_ = true;
    endResetModel();
}

// Turns a table row into an index into finder_->players(). In the shortlist this takes one more
// step, through the entry's found, which is negative for a player who is no longer there. A row
// out of range also gives -1, so callers test for a negative result before they index.
int FinderModel::playerAt(int row) const {
    if (!finder_ || row < 0 || row >= rows())
        return -1;
    const int r = rows_[static_cast<std::size_t>(row)];
    return shortlist_ ? finder_->shortlist()[static_cast<std::size_t>(r)].found : r;
}

int FinderModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below its cells, so a valid parent gets 0; the same holds for the
    // columns.
    return parent.isValid() ? 0 : rows();
}

int FinderModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

// Serves three kinds of request in turn: alignment, which depends on the column alone, then the
// colour, then the texts. The text part splits again into retired players, the report column and
// the finder's own columns.
QVariant FinderModel::data(const QModelIndex& index, int role) const {
    if (!finder_ || !index.isValid())
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        // Numbers are centred and the price, column 9, is set to the right so that its digits line
        // up. Column 6, the nationality, and the report date lie among the numbers but are texts,
        // so they are taken out and stay on the left.
        const bool number = column == 2 || (column >= 5 && column != 6 && column != kReportColumn);
        return QVariant::fromValue(Qt::Alignment((column == 9 ? Qt::AlignRight
                                                  : number    ? Qt::AlignHCenter
                                                              : Qt::AlignLeft) |
                                                 Qt::AlignVCenter));
    }
    const int i = playerAt(index.row());
    // A followed player stands out in gold.
    if (role == Qt::ForegroundRole && i >= 0 && !shortlist_) {
        // Asked only in the finder's list: in the shortlist each row is a followed player, and
        // gold would set none of them apart.
        if (!finder_->onShortlist(finder_->players()[static_cast<std::size_t>(i)].id))
            return {};
        return cellColour(QColor(0xff, 0xd8, 0x4a));
    }
    // The tooltip and the screen reader get the same text as the cell, except in the report
    // column. This lets the tooltip show in full what a narrow column cuts off.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
        return {};
    if (i < 0) {
        // A retired player of the shortlist, named as he was.
        const TShortlistEntry& e = finder_
                                       ->shortlist()[static_cast<std::size_t>(
                                           rows_[static_cast<std::size_t>(index.row())])]
                                       .entry;
        // The entry carries its own copy of the name, position and nationality in code page 1250,
        // so these can still be shown without a current player. The other columns stay empty.
        switch (column) {
        case 1:
            return kRetired;
        case 3:
            return qs(cp1250ToUtf8(e.surname.str() + " " + e.firstName.str()));
        case 4:
            return qs(cp1250ToUtf8(e.position.str()));
        case 6:
            return qs(cp1250ToUtf8(e.nationality.str()));
        default:
            return {};
        }
    }
    const FoundPlayer& p = finder_->players()[static_cast<std::size_t>(i)];
    if (column == kReportColumn) {
        const TScoutNote* r = finder_->reportOf(p);
        if (!r)
            return {};
        if (role == Qt::DisplayRole) {
            // A season is written with its first year in full and the next in two digits: 2000
            // gives "2000/01", and 1999 gives (1999 + 1) % 100 = 0, padded to "1999/00".
            const int next = (r->year + 1) % 100;
            return QString("d. %1, %2/%3").arg(r->day).arg(r->year).arg(next, 2, 10, QChar('0'));
        }
        // The tooltip has room for the whole report: its date, the club noted in it and its text.
        return qs(noteDate(*r) + ", " + cp1250ToUtf8(r->club.str()) + ": " + noteText(*r));
    }
    // The cast needs the model's columns before the report to stand in the order of FinderColumn;
    // sortBy() makes the same assumption.
    return qs(finder_->cell(p, static_cast<FinderColumn>(column)));
}

QVariant FinderModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= kColumns)
        return {};
    if (role == Qt::DisplayRole)
        return kHeadings[static_cast<std::size_t>(section)];
    if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
        return kHeadingsInFull[static_cast<std::size_t>(section)];
    return {};
}

// Builds the window once for both modes; open() later hides what a mode does not use. No finder
// exists yet, so the table stays empty and the filters do nothing until open() is called.
Thledatform::Thledatform(QWidget* parent) : QDialog(parent) {
    setObjectName("hledatform");
    setWindowTitle("Hledat hráče");
    setModal(true);
    setStyleSheet(dialogStyle() +
                  "QTableView, QLineEdit, QComboBox, QSpinBox { background: #0b2616;"
                  " color: white; border: 1px solid #6a8a6a; }"
                  "QTableView { gridline-color: #2c4a33; }"
                  "QTableView::item:selected { background: #d4af37; color: black; }"
                  "QHeaderView::section { background: #14361f; color: #ffd84a;"
                  " border: 1px solid #2c4a33; padding: 2px; }"
                  "QComboBox QAbstractItemView { background: #0b2616; color: white;"
                  " selection-background-color: #d4af37; selection-color: black; }");
    const double k = dialogScale();
    // A large text on a small screen scrolls.
    auto* layout = new QVBoxLayout(scrollingBody(this));
    setDialogMargins(layout);
    title_ = new QLabel("Hledat hráče", this);
    title_->setObjectName("heading");
    title_->setFont(scaledFont(20, true, "DejaVu Serif"));
    layout->addWidget(title_);

    // The filters share one parent widget, so that open() can hide them all at once for the
    // shortlist.
    filters_ = new QWidget(this);
    auto* grid = new QGridLayout(filters_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(static_cast<int>(6 * k));
    grid->setVerticalSpacing(static_cast<int>(4 * k));
    buildFilters(grid);
    layout->addWidget(filters_);

    model_ = new FinderModel(this);
    table_ = new QTableView(this);
    table_->setObjectName("results");
    table_->setAccessibleName("Nalezení hráči");
    table_->setModel(model_);
    table_->setFont(scaledFont(11));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be marked with Ctrl or Shift: compare() needs exactly two, and follow() and
    // unfollow() take as many as are marked.
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(static_cast<int>(18 * k));
    table_->setWordWrap(false);
    // The columns are sized to fit the window at 800 × 600: a long club or
    // player name is cut with "…" (the whole text is in its tooltip).
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = table_->horizontalHeader();
    setHeaderFont(header, 11);
    header->setSectionsClickable(true);
    // The view's own sorting is not used. A click on a heading goes to sortBy(), which sorts
    // through the finder, and the arrow first appears there, since no order has been chosen yet.
    header->setSortIndicatorShown(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    // Measures the texts in the fonts they will be drawn in. The headings are bold, so they need
    // metrics of their own; with the plain ones a heading could come out too narrow.
    const QFontMetrics cellMetrics(table_->font());
    QFont headerFont = table_->font();
    headerFont.setBold(true);
    const QFontMetrics headerMetrics(headerFont);
    int width = 0;
    for (int c = 0; c < FinderModel::kColumns; ++c) {
        const int w =
            std::max(cellMetrics.horizontalAdvance(kWidest[static_cast<std::size_t>(c)]),
                     headerMetrics.horizontalAdvance(kHeadings[static_cast<std::size_t>(c)])) +
            static_cast<int>(8 * k);
        table_->setColumnWidth(c, w);
        // Column 2 is hidden below, so its width must not count towards the table's.
        width += c == 2 ? 0 : w;
    }
    // The squad slot says nothing to the player here: the simulator names
    // players by it.
    table_->setColumnHidden(2, true);
    const int frame = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    // The table asks for the room its columns need, but for no more than 744 scaled pixels. With k
    // = 1, columns of 700 and a frame of 20 give 730, while columns of 760 are held at 744.
    table_->setMinimumWidth(
        std::min(width + frame + static_cast<int>(10 * k), static_cast<int>(744 * k)));
    table_->setMinimumHeight(static_cast<int>(300 * k));
    connect(header, &QHeaderView::sectionClicked, this, [this](int c) { sortBy(c); });
    // The selection model belongs to the model set above, so this has to come after setModel(). A
    // later setModel() would bring a new selection model without this connection.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateButtons(); });
    layout->addWidget(table_, 1);

    count_ = new QLabel(this);
    count_->setObjectName("count");
    count_->setFont(scaledFont(12));
    filterNote_ = new QLabel("Zlatě sledovaní. Fyzičku a techniku zná jen skaut.", this);
    filterNote_->setFont(scaledFont(11));
    auto* under = new QHBoxLayout;
    under->addWidget(count_);
    under->addStretch();
    under->addWidget(filterNote_);
    layout->addLayout(under);

    auto* buttons = new QHBoxLayout;
    // Adds each button to the row as it is made, so the order of the calls is the order on screen.
    // The stretch added before the last call pushes "Zavřít" to the right edge.
    const auto makeButton = [&](const char* text, const char* name, const char* full) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAccessibleName(full);
        b->setToolTip(full);
        b->setFont(scaledFont(12, true));
        // In a dialog, Enter presses an auto-default button. Without this line, Enter in a filter
        // field could set off one of the actions.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    trade_ = makeButton("Do okna Obchod", "tradeButton",
                        "Otevřít okno Obchod na klubu hráče, s hráčem označeným");
    scout_ = makeButton("Poslat skauta", "scoutButton", "Poslat skauta za označeným hráčem");
    follow_ = makeButton("Sledovat", "followButton", "Přidat označené hráče ke sledovaným");
    unfollow_ = makeButton("Nesledovat", "unfollowButton", "Odebrat označené hráče ze sledovaných");
    compare_ = makeButton("Porovnat", "compareButton", "Porovnat dva označené hráče");
    career_ = makeButton("Kariéra hráče", "careerButton", "Karta kariéry označeného hráče");
    buttons->addStretch();
    close_ = makeButton("Zavřít", "closeButton", "Zavřít okno");
    layout->addLayout(buttons);

    connect(trade_, &QPushButton::clicked, this, [this] {
        if (const FoundPlayer* p = markedOne(); p && actions_.openTrade) {
            // The player is copied because the pointer leads into the finder's list, which goes
            // away when reload() replaces the finder. The callback thus gets a value that does not
            // depend on the list.
            const FoundPlayer chosen = *p;
            guarded([&] { actions_.openTrade(chosen); });
            // Players may have changed clubs in the meantime, so the list is read again, also when
            // the action ended in an error.
            reload();
        }
    });
    connect(scout_, &QPushButton::clicked, this, [this] {
        if (const FoundPlayer* p = markedOne(); p && actions_.scout) {
            const FoundPlayer chosen = *p;
            guarded([&] { actions_.scout(chosen); });
        }
    });
    connect(career_, &QPushButton::clicked, this, [this] {
        if (const FoundPlayer* p = markedOne(); p && actions_.careerCard) {
            const FoundPlayer chosen = *p;
            guarded([&] { actions_.careerCard(chosen); });
        }
    });
    connect(follow_, &QPushButton::clicked, this, [this] { follow(); });
    connect(unfollow_, &QPushButton::clicked, this, [this] { unfollow(); });
    connect(compare_, &QPushButton::clicked, this, [this] { compare(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

Thledatform::~Thledatform() = default;

void Thledatform::buildFilters(QGridLayout* grid) {
    // Puts a caption and its field into two neighbouring cells. The letter after "&" becomes the
    // Alt shortcut that moves the focus to the buddy, by default the field itself. The accessible
    // name is the caption without its marks: "&Jméno:" becomes "Jméno".
    const auto label = [&](const char* text, int row, int column, QWidget* field,
                           QWidget* buddy = nullptr) {
        auto* l = new QLabel(text, filters_);
        l->setFont(scaledFont(12));
        l->setBuddy(buddy ? buddy : field);
        grid->addWidget(l, row, column, Qt::AlignRight);
        grid->addWidget(field, row, column + 1);
        field->setFont(scaledFont(12));
        QString name = text;
        field->setAccessibleName(name.remove('&').remove(':'));
    };
    name_ = new QLineEdit(filters_);
    name_->setObjectName("nameFilter");
    name_->setPlaceholderText("část jména");
    club_ = new QLineEdit(filters_);
    club_->setObjectName("clubFilter");
    club_->setPlaceholderText("část názvu");
    position_ = new QComboBox(filters_);
    position_->setObjectName("positionFilter");
    position_->addItems({"všechny", "brankář", "obránce", "záložník", "útočník"});
    league_ = new QComboBox(filters_);
    league_->setObjectName("leagueFilter");
    // This entry takes index 0 and moves the league entries up by one. filter() passes the index
    // on as it is, so 0 stands for all leagues.
    league_->addItem("všechny");
    for (const char* entry : TradeWindow::kLeagueEntries)
        league_->addItem(entry);
    nationality_ = new QLineEdit(filters_);
    nationality_->setObjectName("nationalityFilter");
    nationality_->setMaxLength(3);
    nationality_->setPlaceholderText("CZE");
    ageMin_ = new QSpinBox(filters_);
    ageMin_->setObjectName("ageMinFilter");
    ageMax_ = new QSpinBox(filters_);
    ageMax_->setObjectName("ageMaxFilter");
    for (QSpinBox* s : {ageMin_, ageMax_})
        s->setRange(15, 45);
    // Both fields start at the ends of their range, which filter() reads as no age limit.
    ageMin_->setValue(15);
    ageMax_->setValue(45);
    priceMin_ = new QLineEdit(filters_);
    priceMin_->setObjectName("priceMinFilter");
    priceMax_ = new QLineEdit(filters_);
    priceMax_->setObjectName("priceMaxFilter");
    // At most 16 digits and spaces get through, so the largest price that can be typed fits into
    // 64 bits and priceOf() cannot overflow.
    const auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9 ]{0,16}"), this);
    for (QLineEdit* e : {priceMin_, priceMax_}) {
        e->setValidator(digits);
        e->setPlaceholderText("Kč");
    }
    label("&Jméno:", 0, 0, name_);
    label("&Klub:", 0, 2, club_);
    label("&Liga:", 0, 4, league_);
    label("&Post:", 1, 0, position_);
    label("&Národnost:", 1, 2, nationality_);
    // The two ends of a range side by side in one cell.
    const auto range = [&](const char* text, const char* to, int row, int column, QWidget* from,
                           QWidget* until) {
        auto* box = new QWidget(filters_);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        auto* l = new QLabel(to, box);
        l->setFont(scaledFont(12));
        l->setBuddy(until);
        h->addWidget(from, 1);
        h->addWidget(l);
        h->addWidget(until, 1);
        // The caption's shortcut has to lead to the first field, as the box around the two takes
        // no input. For the same reason the fonts and the accessible names, such as "Věk od" and
        // "Věk do", are set on the fields themselves below.
        label(text, row, column, box, from);
        from->setFont(scaledFont(12));
        until->setFont(scaledFont(12));
        QString name = QString(text).remove('&').remove(':');
        from->setAccessibleName(name + " od");
        until->setAccessibleName(name + " do");
    };
    range("&Věk:", "až", 1, 4, ageMin_, ageMax_);
    range("&Cena:", "až", 2, 0, priceMin_, priceMax_);
    // The captions lie in columns 0, 2 and 4, so the spare width goes to the fields in 1, 3 and 5.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 3);
    grid->setColumnStretch(5, 2);
    position_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    league_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Connected after the starting values are set. From here on each keystroke or choice searches
    // anew at once; there is no search button.
    for (QLineEdit* e : {name_, club_, nationality_, priceMin_, priceMax_})
        connect(e, &QLineEdit::textChanged, this, [this] { applyFilters(); });
    for (QSpinBox* s : {ageMin_, ageMax_})
        connect(s, &QSpinBox::valueChanged, this, [this] { applyFilters(); });
    for (QComboBox* b : {position_, league_})
        connect(b, &QComboBox::currentIndexChanged, this, [this] { applyFilters(); });
}

// Reads the fields into a filter in which an untouched field sets no limit.
FinderFilter Thledatform::filter() const {
    FinderFilter f;
    f.name = us(name_->text());
    f.club = us(club_->text());
    f.nationality = us(nationality_->text().trimmed());
    f.league = league_->currentIndex();
    if (position_->currentIndex() > 0)
        f.position = static_cast<Line>(position_->currentIndex() - 1);
    f.ageMin = ageMin_->value();
    f.ageMax = ageMax_->value();
    // The ends of the age fields stand for "or younger" and "or older". A choice of 15 to 30 is
    // passed as 0 to 30, and 20 to 45 as 20 to 255, so players outside the range of the fields are
    // not lost.
    if (f.ageMin == ageMin_->minimum())
        f.ageMin = 0;
    if (f.ageMax == ageMax_->maximum())
        f.ageMax = 255;
    f.priceMin = priceOf(priceMin_, 0);
    f.priceMax = priceOf(priceMax_, std::numeric_limits<std::int64_t>::max());
    return f;
}

// Sets the window up for one mode without running it. The state is copied, but only a pointer to
// the files is kept, so they have to live as long as the window is in use. The filters and the
// chosen sort order are not reset: they carry over from an earlier opening of the same window.
void Thledatform::open(Store& files, const TGameState& state, Mode mode, Actions actions) {
    files_ = &files;
    state_ = state;
    mode_ = mode;
    actions_ = std::move(actions);
    const bool finder = mode == Mode::Finder;
    setWindowTitle(finder ? "Hledat hráče" : "Sledovaní hráči");
    title_->setText(windowTitle());
    filters_->setVisible(finder);
    filterNote_->setText(finder ? "Zlatě sledovaní. Fyzičku a techniku zná jen skaut."
                                : "Fyzičku a techniku zná jen skaut z poslední zprávy.");
    follow_->setVisible(finder);
    unfollow_->setVisible(!finder);
    // A caller that passes no callback for an action gets no button for it, in either mode.
    career_->setVisible(static_cast<bool>(actions_.careerCard));
    trade_->setVisible(static_cast<bool>(actions_.openTrade));
    scout_->setVisible(static_cast<bool>(actions_.scout));
    reload();
    if (finder)
        name_->setFocus();
    else
        table_->setFocus();
}

// Shows the window and returns once it is closed. The size is adjusted after open(), because the
// mode decides which parts are visible.
void Thledatform::run(Store& files, const TGameState& state, Mode mode, Actions actions) {
    open(files, state, mode, std::move(actions));
    adjustSize();
    execCentred(this);
    // The finder is released and the model emptied together, so that the model is not left with a
    // pointer to a finder that is gone. With both finder and files cleared, applyFilters() and
    // reload() return at once until the next open().
    finder_.reset();
    model_->showPlayers(nullptr, {});
    files_ = nullptr;
}

void Thledatform::reload() {
    if (!files_)
        return;
    // The old finder is destroyed here while the model still points to it, so applyFilters() has
    // to follow directly, before the table can be drawn. Pointers from marked() are invalid from
    // here on.
    finder_ = std::make_unique<PlayerFinder>(*files_, state_);
    applyFilters();
}

// Fills the table from the present finder without reading the files again. The shortlist ignores
// the filters and the sort order; the finder's list is searched first and then sorted, if a
// heading was ever clicked.
void Thledatform::applyFilters() {
    if (!finder_)
        return;
    if (mode_ == Mode::Shortlist) {
        model_->showShortlist(finder_.get());
        count_->setText(model_->rows() == 0 ? "Nesleduješ žádného hráče. Přidáš je v okně Hledat "
                                              "hráče tlačítkem Sledovat."
                                            : QString("Sledovaných hráčů: %1").arg(model_->rows()));
    } else {
        std::vector<int> found = finder_->search(filter());
        if (sortColumn_)
            finder_->sort(found, *sortColumn_, descending_);
        // Counted before the vector is moved into the model, after which it must not be relied on.
        const int n = static_cast<int>(found.size());
        model_->showPlayers(finder_.get(), std::move(found));
        count_->setText(QString("Nalezeno hráčů: %1").arg(n));
    }
    // The reset of the model clears the selection without a selectionChanged signal, so the
    // buttons have to be brought up to date by hand.
    updateButtons();
}

// Does nothing for a heading beyond the finder's own columns. The shortlist keeps its stored order
// as well, because unfollow() takes the row as the entry's number, and a sorted table would remove
// the wrong players.
void Thledatform::sortBy(int column) {
    if (column < 0 || column >= kFinderColumns || mode_ == Mode::Shortlist)
        return;
    const auto c = static_cast<FinderColumn>(column);
    // A second click on the same heading turns the order round; another heading starts ascending.
    // Clicking "Cena" twice and then "Věk" gives ascending, descending, ascending.
    descending_ = sortColumn_ == c ? !descending_ : false;
    sortColumn_ = c;
    QHeaderView* header = table_->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    applyFilters();
}

// The marked players from top to bottom, without the retired ones, who have no FoundPlayer. The
// pointers lead into the finder's list and hold only until the next reload().
std::vector<const FoundPlayer*> Thledatform::marked() const {
    std::vector<const FoundPlayer*> out;
    if (!finder_)
        return out;
    QModelIndexList rows = table_->selectionModel()->selectedRows();
    // The selection comes in no promised order. Sorting by row puts the upper player on the left
    // in compare() and lets follow() add players in the order shown.
    std::sort(rows.begin(), rows.end());
    for (const QModelIndex& r : rows)
        if (const int i = model_->playerAt(r.row()); i >= 0)
            out.push_back(&finder_->players()[static_cast<std::size_t>(i)]);
    return out;
}

// Null unless exactly one current player is marked, so an action for a single player never has to
// pick one out of several.
const FoundPlayer* Thledatform::markedOne() {
    const std::vector<const FoundPlayer*> m = marked();
    return m.size() == 1 ? m.front() : nullptr;
}

// Trade and scouting need one player who is not the manager's own. Unfollowing asks the selection
// itself instead of marked(), because a retired player can be taken off the shortlist too.
void Thledatform::updateButtons() {
    const std::vector<const FoundPlayer*> m = marked();
    const bool one = m.size() == 1;
    const bool other = one && !m.front()->own;
    trade_->setEnabled(other);
    scout_->setEnabled(other);
    career_->setEnabled(one);
    compare_->setEnabled(m.size() == 2);
    follow_->setEnabled(!m.empty());
    unfollow_->setEnabled(table_->selectionModel()->hasSelection());
}

// Runs an action and passes the message of an IoError to showError, or drops it if none was given.
// Other exceptions go through. The caller carries on after an error, so its reload() still shows
// what was done before it.
template <class F> void Thledatform::guarded(F&& f) {
    try {
        f();
    } catch (const IoError& e) {
        if (actions_.showError)
            actions_.showError(qs(e.what()));
    }
}

void Thledatform::follow() {
    const std::vector<const FoundPlayer*> m = marked();
    if (m.empty() || !files_)
        return;
    // Copies, so that the work on the files does not depend on pointers into the finder's list.
    std::vector<FoundPlayer> chosen;
    for (const FoundPlayer* p : m)
        chosen.push_back(*p);
    guarded([&] {
        for (const FoundPlayer& p : chosen) {
            const ShortlistResult r = addToShortlist(*files_, p.league, p.club, p.slot);
            // Only a full shortlist is reported, and it ends the loop, since the players after it
            // would be refused as well. With any other result the loop goes on to the next player.
            if (r == ShortlistResult::Full && actions_.showError)
                actions_.showError(qs(shortlistRefusal(r)));
            if (r == ShortlistResult::Full)
                break;
        }
    });
    // The players stay marked, shown bold as followed ones.
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // The reset drops the selection, so the rows were noted before it. Only their numbers are used
    // again, which fit because the same filter and sort order apply.
    reload();
    for (const QModelIndex& r : rows)
        table_->selectionModel()->select(model_->index(r.row(), 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void Thledatform::unfollow() {
    if (!files_)
        return;
    QModelIndexList rows = table_->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end());
    // Rows count from 0 and entries from 1. With rows 1 and 3 marked, entry 4 goes first and then
    // entry 2; the other way round, the old entry 4 would have become 3 by its turn.
    guarded([&] {
        // From the last, so that the entries before keep their numbers.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            removeFromShortlist(*files_, it->row() + 1);
    });
    reload();
}

void Thledatform::compare() {
    const std::vector<const FoundPlayer*> m = marked();
    if (m.size() != 2)
        return;
    // The dialog reads the finder and the two players while it is built. It runs modally on top of
    // this window and is gone when compare() returns.
    Tporovnaniform side(*finder_, *m[0], *m[1], this);
    execCentred(&side);
}

// Builds the whole comparison in one go: a column for each player and a row for each CompareRow,
// with its heading at the side. The texts are copied into the table, so the finder and the players
// are not needed afterwards.
Tporovnaniform::Tporovnaniform(const PlayerFinder& finder, const FoundPlayer& a,
                               const FoundPlayer& b, QWidget* parent)
    : QDialog(parent) {
    setObjectName("porovnaniform");
    setWindowTitle("Porovnání hráčů");
    setModal(true);
    setStyleSheet(dialogStyle() + "QTableWidget { background: #0b2616; color: white;"
                                  " gridline-color: #2c4a33; border: 1px solid #6a8a6a; }"
                                  "QHeaderView::section { background: #14361f; color: #ffd84a;"
                                  " border: 1px solid #2c4a33; padding: 2px; }");
    const double k = dialogScale();
    auto* layout = new QVBoxLayout(this);
    setDialogMargins(layout);
    // At least one row is needed, as the last one is looked at below to choose its height.
    const std::vector<CompareRow> rows = finder.compare(a, b);
    auto* grid = new QTableWidget(static_cast<int>(rows.size()), 2, this);
    grid->setObjectName("grid");
    grid->setAccessibleName("Porovnání hráčů");
    grid->setFont(scaledFont(12));
    grid->setHorizontalHeaderLabels({qs(a.name), qs(b.name)});
    setHeaderFont(grid->horizontalHeader(), 12);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setWordWrap(true);
    grid->verticalHeader()->setDefaultSectionSize(static_cast<int>(22 * k));
    QStringList headings;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const CompareRow& row = rows[static_cast<std::size_t>(r)];
        headings << qs(row.heading);
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(qs(c == 0 ? row.left : row.right));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            grid->setItem(r, c, item);
        }
    }
    grid->setVerticalHeaderLabels(headings);
    setHeaderFont(grid->verticalHeader(), 12);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The report's own words get the room of three lines.
    if (rows.back().heading.empty())
        grid->setRowHeight(grid->rowCount() - 1, static_cast<int>(66 * k));
    // Summed up after the row heights are set, so that the table shows all its rows without
    // scrolling. With k = 1 and ten rows, the last one without a heading, the rows take 9 × 22 +
    // 66 = 264, plus the heading and the frame.
    int height = 2 * grid->frameWidth() + grid->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < grid->rowCount(); ++r)
        height += grid->rowHeight(r);
    grid->setMinimumSize(static_cast<int>(600 * k), height);
    layout->addWidget(grid);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("okButton");
    ok->setFont(scaledFont(13, true));
    // Enter closes the comparison, as the table takes no focus.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    layout->addLayout(row);
}

} // namespace dravelin::screens
