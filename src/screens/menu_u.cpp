/*
 * Runs the modal saved-games menu and the small list dialog in which a free slot or a backup is
 * picked. Tmenuform::run() refreshes the captions and shows the window; the button handlers act on
 * slot_, which the radio buttons keep current, and leave the menu by setting outcome_ and then
 * closing the dialog. Handlers that change slots and stay in the menu end with refreshCaptions(),
 * which reads list_ anew. loadClicked() and chooseFreeSlot() rely on list_, so it has to be
 * refreshed before them.
 */
#include "screens/menu_u.h"

#include "screens/common.h"
#include "screens/fame_u.h"
#include "screens/info.h"
#include "screens/new_u.h"
#include "session/halloffame.h"
#include "session/slotcopy.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dravelin::screens {

Tchooseform::Tchooseform(QWidget* parent) : QDialog(parent) {
    setObjectName("chooseform");
    setModal(true);
    setStyleSheet(dialogStyle());
    const double k = dialogScale();
    auto* layout = new QVBoxLayout(this);
    setDialogMargins(layout);
    question_ = new QLabel(this);
    question_->setObjectName("question");
    question_->setFont(scaledFont(13, true));
    layout->addWidget(question_);
    list_ = new QListWidget(this);
    list_->setObjectName("list");
    list_->setFont(scaledFont(12));
    list_->setMinimumSize(static_cast<int>(260 * k), static_cast<int>(160 * k));
    question_->setBuddy(list_);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("ok");
    back_ = new QPushButton("Zpět", this);
    back_->setObjectName("back");
    for (QPushButton* b : {ok_, back_}) {
        b->setFont(scaledFont(13, true));
        b->setMinimumWidth(static_cast<int>(100 * k));
        buttons->addWidget(b);
    }
    ok_->setDefault(true);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(back_, &QPushButton::clicked, this, &QDialog::reject);
    // A double click ends the choice like "OK": its first click has already made the row current,
    // and run() returns the current row.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

// Returns an index into `rows`, counted from 0, not the text, so a caller keeps its own list in
// the same order and looks the index up there. The one dialog serves several questions, so title,
// label and rows are all replaced on each call.
std::optional<int> Tchooseform::run(const QString& title, const QString& question,
                                    const QStringList& rows) {
    setWindowTitle(title);
    question_->setText(question);
    list_->setAccessibleName(question);
    list_->clear();
    list_->addItems(rows);
    // With no rows this leaves the current row at -1, and the check after the dialog then gives
    // none even if "OK" was pressed.
    list_->setCurrentRow(0);
    list_->setFocus();
    adjustSize();
    if (execCentred(this) != QDialog::Accepted || list_->currentRow() < 0)
        return std::nullopt;
    return list_->currentRow();
}

Tmenuform::Tmenuform(const ProgramFolder& program, Tinfoform* info, Tnewform* newGame,
                     std::function<bool()> quit, QWidget* parent)
    : QDialog(parent), program_(program), info_(info), newForm_(newGame),
      quitMain_(std::move(quit)) {
    setObjectName("menuform");
    setWindowTitle("MENU");
    setModal(true);
    const double k = dialogScale();
    setStyleSheet(dialogStyle());
    auto* layout = new QHBoxLayout(this);
    setDialogMargins(layout);
    layout->setSpacing(static_cast<int>(18 * k));
    auto* group = new QGroupBox("Uložené hry", this);
    group->setFont(scaledFont(14, true));
    auto* list = new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(this);
    for (int i = 0; i < kSlots; ++i) {
        auto* b = new QRadioButton(group);
        b->setObjectName(QString("slot%1").arg(i));
        b->setFont(scaledFont(13));
        b->setMinimumWidth(static_cast<int>(230 * k));
        // The button's id in the group is the slot number, so the idClicked handler can store it
        // in slot_ unchanged.
        buttons->addButton(b, i);
        list->addWidget(b);
        slots_[static_cast<std::size_t>(i)] = b;
    }
    slots_[0]->setChecked(true);
    connect(buttons, &QButtonGroup::idClicked, this, [this](int id) { slot_ = id; });
    layout->addWidget(group);
    auto* right = new QVBoxLayout;
    auto* heading = new QLabel("Dravelin", this);
    heading->setObjectName("heading");
    heading->setFont(scaledFont(26, true, "DejaVu Serif"));
    heading->setAlignment(Qt::AlignCenter);
    right->addWidget(heading);
    right->addStretch();
    const auto button = [&](const char* text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFont(scaledFont(14, true));
        b->setMinimumSize(static_cast<int>(150 * k), static_cast<int>(34 * k));
        right->addWidget(b);
        return b;
    };
    // The letter after each "&" is the button's Alt key. The eight letters (N, h, o, l, v, s, K,
    // Z) all differ; a new button needs one not yet taken.
    newGame_ = button("&Nová hra", "newGame");
    load_ = button("Na&hrát hru", "load");
    copy_ = button("Zk&opírovat hru", "copy");
    restore_ = button("Obnovit zá&lohu", "restore");
    fame_ = button("Síň slá&vy", "fame");
    settings_ = button("Na&stavení", "settings");
    quit_ = button("&Konec", "quit");
    back_ = button("&Zpět", "back");
    right->addStretch();
    layout->addLayout(right);
    // Goes through all slot rows and buttons without a null check, so it must stay after the last
    // of them is made.
    fitToFont();
    connect(newGame_, &QPushButton::clicked, this, [this] { newGameClicked(); });
    connect(load_, &QPushButton::clicked, this, [this] { loadClicked(); });
    connect(settings_, &QPushButton::clicked, this, [this] {
        // Until setSettingsAction() has been called the function is empty, and calling an empty
        // std::function throws.
        if (openSettings_)
            openSettings_();
    });
    connect(copy_, &QPushButton::clicked, this, [this] { copyClicked(); });
    connect(restore_, &QPushButton::clicked, this, [this] { restoreClicked(); });
    connect(fame_, &QPushButton::clicked, this, [this] { fameClicked(); });
    choose_ = new Tchooseform(this);
    fameForm_ = new Tfameform(this);
    // Ends with the same outcome as a load, so the result of run() alone does not tell "Zpět" from
    // "Nahrát hru".
    connect(back_, &QPushButton::clicked, this, [this] {
        outcome_ = Outcome::Load;
        accept();
    });
    connect(quit_, &QPushButton::clicked, this, [this] {
        if (quitMain_()) {
            // Set before reject(): the dialog then ends as rejected, just as it does on Escape,
            // and only outcome_ shows run() that the closing question has already been answered.
            outcome_ = Outcome::Quit;
            reject();
        }
    });
}

// Checking a radio button from code does not emit idClicked, so slot_ is set here as well. A
// number outside 0 to kSlots - 1 changes nothing.
void Tmenuform::setChosenSlot(int slot) {
    if (slot < 0 || slot >= kSlots)
        return;
    slot_ = slot;
    slots_[static_cast<std::size_t>(slot)]->setChecked(true);
}

void Tmenuform::fitToFont() {
    // Every row as high as one with a name: a game saved without a name
    // must not shorten its row and shift the rows below it.
    for (QRadioButton* b : slots_) {
        // sizeHint() measures the text the button shows at the moment, so a sample stands in for
        // the caption while the height is taken, and the caption is put back straight after.
        const QString text = b->text();
        b->setText("Žž");
        b->setFixedHeight(b->sizeHint().height());
        b->setText(text);
    }
    // The buttons keep their design height, or what a larger text needs.
    for (QPushButton* b : {newGame_, load_, copy_, restore_, fame_, settings_, quit_, back_})
        b->setMinimumHeight(std::max(static_cast<int>(34 * dialogScale()), b->sizeHint().height()));
}

// Font changes can arrive while the constructor is still at work. back_ is the last button made,
// so once it is set the rows and the other buttons exist too. setLook() sends this event after it
// has changed the fonts, so the heights are measured at the new size.
void Tmenuform::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange && back_ != nullptr)
        fitToFont();
}

