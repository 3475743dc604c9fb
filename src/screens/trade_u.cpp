/*
 * Runs the transfer dialog: the manager's squad on one side, the squad of a chosen club on the
 * other, and buttons that trade between them. run builds a fresh TradeWindow model through
 * activate, shows the dialog and discards the model afterwards. The lists hold only texts;
 * handlers pass row numbers to the model and refill the lists from it, so rows must stay in the
 * model's order. filling_ silences the two combo boxes while code changes them, and action wraps
 * the handlers' model calls to report read and write errors.
 */
#include "screens/trade_u.h"

#include "screens/common.h"
#include "screens/hledat_u.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace dravelin::screens {
namespace {

// The player shown as chosen in a list, or -1: a click beside the rows or
// Ctrl with a click takes the mark away, and then the buttons act on nobody
// rather than on a row that only keeps the keyboard's place.
int chosenRow(const QListWidget* list) {
    // The lists use single selection, so the first selected item is the only one.
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    return chosen.isEmpty() ? -1 : list->row(chosen.front());
}

} // namespace

Ttradeform::Ttradeform(UserInterface& ui, std::function<void(const QString&)> showError,
                       QWidget* parent)
    : QDialog(parent), ui_(ui), showError_(std::move(showError)) {
    setObjectName("tradeform");
    setWindowTitle("Obchod");
    setModal(true);
    setStyleSheet(dialogStyle() +
                  "QListWidget, QComboBox { background: #0b2616; color: white;"
                  " border: 1px solid #6a8a6a; }"
                  "QListWidget::item:selected { background: #d4af37; color: black; }"
                  "QComboBox QAbstractItemView { background: #0b2616; color: white;"
                  " selection-background-color: #d4af37; selection-color: black; }");
    const double k = dialogScale();
    auto* layout = new QVBoxLayout(this);
    setDialogMargins(layout);
    clubName_ = new QLabel(this);
    clubName_->setObjectName("heading");
    clubName_->setFont(scaledFont(20, true, "DejaVu Serif"));
    gameName_ = new QLabel(this);
    gameName_->setObjectName("gameName");
    gameName_->setFont(scaledFont(13));
    auto* top = new QHBoxLayout;
    top->addWidget(clubName_);
    top->addStretch();
    top->addWidget(gameName_);
    layout->addLayout(top);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(static_cast<int>(14 * k));
    ownList_ = new QListWidget(this);
    ownList_->setObjectName("ownList");
    theirList_ = new QListWidget(this);
    theirList_->setObjectName("theirList");
    ownList_->setAccessibleName("Můj tým");
    theirList_->setAccessibleName("Hráči vybraného klubu");
    for (QListWidget* l : {ownList_, theirList_}) {
        l->setFont(scaledFont(13));
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setMinimumWidth(static_cast<int>(250 * k));
        l->setMinimumHeight(static_cast<int>(380 * k));
    }
    leagueBox_ = new QComboBox(this);
    leagueBox_->setObjectName("leagueBox");
    for (const char* entry : TradeWindow::kLeagueEntries)
        leagueBox_->addItem(entry);
    clubBox_ = new QComboBox(this);
    clubBox_->setObjectName("clubBox");
    for (QComboBox* b : {leagueBox_, clubBox_})
        b->setFont(scaledFont(13));
    auto* ownHeading = new QLabel("Můj tým", this);
    ownHeading->setObjectName("heading");
    ownHeading->setFont(scaledFont(14, true));
    grid->addWidget(ownHeading, 0, 0);
    grid->addWidget(ownList_, 1, 0, 3, 1);
    grid->addWidget(leagueBox_, 0, 2);
    grid->addWidget(clubBox_, 1, 2);
    grid->addWidget(theirList_, 2, 2, 2, 1);

    auto* buttons = new QVBoxLayout;
    const auto makeButton = [&](const char* text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFont(scaledFont(13, true));
        b->setAutoDefault(false);
        return b;
    };
    buy_ = makeButton("<< KOUPIT", "buyButton");
    sell_ = makeButton("PRODAT >>", "sellButton");
    swap_ = makeButton("<< VYMĚNIT>>", "swapButton");
    info_ = makeButton("INFORMACE", "infoButton");
    find_ = makeButton("HLEDAT HRÁČE", "findButton");
    find_->setAccessibleName("Hledat hráče ve všech ligách");
    ok_ = makeButton("OK", "okButton");
    buttons->addStretch();
    for (QPushButton* b : {buy_, sell_, swap_, info_, find_}) {
        buttons->addWidget(b);
        buttons->addSpacing(static_cast<int>(8 * k));
    }
    buttons->addStretch();
    buttons->addWidget(ok_);
    grid->addLayout(buttons, 1, 1, 3, 1);
    // At least the design's width; wider where a larger text needs it, as
    // each button's own text sets its least width.
    grid->setColumnMinimumWidth(1, static_cast<int>(150 * k));
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    // The box counts from 0 and the model's leagues from 1, so the first entry chooses league 1.
    // The model must change before the refills, because fillClubs reads the club list and position
    // from it and fillTheirs reads the squad. An index of -1 means the box has no current entry.
    connect(leagueBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0)
            return;
        action([&] {
            model_->chooseLeague(index + 1);
            fillClubs();
            fillTheirs();
        });
    });
    // The entries were added in the model's order, so the index is passed on unchanged. The league
    // and the manager's own list are not affected and are not refilled.
    connect(clubBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0)
            return;
        action([&] {
            model_->chooseClub(index);
            fillTheirs();
        });
    });
    // Only a completed purchase refills the lists. After any other result they keep their
    // selection and scroll position, so the user can go on from the same player.
    connect(buy_, &QPushButton::clicked, this, [this] {
        action([&] {
            if (model_->buy(chosenRow(theirList_)).result == TradeResult::Done)
                fillAll();
        });
    });
    connect(sell_, &QPushButton::clicked, this,
            [this] { action([&] { model_->sell(chosenRow(ownList_)); }); });
    // Needs a player from each side; chosenRow gives -1 for a list with no selection, and that
    // value goes to the model as it is. As with buying, the lists are rebuilt only when the
    // exchange is done.
    connect(swap_, &QPushButton::clicked, this, [this] {
        action([&] {
            if (model_->exchange(chosenRow(ownList_), chosenRow(theirList_)).result ==
                TradeResult::Done)
                fillAll();
        });
    });
    connect(info_, &QPushButton::clicked, this,
            [this] { action([&] { model_->scout(chosenRow(theirList_)); }); });
    connect(ok_, &QPushButton::clicked, this, [this] { okClick(); });
    connect(find_, &QPushButton::clicked, this, [this] { findClick(); });
    finder_ = new Thledatform(this);
}

