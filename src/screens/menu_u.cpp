#include "screens/menu_u.h"

#include "screens/common.h"
#include "screens/info.h"
#include "screens/new_u.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dravelin::screens {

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
        // Every row as high as one with a name: a game saved without a name
        // must not shorten its row and shift the rows below it.
        b->setText("Žž");
        b->setFixedHeight(b->sizeHint().height());
        b->setText({});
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
    newGame_ = button("&Nová hra", "newGame");
    load_ = button("Na&hrát hru", "load");
    settings_ = button("Na&stavení", "settings");
    quit_ = button("&Konec", "quit");
    back_ = button("&Zpět", "back");
    right->addStretch();
    layout->addLayout(right);
    connect(newGame_, &QPushButton::clicked, this, [this] { newGameClicked(); });
    connect(load_, &QPushButton::clicked, this, [this] { loadClicked(); });
    connect(settings_, &QPushButton::clicked, this, [this] {
        if (openSettings_)
            openSettings_();
    });
    connect(back_, &QPushButton::clicked, this, [this] {
        outcome_ = Outcome::Load;
        accept();
    });
    connect(quit_, &QPushButton::clicked, this, [this] {
        if (quitMain_()) {
            outcome_ = Outcome::Quit;
            reject();
        }
    });
}

void Tmenuform::setChosenSlot(int slot) {
    if (slot < 0 || slot >= kSlots)
        return;
    slot_ = slot;
    slots_[static_cast<std::size_t>(slot)]->setChecked(true);
}

void Tmenuform::refreshCaptions() {
    std::array<std::string, kSlots> captions;
    try {
        captions = slotCaptions(program_);
    } catch (const IoError& e) {
        captions.fill("prázdná pozice");
        info_->showMessage(qs(e.what()));
    }
    for (int i = 0; i < kSlots; ++i)
        slots_[static_cast<std::size_t>(i)]->setText(qs(captions[static_cast<std::size_t>(i)]));
}

Tmenuform::Outcome Tmenuform::run(bool backEnabled) {
    back_->setEnabled(backEnabled);
    refreshCaptions();
    slots_[static_cast<std::size_t>(slot_)]->setChecked(true);
    for (;;) {
        outcome_ = Outcome::Load;
        if (execCentred(this) == QDialog::Accepted || outcome_ == Outcome::Quit)
            break;
        // Escape or the close box: "Zpět" where it may be used, otherwise
        // "Konec" with its question.
        if (backEnabled)
            break;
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
    refreshCaptions();
}

void Tmenuform::loadClicked() {
    if (tryCreateSlotFolder(program_, slot_)) {
        info_->showMessage("Novou hru nelze nahrát!");
        removeEmptySlotFolder(program_, slot_);
        return;
    }
    outcome_ = Outcome::Load;
    accept();
}

} // namespace dravelin::screens