void Tmenuform::refreshCaptions() {
    std::array<std::string, kSlots> captions;
    try {
        list_ = readSlotList(program_);
        captions = slotCaptions(program_, list_);
    } catch (const IoError& e) {
        // If either call fails, the list and the captions are both reset, so a list that was read
        // is not kept beside captions that could not be made.
        list_ = {};
        captions.fill("prázdná pozice");
        info_->showMessage(qs(e.what()));
    }
    for (int i = 0; i < kSlots; ++i)
        slots_[static_cast<std::size_t>(i)]->setText(qs(captions[static_cast<std::size_t>(i)]));
    // Said once for a list rebuilt, until an action writes it.
    if (list_.rebuilt && !toldRebuilt_)
        info_->showMessage(kListRebuilt);
    // Follows the latest reading: two rebuilt readings in a row give one message, while rebuilt,
    // not rebuilt, rebuilt gives two.
    toldRebuilt_ = list_.rebuilt;
}

Tmenuform::Outcome Tmenuform::run(bool backEnabled) {
    back_->setEnabled(backEnabled);
    // An ended career that a crash kept out of the hall of fame goes in now.
    try {
        // A failure here is passed over without a message, and the menu opens all the same.
        settleHallOfFame(program_, loaded_);
    } catch (const IoError&) {
    }
    refreshCaptions();
    slots_[static_cast<std::size_t>(slot_)]->setChecked(true);
    for (;;) {
        // Reset on each round, so that a Quit left from an earlier showing is not taken for this
        // one.
        outcome_ = Outcome::Load;
        if (execCentred(this) == QDialog::Accepted || outcome_ == Outcome::Quit)
            break;
        // Escape or the close box: "Zpět" where it may be used, otherwise
        // "Konec" with its question.
        if (backEnabled)
            break;
        // If the player answers "no", the loop goes round and shows the menu again, since without
        // "Zpět" there is nothing to return to.
        if (quitMain_()) {
            outcome_ = Outcome::Quit;
            break;
        }
    }
    back_->setEnabled(true);
    return outcome_;
}