// Brings up a given player in the right-hand list, as if the user had chosen his league and club
// and clicked his row. The finder and run's optional mark both use it.
void Ttradeform::markPlayer(int league, int club, int slot) {
    action([&] {
        model_->chooseLeague(league);
        // Turns a club record into its position in the league; a record of 0 ends the list. With
        // records 4, 9, 12, 0 and club 9, the loop stops at k = 1 and chooses position 1.
        for (int k = 0; model_->clubRecord(k) != 0; ++k)
            if (model_->clubRecord(k) == club) {
                model_->chooseClub(k);
                break;
            }
        // Unmuted, the box's handler would choose the league a second time, after the club has
        // been set.
        filling_ = true;
        leagueBox_->setCurrentIndex(league - 1);
        filling_ = false;
        fillClubs();
        fillTheirs();
        // The club may not have been found in the league, and then the same slot would point at a
        // player of another club. Slots count from 1 and rows from 0, so slot 5 is row 4; a slot
        // outside the list marks nobody.
        if (model_->clubRecord(model_->clubPos()) == club && slot >= 1 &&
            slot <= theirList_->count()) {
            theirList_->setCurrentRow(slot - 1);
            theirList_->scrollToItem(theirList_->currentItem());
            theirList_->setFocus();
        }
    });
}

