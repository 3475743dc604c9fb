/*
 * Shows what the scout is doing and lets the player cancel the task. prepare() makes a ScoutStatus
 * for the game state, the buttons act through it, and run() drops it when the screen has closed.
 * The ways of closing meet in closeScreen(). Widgets are placed by layoutAll() from design
 * coordinates, not by a Qt layout.
 */
#include "screens/skaut_u.h"

#include "screens/common.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace dravelin::screens {

Tskautform::Tskautform(const ProgramFolder& program, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), program_(program) {
    setObjectName("skautform");
    setWindowTitle("Skaut");
    setModal(true);
    // Created first, so the later sibling widgets are drawn above the picture.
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
    const auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(kButtonStyle);
        return b;
    };
    cancel_ = button("cancelButton", "Zrušit úkol");
    close_ = button("closeButton", "OK");
    close_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // status_ is null before the first prepare() and after run() has returned.
        if (status_) {
            status_->cancel();
            text_->setText(qs(status_->text()));
            cancel_->setEnabled(status_->cancellable());
        }
    });
    connect(close_, &QPushButton::clicked, this, [this] { closeScreen(); });
}

void Tskautform::prepare(TGameState& state) {
    backgroundLabel_->setPixmap(loadPicture(program_.picture("pozadi.jpg")));
    status_ = std::make_unique<ScoutStatus>(state);
    text_->setText(qs(status_->text()));
    // Nothing to cancel without a task: the button is off.
    cancel_->setEnabled(status_->cancellable());
    // Showing the screen again at an unchanged size need not bring a resize event, so the layout
    // is done here too.
    layoutAll();
}

void Tskautform::run(TGameState& state) {
    prepare(state);
    execOverMainScreen(this);
    status_.reset();
}

void Tskautform::closeScreen() {
    // The status is told first, while it still exists; run() destroys it once the dialog has
    // ended.
    if (status_)
        status_->close();
    accept();
}

// QDialog sends Escape and the close box here. Going through closeScreen() keeps status_->close()
// from being skipped, and the dialog then ends as accepted.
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
    // The lower bound of 8 keeps the text legible in a small window and the pixel size above zero,
    // as QFont requires.
    tf.setPixelSize(std::max(8, d.len(40)));
    tf.setBold(true);
    title_->setFont(tf);
    title_->setGeometry(d.rect(0, 60, 800, 60));
    QFont f("DejaVu Sans");
    f.setPixelSize(std::max(8, d.len(20)));
    text_->setFont(f);
    text_->setGeometry(d.rect(100, 220, 600, 120));
    QFont bf("DejaVu Sans");
    bf.setPixelSize(std::max(8, d.len(16)));
    bf.setBold(true);
    for (QPushButton* b : {cancel_, close_})
        b->setFont(bf);
    // On the 800-wide design the buttons span 230 to 370 and 430 to 570, leaving 230 on either
    // side, so the pair is centred.
    cancel_->setGeometry(d.rect(230, 440, 140, 44));
    close_->setGeometry(d.rect(430, 440, 140, 44));
}

} // namespace dravelin::screens
