/*
 * Shows a frameless progress window while the caller does long work on the same thread. The caller
 * brackets the work with start() and finish() and calls step() in between; start() and step()
 * process events themselves so that the window is repainted.
 */
#include "screens/progress_u.h"

#include "screens/common.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace dravelin::screens {

Tprogressform::Tprogressform(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName("progressform");
    setModal(true);
    const double k = dialogScale();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(static_cast<int>(20 * k), static_cast<int>(16 * k),
                               static_cast<int>(20 * k), static_cast<int>(16 * k));
    auto* label = new QLabel("Aktualizuji soupisky, čekejte prosím ...", this);
    label->setFont(scaledFont(14, true));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    bar_->setMinimumWidth(static_cast<int>(360 * k));
    bar_->setMaximum(300);
    layout->addWidget(bar_);
    setStyleSheet(
        "QDialog { background: #0e3b24; border: 2px solid #d4af37; } QLabel { color: white; }"
        "QProgressBar { background: #052012; border: 1px solid #8fbf8f; height: 14px; }"
        "QProgressBar::chunk { background: #5ad15a; }");
}

void Tprogressform::start(int maximum) {
    bar_->setMaximum(maximum);
    bar_->setValue(0);
    // Override cursors form a stack, so each start() needs its finish(), or the wait cursor
    // remains.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    show();
    // Clicks and keys are held back, not dropped, so they cannot start another action in the
    // middle of the work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tprogressform::step() {
    // Surplus steps leave the bar full: at 300 of 300 it stays at 300.
    bar_->setValue(std::min(bar_->maximum(), bar_->value() + 1));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tprogressform::finish() {
    bar_->setMaximum(300);
    hide();
    QApplication::restoreOverrideCursor();
    // A window manager may leave the keyboard with the hidden window.
    giveBackKeyboard(this);
}

} // namespace dravelin::screens