// Works only between activate and the end of run, while both the model and the store are set.
void Ttradeform::findClick() {
    if (!model_ || !files_)
        return;
    Thledatform::Actions a;
    a.showError = showError_;
    // The player is marked in this window before the finder closes, so the user returns to a list
    // that already shows him.
    a.openTrade = [this](const FoundPlayer& p) {
        markPlayer(p.league, p.club, p.slot);
        finder_->accept();
    };
    a.scout = [this](const FoundPlayer& p) {
        action([&] { model_->giveScoutTask(p.league, p.club, p.slot); });
    };
    // The finder reads main.sav: the window's own state (a scout's task
    // given here) is not yet stored, and the finder needs only the manager's
    // club from it, which the window does not change.
    finder_->run(*files_, model_->state(), Thledatform::Mode::Finder, a);
}

void Ttradeform::okClick() {
    action([&] {
        // confirm_ gets the model before accept ends the dialog, because run throws the model away
        // as soon as execCentred returns.
        if (confirm_)
            confirm_(*model_);
    });
    accept();
}

Ttradeform::~Ttradeform() = default;

// Runs f only while a model exists, so signals outside a session do nothing. An IoError becomes a
// message and the dialog stays usable; the rest of f is skipped, and other exceptions pass
// through.
template <class F> void Ttradeform::action(F&& f) {
    if (!model_)
        return;
    try {
        f();
    } catch (const IoError& e) {
        showError_(qs(e.what()));
    }
}

// Looks a button up by the object name given in the constructor, such as "buyButton"; an unknown
// name gives a null pointer.
QPushButton* Ttradeform::button(const char* name) const {
    return findChild<QPushButton*>(name);
}

// Starts a session without showing the window. These model calls are not wrapped in action, so an
// IoError thrown here reaches the caller instead of showError_.
void Ttradeform::activate(Store& files, const QString& clubName, const QString& gameName) {
    files_ = &files;
    clubName_->setText(clubName);
    gameName_->setText(gameName);
    model_ = std::make_unique<TradeWindow>(files, ui_);
    model_->activate();
    // The box may still stand at the league of the previous session. It is reset silently, since
    // its handler would otherwise choose a league in the model that has just been activated.
    filling_ = true;
    leagueBox_->setCurrentIndex(0);
    filling_ = false;
    fillAll();
}

void Ttradeform::run(Store& files, const QString& clubName, const QString& gameName,
                     Confirm confirm, std::optional<PlayerPlace> mark) {
    confirm_ = std::move(confirm);
    activate(files, clubName, gameName);
    // Must follow activate, which creates the model that markPlayer needs and selects the first
    // row of each list.
    if (mark)
        markPlayer(mark->league, mark->club, mark->slot);
    adjustSize();
    execCentred(this);
    // files belongs to the caller, so nothing tied to it is kept after the dialog ends. With the
    // model gone, action and findClick return at once.
    model_.reset();
    confirm_ = nullptr;
    files_ = nullptr;
}

// Rebuilds both squads and the club box from the model, for use after a trade or at the start. The
// first row of each list becomes current; an empty list gets -1, meaning no row.
void Ttradeform::fillAll() {
    filling_ = true;
    ownList_->clear();
    for (const std::string& e : model_->ownEntries())
        ownList_->addItem(qs(e));
    ownList_->setCurrentRow(ownList_->count() > 0 ? 0 : -1);
    filling_ = false;
    fillClubs();
    fillTheirs();
}

void Ttradeform::fillClubs() {
    // clear sets the box's index to -1 and the first addItem sets it to 0. Unmuted, that would
    // call chooseClub(0) and lose the model's club position before it is read below.
    filling_ = true;
    clubBox_->clear();
    for (const std::string& e : model_->clubEntries())
        clubBox_->addItem(qs(e));
    clubBox_->setCurrentIndex(model_->clubPos());
    filling_ = false;
}

// Shows the club the model currently has chosen, so call it after chooseLeague or chooseClub, not
// before.
void Ttradeform::fillTheirs() {
    theirList_->clear();
    for (const std::string& e : model_->theirEntries())
        theirList_->addItem(qs(e));
    theirList_->setCurrentRow(theirList_->count() > 0 ? 0 : -1);
}

// Escape and the window's close button act like OK, so confirm_ runs on these ways out too. A
// dialog that is not visible has nothing to confirm.
void Ttradeform::reject() {
    if (isVisible())
        okClick();
}

} // namespace dravelin::screens
