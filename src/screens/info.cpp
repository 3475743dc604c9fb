#include "screens/info.h"

#include "screens/access.h"
#include "screens/common.h"
#include "session/saveslock.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QVBoxLayout>

namespace dravelin::screens {

Tinfoform::Tinfoform(QWidget* parent) : QDialog(parent) {
    setObjectName("infoform");
    setWindowTitle("Informace");
    setModal(true);
    setStyleSheet(dialogStyle());
    const double k = dialogScale();
    setMinimumWidth(static_cast<int>(360 * k));
    setMaximumWidth(static_cast<int>(560 * k));
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setObjectName("text");
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setFont(scaledFont(14));
    text_->setMargin(static_cast<int>(12 * k));
    layout->addWidget(text_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    yes_ = new QPushButton("OK", this);
    yes_->setObjectName("yes");
    no_ = new QPushButton("&Ne", this);
    no_->setObjectName("no");
    for (QPushButton* b : {yes_, no_}) {
        b->setFont(scaledFont(13, true));
        b->setMinimumWidth(static_cast<int>(90 * k));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    no_->hide();
    announcer_ = new Announcer(this);
    connect(yes_, &QPushButton::clicked, this, &QDialog::accept);
    connect(no_, &QPushButton::clicked, this, &QDialog::reject);
}

void Tinfoform::keyPressEvent(QKeyEvent* event) {
    // Enter answers with the button that has the keyboard; in a question
    // that is "Ano" only when the player moved there himself.
    const int key = event->key();
    if (asking_ && (key == Qt::Key_Return || key == Qt::Key_Enter) && focusWidget() != yes_) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

int Tinfoform::run() {
    adjustSize();
    // A question opens on "Ne", which Enter presses: boxes come one after
    // another between the day's boards, and a player paging through them
    // with Enter must never say yes unawares. "Ano" takes a click, its
    // mnemonic (Alt+A), or Tab to it first. A message closes with Enter.
    QPushButton* first = asking_ ? no_ : yes_;
    first->setDefault(true);
    (asking_ ? yes_ : no_)->setDefault(false);
    first->setFocus();
    // The whole box for a screen reader: the title, the message, the buttons.
    QString said = windowTitle() + ": " + text_->text();
    said += asking_ ? " Tlačítka: Ano, Ne." : " Tlačítko: OK.";
    announcer_->say(said.replace(QChar(0x00A0), ' '), first);
    // Only the yes button accepts. Everything else that closes the box ("Ne",
    // Escape, the close button) rejects it: no to a question, and for a
    // message simply its confirmation.
    const bool accepted = execCentred(this) == QDialog::Accepted;
    result_ = accepted || !asking_ ? 1 : 2;
    return result_;
}

void Tinfoform::showMessage(const QString& text, const QString& title) {
    setWindowTitle(title);
    text_->setText(keepTogether(text));
    yes_->setText("OK");
    no_->hide();
    run();
    setWindowTitle("Informace");
}

bool Tinfoform::ask(const QString& text, const QString& title) {
    setWindowTitle(title);
    no_->show();
    yes_->setText("&Ano");
    text_->setText(keepTogether(text));
    asking_ = true;
    const int r = run();
    asking_ = false;
    setWindowTitle("Informace");
    no_->hide();
    yes_->setText("OK");
    return r == 1;
}

bool takeSingleCopyLock(QLockFile& lock) {
    // A lock left by a copy that crashed or was killed is stale and taken over.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return true;
    Tinfoform box;
    box.showMessage(qs(kAlreadyRunning));
    return false;
}

} // namespace dravelin::screens