void Tmenuform::newGameClicked() {
    bool overwrite = false;
    // Making the folder doubles as the test for a used slot. True means the slot was free and now
    // has a new folder, which has to go again if the player gives up; false leads to the overwrite
    // question.
    if (!tryCreateSlotFolder(program_, slot_)) {
        if (!info_->ask("Má se uložená hra opravdu přehrát?", "Informace"))
            return;
        overwrite = true;
    }
    if (newForm_->run(slot_, overwrite)) {
        outcome_ = Outcome::Load;
        accept();
        return;
    }
    // Given up before anything was written: a fresh slot is free again.
    if (!overwrite)
        removeEmptySlotFolder(program_, slot_);
    // Needed after giving up too: a failed attempt may already have put the slot into the list, a
    // case Tnewform::build() provides for.
    refreshCaptions();
}

void Tmenuform::loadClicked() {
    const bool listed = std::any_of(list_.entries.begin(), list_.entries.end(),
                                    [this](const TSaveSlot& s) { return s.slot == slot_; });
    // This check must come before the folder is tried below. That attempt would create the missing
    // folder of a listed game, and the lost game would then look present.
    if (listed && !slotFolderExists(program_, slot_)) {
        if (info_->ask(kMissingFolderQuestion, "Informace")) {
            try {
                // Starts from the list as it is on the disk now, not from list_, which dates from
                // the last refresh.
                writeSlotList(program_, withoutSlot(readSlotList(program_).entries, slot_));
            } catch (const IoError& e) {
                info_->showMessage(qs(e.what()));
            }
            refreshCaptions();
        }
        return;
    }
    // Success means there was no folder and so no game. The new folder is removed at once, because
    // chooseFreeSlot() counts a slot with a folder as taken.
    if (tryCreateSlotFolder(program_, slot_)) {
        info_->showMessage("Novou hru nelze nahrát!");
        removeEmptySlotFolder(program_, slot_);
        return;
    }
    // No game is read here; the menu closes with Load and the slot stays available through
    // chosenSlot().
    outcome_ = Outcome::Load;
    accept();
}

