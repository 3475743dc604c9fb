#include "screens/skaut_u.h"

#include "screens/common.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace dravelin::screens {

Tskautform::Tskautform(const ProgramFolder& program, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), program_(program) {
    setObjectName("skautform");
    setWindowTitle("Skaut");
    setModal(true);
    backgroundLabel_ = new QLabel(this);
    backgroundLabel_->setScaledContents(true);
    title_ = new QLabel("Skaut", this);
    title_->setObjectName("title");
    title_->setStyleSheet("color: #ffd84a;");
    title_->setAlignment(Qt::AlignCenter);
    text_ = new QLabel(this);
    text_->setObjectName("text");
    text_->setStyleSheet("color: white; background: rgba(0, 0, 0, 110); padding: 12px;"
                         " border: 1px solid #d4af37; border-radius: 6px;");
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    const auto button = [this](const char* name, const char* tip) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setCursor(Qt::PointingHandCursor);
        l->setScaledContents(true);
        l->setToolTip(tip);
        l->installEventFilter(this);
        return l;
    };
    cancel_ = button("cancelButton", "Zrušit úkol");
    close_ = button("closeButton", "Zavřít");
}

void Tskautform::prepare(TGameState& state) {
    backgroundLabel_->setPixmap(loadPicture(program_.picture("pozadi.jpg")));
    cancel_->setPixmap(loadPicture(program_.picture("_zrusit.gif")));
    close_->setPixmap(loadPicture(program_.picture("_ok.gif")));
    status_ = std::make_unique<ScoutStatus>(state);
    text_->setText(qs(status_->text()));
    layoutAll();
}

void Tskautform::run(TGameState& state) {
    prepare(state);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    showFullScreen();
    execCentred(this);
    status_.reset();
}

void Tskautform::closeScreen() {
    if (status_)
        status_->close();
    accept();
}

void Tskautform::reject() {
    closeScreen();
}

void Tskautform::resizeEvent(QResizeEvent*) {
    layoutAll();
}

void Tskautform::layoutAll() {
    const DesignScale d = DesignScale::of(size());
    backgroundLabel_->setGeometry(rect());
    QFont tf("DejaVu Serif");
    tf.setPixelSize(std::max(8, d.len(40)));
    tf.setBold(true);
    title_->setFont(tf);
    title_->setGeometry(d.rect(0, 60, 800, 60));
    QFont f("DejaVu Sans");
    f.setPixelSize(std::max(8, d.len(20)));
    text_->setFont(f);
    text_->setGeometry(d.rect(100, 220, 600, 120));
    cancel_->setGeometry(d.rect(230, 440, 140, 48));
    close_->setGeometry(d.rect(430, 440, 140, 48));
}

bool Tskautform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == cancel_) {
            if (status_) {
                status_->cancel();
                text_->setText(qs(status_->text()));
            }
            return true;
        }
        if (watched == close_) {
            closeScreen();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dravelin::screens
