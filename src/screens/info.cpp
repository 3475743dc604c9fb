#include "screens/info.h"

#include "screens/common.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dravelin::screens {

namespace {
std::deque<int>& scripted() {
    static std::deque<int> answers;
    return answers;
}
QString& lastTextRef() {
    static QString t;
    return t;
}
QString& lastTitleRef() {
    static QString t;
    return t;
}
} // namespace

void Tinfoform::scriptAnswers(std::deque<int> answers) {
    scripted() = std::move(answers);
}
QString Tinfoform::lastText() {
    return lastTextRef();
}
QString Tinfoform::lastTitle() {
    return lastTitleRef();
}

Tinfoform::Tinfoform(QWidget* parent) : QDialog(parent) {
    setObjectName("infoform");
    setWindowTitle("Informace");
    setModal(true);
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
    no_ = new QPushButton("Ne", this);
    no_->setObjectName("no");
    for (QPushButton* b : {yes_, no_}) {
        b->setFont(scaledFont(13, true));
        b->setMinimumWidth(static_cast<int>(90 * k));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    no_->hide();
    connect(yes_, &QPushButton::clicked, this, [this] {
        result_ = 1;
        accept();
    });
    connect(no_, &QPushButton::clicked, this, [this] {
        result_ = 2;
        reject();
    });
}

int Tinfoform::run() {
    lastTextRef() = text_->text();
    lastTitleRef() = windowTitle();
    if (!scripted().empty()) {
        result_ = scripted().front();
        scripted().pop_front();
        return result_;
    }
    adjustSize();
    yes_->setFocus();
    const int r = exec();
    if (r == QDialog::Rejected && result_ != 2 && !no_->isHidden())
        result_ = 2; // closed by the window manager: counts as "no"
    else if (r == QDialog::Rejected && no_->isHidden())
        result_ = 1;
    return result_;
}

void Tinfoform::showMessage(const QString& text, const QString& title) {
    setWindowTitle(title);
    text_->setText(text);
    yes_->setText("OK");
    no_->hide();
    run();
    setWindowTitle("Informace");
}

bool Tinfoform::ask(const QString& text, const QString& title) {
    setWindowTitle(title);
    no_->show();
    yes_->setText("Ano");
    text_->setText(text);
    const int r = run();
    setWindowTitle("Informace");
    no_->hide();
    yes_->setText("OK");
    return r == 1;
}

} // namespace dravelin::screens