// A slot is free only if it is neither in list_ nor has a folder. `free` and `rows` grow together,
// so the chosen row leads back to the slot: with slots 0, 1 and 3 taken, row 0 is slot 2, shown as
// "3. pozice", and row 1 is slot 4.
std::optional<int> Tmenuform::chooseFreeSlot(const QString& title) {
    std::vector<int> free;
    QStringList rows;
    for (int slot = 0; slot < kSlots; ++slot) {
        const bool listed = std::any_of(list_.entries.begin(), list_.entries.end(),
                                        [slot](const TSaveSlot& s) { return s.slot == slot; });
        if (listed || slotFolderExists(program_, slot))
            continue;
        free.push_back(slot);
        rows << QString("%1. pozice (prázdná)").arg(slot + 1);
    }
    if (free.empty()) {
        info_->showMessage(kNoFreeSlot);
        // Same result as "Zpět" in the chooser, so callers just return; the player has already
        // been told why.
        return std::nullopt;
    }
    const auto row = choose_->run(title, "Na kterou volnou pozici?", rows);
    if (!row)
        return std::nullopt;
    return free.at(static_cast<std::size_t>(*row));
}

void Tmenuform::copyClicked() {
    if (!holdsWholeGame(program_, slot_)) {
        info_->showMessage("Na této pozici není hra, kterou by šlo zkopírovat.");
        return;
    }
    const auto to = chooseFreeSlot(kCopyTitle);
    if (!to)
        return;
    try {
        // The last argument says whether the source is the game now loaded. With no game loaded,
        // loaded_ is empty and the comparison is false.
        copyGame(program_, slot_, *to, loaded_ == slot_);
        info_->showMessage(QString("Hra byla zkopírována na %1. pozici.").arg(*to + 1));
    } catch (const IoError& e) {
        info_->showMessage(qs(e.what()));
    }
    refreshCaptions();
}

// Asks twice through the same chooser, first for the backup and then for a free slot. Giving up
// either time changes nothing, as restoreBackup() runs only after both answers.
void Tmenuform::restoreClicked() {
    const std::vector<int> years = slotBackups(program_, slot_);
    if (years.empty()) {
        info_->showMessage("Hra na této pozici nemá žádnou zálohu. Záloha vzniká na začátku "
                           "každé nové sezóny.");
        return;
    }
    QStringList rows;
    for (const int year : years)
        rows << qs(backupGameName(year)) + " – začátek sezóny";
    const auto row = choose_->run(kRestoreTitle, "Kterou zálohu obnovit jako novou hru?", rows);
    if (!row)
        return;
    // The rows were made from `years` in the same order, so the row number picks the year.
    const int year = years.at(static_cast<std::size_t>(*row));
    const auto to = chooseFreeSlot(kRestoreTitle);
    if (!to)
        return;
    try {
        restoreBackup(program_, slot_, year, *to);
        info_->showMessage(QString("Záloha byla obnovena na %1. pozici jako hra „%2“.")
                               .arg(*to + 1)
                               .arg(qs(backupGameName(year))));
    } catch (const IoError& e) {
        info_->showMessage(qs(e.what()));
    }
    refreshCaptions();
}

void Tmenuform::fameClicked() {
    try {
        // Caught here because an exception must not leave a slot called by Qt's event loop.
        fameForm_->run(program_);
    } catch (const IoError& e) {
        info_->showMessage(qs(e.what()));
    }
}

} // namespace dravelin::screens
