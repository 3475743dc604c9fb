/*
 * Shows a modal dialog that holds one picture and reads its greeting to a screen reader whenever
 * it opens. The picture comes from outside through setPicture, and until then the label is empty.
 * A mouse press or one of four keys ends the dialog, always as accepted.
 */
#include "screens/about.h"

#include "screens/access.h"
#include "screens/common.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace dravelin::screens {

Taboutform::Taboutform(QWidget* parent) : QDialog(parent) {
    setObjectName("aboutform");
    setWindowTitle("Vítejte");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picture_ = new QLabel(this);
    picture_->setAlignment(Qt::AlignCenter);
    // What the picture says, for a screen reader.
    namePicture(picture_, kWelcomeText);
    layout->addWidget(picture_);
    announcer_ = new Announcer(this);
}

void Taboutform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    announcer_->say(QString(kWelcomeText) + " " + kWelcomeKeys, this);
}

void Taboutform::setPicture(const QPixmap& picture) {
    const double k = dialogScale();
    // Both sides take the dialog's scale: at 1.5 a 400 × 300 picture becomes 600 × 450.
    picture_->setPixmap(picture.scaled(static_cast<int>(picture.width() * k),
                                       static_cast<int>(picture.height() * k), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation));
    adjustSize();
}

void Taboutform::mousePressEvent(QMouseEvent*) {
    accept();
}

void Taboutform::keyPressEvent(QKeyEvent* event) {
    // The base class is not called, so Escape accepts here instead of rejecting, and other keys do
    // nothing.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        accept();
}

} // namespace dravelin::screens
