/*
 * Shows the form for a new game and has the game built from its entries. run() resets the form
 * through prepare(), shows it modally and returns built_, which becomes true only when build()
 * succeeds. A change of league refills clubList_ and the visible list together, and the current
 * row then decides both the figures shown and the club number requested. After a failed build the
 * form stays open with its entries, so the player can try again.
 */
#include "screens/new_u.h"

#include "screens/common.h"
#include "screens/info.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dravelin::screens {

Tnewform::Tnewform(const ProgramFolder& program, GameRandom& rnd, std::optional<std::uint64_t> seed,
                   UserInterface& ui, Tinfoform* info, QWidget* parent)
    : QDialog(parent), program_(program), rnd_(rnd), seed_(seed), ui_(ui), info_(info) {
    setObjectName("newform");
    setWindowTitle("Nová hra");
    setModal(true);
    const double k = dialogScale();
    setStyleSheet(dialogStyle());
    // A large text on a small screen scrolls.
    auto* layout = new QVBoxLayout(scrollingBody(this));
    setDialogMargins(layout);
    auto* form = new QFormLayout;
    gameName_ = new QLineEdit(this);
    gameName_->setObjectName("gameName");
    gameName_->setMaxLength(15);
    managerName_ = new QLineEdit(this);
    managerName_->setObjectName("managerName");
    managerName_->setMaxLength(30);
    for (QLineEdit* e : {gameName_, managerName_}) {
        e->setFont(scaledFont(13));
        e->setMinimumWidth(static_cast<int>(260 * k));
    }
    auto* l1 = new QLabel("Název hry:", this);
    auto* l2 = new QLabel("Tvé jméno:", this);
    l1->setFont(scaledFont(13, true));
    l2->setFont(scaledFont(13, true));
    l1->setBuddy(gameName_);
    l2->setBuddy(managerName_);
    form->addRow(l1, gameName_);
    form->addRow(l2, managerName_);
    layout->addLayout(form);
    refusal_ = new QLabel(this);
    refusal_->setObjectName("refusal");
    refusal_->setWordWrap(true);
    refusal_->setFont(scaledFont(12, true));
    refusal_->setStyleSheet("color: #ffd84a;");
    refusal_->hide();
    layout->addWidget(refusal_);
    for (QLineEdit* e : {gameName_, managerName_}) {
        // The callback gets the reason as text and shows it in the label, which stays hidden until
        // then.
        acceptOnlyCp1250(e, [this](const QString& why) {
            refusal_->setText(why);
            refusal_->show();
        });
        // textEdited comes from the player's editing and not from setText(), so a refusal stays
        // visible until the next change made by hand.
        connect(e, &QLineEdit::textEdited, refusal_, &QLabel::hide);
    }
    auto* leagues = new QHBoxLayout;
    league1_ = new QRadioButton("1.liga", this);
    league1_->setObjectName("league1");
    league2_ = new QRadioButton("2.liga", this);
    league2_->setObjectName("league2");
    for (QRadioButton* b : {league1_, league2_}) {
        b->setFont(scaledFont(13, true));
        leagues->addWidget(b);
    }
    leagues->addStretch();
    // Checked before the signal is connected below, so no clubs are read during construction;
    // prepare() fills the list.
    league1_->setChecked(true);
    layout->addLayout(leagues);
    auto* group = new QGroupBox("Fotbalový klub", this);
    group->setFont(scaledFont(13, true));
    auto* groupLayout = new QHBoxLayout(group);
    clubs_ = new QListWidget(group);
    clubs_->setObjectName("clubs");
    clubs_->setAccessibleName("Fotbalový klub");
    clubs_->setFont(scaledFont(13));
    clubs_->setMinimumSize(static_cast<int>(260 * k), static_cast<int>(300 * k));
    groupLayout->addWidget(clubs_);
    auto* details = new QFormLayout;
    money_ = new QLabel(group);
    money_->setObjectName("money");
    capacity_ = new QLabel(group);
    capacity_->setObjectName("capacity");
    auto* m = new QLabel("Konto (mil. Kč):", group);
    auto* c = new QLabel("Kapacita stadionu:", group);
    for (QLabel* l : {m, c, money_, capacity_})
        l->setFont(scaledFont(13, l == m || l == c));
    // Measures with the labels' own fonts, so it has to follow the setFont() calls above.
    fitFiguresToFont();
    details->addRow(m, money_);
    details->addRow(c, capacity_);
    groupLayout->addLayout(details);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ok");
    auto* back = new QPushButton("Zpět", this);
    back->setObjectName("back");
    for (QPushButton* b : {ok, back}) {
        b->setFont(scaledFont(14, true));
        b->setMinimumWidth(static_cast<int>(110 * k));
        buttons->addWidget(b);
    }
    ok->setDefault(true);
    layout->addLayout(buttons);
    // One connection is enough: the two radio buttons exclude each other, so choosing either one
    // toggles league1_.
    connect(league1_, &QRadioButton::toggled, this, [this] { fillClubs(); });
    connect(clubs_, &QListWidget::currentRowChanged, this, [this] { showClub(); });
    connect(ok, &QPushButton::clicked, this, [this] { build(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

void Tnewform::fitFiguresToFont() {
    // Room for the longest figures, so that the screen keeps its width as
    // the clubs are looked through.
    for (QLabel* l : {money_, capacity_})
        l->setMinimumWidth(QFontMetrics(l->font()).horizontalAdvance("888888 (888888 sedicích)"));
}

void Tnewform::changeEvent(QEvent* event) {
    // The base class handles the event first; the minimum width of the figures is then measured
    // again, as the old one belonged to the former font.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitFiguresToFont();
}

void Tnewform::fillClubs() {
    const int league = league1_->isChecked() ? 1 : 2;
    try {
        clubList_ = newGameClubs(program_, league);
    } catch (const IoError& e) {
        // With no clubs the list stays empty, no row is current, and build() returns without doing
        // anything.
        clubList_.clear();
        info_->showMessage(qs(e.what()));
    }
    clubs_->clear();
    for (const NewGameClub& c : clubList_)
        clubs_->addItem(qs(c.name));
    clubs_->setCurrentRow(0);
    // setCurrentRow() signals only when the row changes. With an empty list it stays at -1, and
    // this direct call is what clears the figures of the former league.
    showClub();
}

void Tnewform::showClub() {
    const int row = clubs_->currentRow();
    // The list widget and clubList_ are changed one after the other, so a signal can arrive while
    // their lengths differ. A row beyond the vector, such as 17 with 16 clubs, clears the figures
    // instead of reading past the end.
    if (row < 0 || row >= static_cast<int>(clubList_.size())) {
        money_->clear();
        capacity_->clear();
        return;
    }
    const NewGameClub& c = clubList_[static_cast<std::size_t>(row)];
    money_->setText(QString::number(c.moneyMillions));
    capacity_->setText(qs(c.capacityText));
}

// Resets the form for one showing. The two name fields are left alone, so they still hold what was
// typed last time.
void Tnewform::prepare(int slot, bool overwrite) {
    slot_ = slot;
    overwrite_ = overwrite;
    built_ = false;
    refusal_->hide();
    league1_->setChecked(true);
    // Checking league1_ fills the list only if the second league was chosen before. This call
    // covers the other case, where nothing toggles, and also reads the clubs afresh.
    fillClubs();
}

bool Tnewform::run(int slot, bool overwrite) {
    prepare(slot, overwrite);
    // Every time the screen opens, typing starts in "Název hry:". A dialog
    // shown again gives the keyboard back to the widget that had it when it
    // closed (the OK or Zpět button clicked last time), where the first
    // space would press that button.
    gameName_->setFocus(Qt::OtherFocusReason);
    // The dialog's own result is not needed: built_ already tells a finished game from "Zpět" or
    // Escape.
    execCentred(this);
    return built_;
}

void Tnewform::build() {
    if (clubs_->currentRow() < 0)
        return;
    NewGameRequest req;
    req.slot = slot_;
    req.overwrite = overwrite_;
    req.gameName = us(gameName_->text());
    req.managerName = us(managerName_->text());
    req.league = league1_->isChecked() ? 1 : 2;
    // Clubs are numbered from 1 in the order of clubList_, so row 0 is club 1 and row 4 is club 5.
    req.club = clubs_->currentRow() + 1;
    // The generator is seeded anew at each attempt. With a given seed, a second try after a
    // failure therefore starts from the same seed as the first.
    if (seed_)
        rnd_.reseed(*seed_);
    else
        rnd_.reseedFromClock();
    try {
        buildNewGame(program_, req, rnd_, ui_);
        built_ = true;
        accept();
    } catch (const IoError& e) {
        // accept() was not reached, so the form stays open behind the message.
        info_->showMessage(qs(e.what()));
        // Once the slot's entry is in the slot list, a later attempt must
        // overwrite it; before that it is still a fresh game.
        try {
            // The flag can only turn on here. If the form was opened for a fresh slot 3 and the
            // list now names slot 3, the next attempt overwrites; a form opened to overwrite stays
            // so whatever the list holds.
            for (const TSaveSlot& s : readSlots(program_.slotsFile()))
                overwrite_ = overwrite_ || s.slot == slot_;
        } catch (const IoError&) {
            // The list cannot be read either: keep the mode.
        }
        built_ = false;
    }
}

} // namespace dravelin::screens
