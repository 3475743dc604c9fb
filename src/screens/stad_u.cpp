/*
 * Lets the player name a new stadium and pick its size in thousands, then hands both to a build
 * callback. The constructor only lays out the widgets, so prepare must run before the dialog is
 * shown: it supplies the size limits and the callback that the other methods use. Each change of
 * size refreshes the account balance on display. OK closes the dialog only if the callback returns
 * without throwing.
 */
#include "screens/stad_u.h"

#include "screens/common.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <stdexcept>

namespace dravelin::screens {

Tstadform::Tstadform(QWidget* parent) : QDialog(parent) {
    setObjectName("stadform");
    setWindowTitle("Stadion");
    setModal(true);
    setStyleSheet(dialogStyle());
    const double k = dialogScale();
    auto* layout = new QVBoxLayout(this);
    setDialogMargins(layout);
    auto* form = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName("name");
    name_->setMaxLength(kStadiumNameLength);
    name_->setMinimumWidth(static_cast<int>(220 * k));
    hint_ = new QLabel(this);
    hint_->setObjectName("hint");
    hint_->setStyleSheet("color: #ffb0a0;");
    hint_->setWordWrap(true);
    // Only what a stadium name can store; the hint says why a key was refused
    // until the name changes again.
    acceptOnlyCp1250(name_, [this](const QString& why) { hint_->setText(why); });
    // textEdited reports typing by the user but not setText, so prepare has to clear the hint
    // itself.
    connect(name_, &QLineEdit::textEdited, hint_, &QLabel::clear);
    thousands_ = new QSpinBox(this);
    thousands_->setObjectName("thousands");
    // Chosen by its arrows only.
    if (auto* edit = thousands_->findChild<QLineEdit*>())
        edit->setReadOnly(true);
    thousands_->setMinimumWidth(static_cast<int>(90 * k));
    auto* size = new QHBoxLayout;
    size->addWidget(thousands_);
    auto* unit = new QLabel("tisíc lidí", this);
    size->addWidget(unit);
    size->addStretch();
    konto_ = new QLabel(this);
    konto_->setObjectName("konto");
    auto* l1 = new QLabel("Název stadionu:", this);
    auto* l2 = new QLabel("Maximální kapacita:", this);
    auto* l3 = new QLabel("Konto (mil.Kč):", this);
    for (QWidget* w : std::initializer_list<QWidget*>{name_, thousands_, unit, konto_, hint_})
        w->setFont(scaledFont(13));
    for (QLabel* l : {l1, l2, l3})
        l->setFont(scaledFont(13, true));
    l1->setBuddy(name_);
    thousands_->setAccessibleName("Maximální kapacita (tisíc lidí)");
    form->addRow(l1, name_);
    form->addRow(hint_);
    form->addRow(l2, size);
    form->addRow(l3, konto_);
    layout->addLayout(form);
    auto* note = new QLabel(qs(NewStadiumChoice::kStartsWith), this);
    note->setObjectName("note");
    note->setWordWrap(true);
    note->setFont(scaledFont(12));
    note->setStyleSheet("color: #ffd84a;");
    layout->addWidget(note);
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("ok");
    ok_->setFont(scaledFont(14, true));
    ok_->setMinimumWidth(static_cast<int>(110 * k));
    ok_->setDefault(true);
    layout->addWidget(ok_, 0, Qt::AlignCenter);
    connect(thousands_, &QSpinBox::valueChanged, this, [this] { showKonto(); });
    connect(ok_, &QPushButton::clicked, this, [this] { okClick(); });
}

void Tstadform::prepare(const QString& name, const NewStadiumChoice& choice,
                        std::function<void(const std::string&, int)> build) {
    // Stored before the spin box is touched: setRange or setValue can emit valueChanged, and
    // showKonto then reads choice_.
    choice_ = choice;
    build_ = std::move(build);
    hint_->clear();
    name_->setText(name);
    thousands_->setRange(1, choice.maxThousands);
    thousands_->setValue(1);
    // The spin box stays silent when its value does not change, for example when it already stood
    // at 1 from an earlier use. Without this call the label would still show the balance from the
    // previous choice.
    showKonto();
}

void Tstadform::showKonto() {
    konto_->setText(QString::number(choice_.kontoAfter(thousands_->value())));
}

void Tstadform::okClick() {
    try {
        // If build_ throws std::invalid_argument, accept is skipped: the dialog stays open with
        // the typed name and size, and the message goes to the hint. Other exceptions pass through
        // to the caller.
        build_(us(name_->text()), thousands_->value());
        accept();
    } catch (const std::invalid_argument& e) {
        hint_->setText(qs(e.what()));
    }
}

} // namespace dravelin::screens
