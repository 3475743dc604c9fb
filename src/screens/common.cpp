#include "screens/common.h"

#include "screens/looks.h"

#include "records/cp1250.h"
#include "session/newgame.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace dravelin::screens {

DesignScale DesignScale::of(const QSize& area) {
    DesignScale d;
    d.s = std::min(area.width() / 800.0, area.height() / 600.0);
    if (d.s <= 0)
        d.s = 1;
    d.offsetX = static_cast<int>((area.width() - 800 * d.s) / 2);
    d.offsetY = static_cast<int>((area.height() - 600 * d.s) / 2);
    return d;
}

int DesignScale::x(double v) const {
    return offsetX + static_cast<int>(std::nearbyint(v * s));
}
int DesignScale::y(double v) const {
    return offsetY + static_cast<int>(std::nearbyint(v * s));
}
int DesignScale::len(double v) const {
    return static_cast<int>(std::nearbyint(v * s));
}
QRect DesignScale::rect(double x0, double y0, double w, double h) const {
    return QRect(x(x0), y(y0), len(w), len(h));
}

double dialogScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    const QSize size = screen->size();
    return std::clamp(std::min(size.width() / 800.0, size.height() / 600.0) * 0.9, 1.0, 2.0);
}

QFont scaledFont(double pixelSize, bool bold, const QString& family) {
    QFont f = family.isEmpty() ? QFont("DejaVu Sans") : QFont(family);
    f.setPixelSize(
        std::max(6, static_cast<int>(std::nearbyint(pixelSize * dialogScale() * textScale()))));
    f.setBold(bold);
    return f;
}

#define BUTTON_STYLE                                                                               \
    "QPushButton { color: #ffd84a; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"            \
    " stop:0 #2a7048, stop:1 #124028); border: 1px solid #d4af37; border-radius: 5px;"             \
    " padding: 5px 16px; }"                                                                        \
    "QPushButton:hover { background: #2f8050; }"                                                   \
    "QPushButton:pressed { background: #0b2616; }"                                                 \
    "QPushButton:focus { border: 2px solid #ffe680; }"                                             \
    "QPushButton:disabled { color: #7a8a7a; border-color: #4a5a4a; background: #1a3324; }"

const char* const kButtonStyle = BUTTON_STYLE;

const char* const kDialogStyle =
    "QDialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #174d31, stop:1 "
    "#071a10); }"
    "QLabel, QRadioButton, QCheckBox { color: #f4f4f4; }"
    "QCheckBox:disabled { color: #9aaa9a; }"
    "QRadioButton { spacing: 10px; }"
    "QRadioButton::indicator { width: 12px; height: 12px; border-radius: 8px;"
    " border: 2px solid #c8d8c8; background: #0b2616; }"
    "QRadioButton::indicator:checked { background: #ffd84a; border-color: white; }"
    "QRadioButton:focus { color: #ffd84a; }"
    "QGroupBox { color: #ffd84a; border: 1px solid #6a8a6a; margin-top: 16px; padding: 8px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 10px; }"
    "QLabel#heading { color: #ffd84a; }"
    // Buttons: gold on green, a brighter frame where the keyboard stands.
    BUTTON_STYLE
    // Text fields, lists and drop-down lists.
    "QLineEdit, QListWidget, QComboBox, QTextBrowser { color: white; background: #0b2616;"
    " border: 1px solid #6a8a6a; selection-background-color: #d4af37;"
    " selection-color: #0b2616; }"
    "QLineEdit:focus, QListWidget:focus, QComboBox:focus, QTextBrowser:focus {"
    " border: 1px solid #ffd84a; }"
    // The stepped inputs: white figures on dark green, greyed when locked.
    "QSpinBox { color: white; background: #0b2616; border: 1px solid #6a8a6a;"
    " selection-background-color: #d4af37; selection-color: #0b2616; padding: 1px 2px; }"
    "QSpinBox:focus { border: 1px solid #ffd84a; }"
    "QSpinBox:disabled { color: #7a8a7a; border-color: #4a5a4a; }"
    "QSpinBox::up-button, QSpinBox::down-button { background: #1f5a38; width: 16px;"
    " border-left: 1px solid #6a8a6a; }"
    "QSpinBox::up-arrow { width: 0; height: 0; border-left: 4px solid transparent;"
    " border-right: 4px solid transparent; border-bottom: 5px solid #ffd84a; }"
    "QSpinBox::down-arrow { width: 0; height: 0; border-left: 4px solid transparent;"
    " border-right: 4px solid transparent; border-top: 5px solid #ffd84a; }"
    "QSpinBox::up-arrow:disabled, QSpinBox::down-arrow:disabled { border-bottom-color: #4a5a4a;"
    " border-top-color: #4a5a4a; }"
    "QComboBox QAbstractItemView { color: white; background: #0b2616;"
    " selection-background-color: #d4af37; selection-color: #0b2616; }"
    // Tables and their tabs.
    "QTableWidget { color: white; background: #0b2616; alternate-background-color: #113421;"
    " gridline-color: #2f5a3f; border: 1px solid #6a8a6a;"
    " selection-background-color: #d4af37; selection-color: #0b2616; }"
    "QHeaderView, QTableCornerButton::section { background: #174d31; border: 0; }"
    "QHeaderView::section { color: #ffd84a; background: #174d31; border: 0;"
    " border-right: 1px solid #2f5a3f; border-bottom: 1px solid #d4af37; padding: 3px 6px; }"
    "QTabWidget::pane { border: 1px solid #d4af37; }"
    "QTabBar::tab { color: #d8e8d8; background: #123a24; border: 1px solid #4a6a4a;"
    " padding: 5px 12px; }"
    "QTabBar::tab:selected { color: #0b2616; background: #ffd84a; border-color: #ffd84a; }"
    "QProgressBar { background: #0b2616; border: 1px solid #d4af37; border-radius: 3px; }"
    "QProgressBar::chunk { background: #ffd84a; }";
#undef BUTTON_STYLE

QString scrollBarStyle() {
    const double k = dialogScale();
    const auto px = [k](double v) { return static_cast<int>(std::nearbyint(v * k)); };
    return QString("QScrollBar:vertical { background: #0b2616; width: %1px; margin: 0; border: 0;"
                   " border-left: 1px solid #2f5a3f; }"
                   "QScrollBar:horizontal { background: #0b2616; height: %1px; margin: 0;"
                   " border: 0; border-top: 1px solid #2f5a3f; }"
                   "QScrollBar::handle { background: #d4af37; border-radius: %2px; margin: %3px; }"
                   "QScrollBar::handle:hover { background: #ffd84a; }"
                   "QScrollBar::handle:vertical { min-height: %4px; }"
                   "QScrollBar::handle:horizontal { min-width: %4px; }"
                   "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: 0; }"
                   "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(px(12))
        .arg(px(3))
        .arg(px(2))
        .arg(px(24));
}

QString dialogStyle() {
    return QString(kDialogStyle) + scrollBarStyle();
}

void setHeaderFont(QHeaderView* header, double pixelSize) {
    const QFont f = scaledFont(pixelSize, true);
    header->setFont(f);
    header->setStyleSheet(
        QString("QHeaderView::section { font-size: %1px; font-weight: bold; }").arg(f.pixelSize()));
}

void setDialogMargins(QLayout* layout) {
    const double k = dialogScale();
    layout->setContentsMargins(static_cast<int>(18 * k), static_cast<int>(14 * k),
                               static_cast<int>(18 * k), static_cast<int>(14 * k));
}

QVBoxLayout* startDialog(QDialog* dialog, const char* objectName, const QString& title) {
    dialog->setObjectName(objectName);
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    dialog->setModal(true);
    dialog->setStyleSheet(dialogStyle());
    auto* layout = new QVBoxLayout(dialog);
    setDialogMargins(layout);
    return layout;
}

QPushButton* okButton(QWidget* parent, int width) {
    auto* ok = new QPushButton("OK", parent);
    ok->setObjectName("close");
    ok->setFont(scaledFont(13, true));
    ok->setMinimumWidth(static_cast<int>(width * dialogScale()));
    ok->setDefault(true);
    return ok;
}

namespace {

// A scroll area as large as its content, as far as the screen holds it.
class FittingScroll : public QScrollArea {
public:
    explicit FittingScroll(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        viewport()->setAutoFillBackground(false);
        // The keyboard goes to the controls; the area follows it.
        setFocusPolicy(Qt::NoFocus);
        // The control that takes the keyboard is scrolled into sight,
        // whether Tab, a shortcut or a click moved it there.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now != nullptr && widget() != nullptr && widget()->isAncestorOf(now))
                ensureWidgetVisible(now, 8, 8);
        });
    }
    // The content's own measure, or the size it was given by hand (a body
    // laid out without a layout has no measure of its own).
    QSize sizeHint() const override {
        return widget() != nullptr
                   ? fitted(widget()->sizeHint().expandedTo(widget()->minimumSize()))
                   : QScrollArea::sizeHint();
    }
    QSize minimumSizeHint() const override {
        return widget() != nullptr
                   ? fitted(widget()->minimumSizeHint().expandedTo(widget()->minimumSize()))
                   : QSize();
    }

protected:
    // The content's measure changed (a new text size): the window's layout
    // asks again.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // `content` as far as the screen holds it with the window's frame, and
    // the scroll bars that then show.
    QSize fitted(const QSize& content) const {
        const QScreen* screen = window()->screen();
        if (screen == nullptr)
            return content;
        const QRect free = screen->availableGeometry();
        const QSize room(free.width() - kFrameRoom, free.height() - kTitleBarRoom);
        const int bar = verticalScrollBar()->sizeHint().width();
        QSize s = content;
        if (s.height() > room.height())
            s.rwidth() += bar;
        if (s.width() > room.width())
            s.rheight() += bar;
        return s.boundedTo(room);
    }
    // The sides of a window manager's frame.
    static constexpr int kFrameRoom = 8;
};

} // namespace

QWidget* scrollingBody(QDialog* window) {
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new FittingScroll(window);
    scroll->setObjectName("scroll");
    auto* body = new QWidget;
    body->setObjectName("body");
    scroll->setWidget(body);
    // The window's own background shows through.
    body->setAutoFillBackground(false);
    outer->addWidget(scroll);
    return body;
}

namespace {
class Cp1250Validator : public QValidator {
public:
    explicit Cp1250Validator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int&) const override {
        return fitsCp1250(input.toStdString()) ? Acceptable : Invalid;
    }
};
} // namespace

void acceptOnlyCp1250(QLineEdit* field, std::function<void(const QString&)> refused) {
    field->setValidator(new Cp1250Validator(field));
    QObject::connect(field, &QLineEdit::inputRejected, field, [field, refused] {
        // Typing past the length limit is refused as well, and is no news.
        if (field->text().size() < field->maxLength())
            refused(qs(kCharacterRefused));
    });
}

namespace {

// What the window manager's frame adds around a window on each side; nothing
// before the window was first shown.
QMargins frameOf(const QWidget* w) {
    const QRect f = w->frameGeometry(), g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// The frame of the last window shown through execCentred, for one that the
// window manager has not framed yet.
QMargins& lastFrame() {
    static QMargins frame;
    return frame;
}

} // namespace

namespace {
std::function<void()>& typedAheadEscape() {
    static std::function<void()> stop;
    return stop;
}

const char* const kShownAt = "dravelinShownAt";

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Reads when a key was pressed from its timestamp (the window system's
// clock), through the least delay between that clock and ours seen on any
// input so far, and drops the keys pressed before their window showed.
class TypedAheadFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride &&
            t != QEvent::MouseButtonPress)
            return false;
        const auto* input = static_cast<QInputEvent*>(event);
        if (input->timestamp() == 0)
            return false; // no clock to read
        const std::int64_t now = steadyMs();
        const std::int64_t delay = now - static_cast<std::int64_t>(input->timestamp());
        // A clock that jumped (the window system's wraps after 49 days) starts anew.
        if (!delay_ || delay < *delay_ || delay - *delay_ > 3'600'000)
            delay_ = delay;
        if (t == QEvent::MouseButtonPress)
            return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr)
            return false;
        const QVariant shownAt = widget->window()->property(kShownAt);
        if (!shownAt.isValid() ||
            static_cast<std::int64_t>(input->timestamp()) + *delay_ >= shownAt.toLongLong())
            return false;
        if (t == QEvent::KeyPress &&
            static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape && typedAheadEscape())
            typedAheadEscape()();
        return true;
    }

private:
    std::optional<std::int64_t> delay_;
};

void markShown(QDialog* dialog) {
    dialog->setProperty(kShownAt, QVariant::fromValue<qlonglong>(steadyMs()));
}
} // namespace

void setTypedAheadEscape(std::function<void()> stop) {
    typedAheadEscape() = std::move(stop);
    static const bool watching = [] {
        QCoreApplication* app = QCoreApplication::instance();
        app->installEventFilter(new TypedAheadFilter(app));
        return true;
    }();
    (void)watching;
}

int execCentred(QDialog* dialog) {
    if (const QWidget* parent = dialog->parentWidget()) {
        // Sized as showing it would size it, so that the middle is right.
        if (!dialog->testAttribute(Qt::WA_Resized))
            dialog->adjustSize();
        // The main screen, also under a window opened from another window.
        const QWidget* main = parent->window();
        while (main->parentWidget() != nullptr)
            main = main->parentWidget()->window();
        const QRect area = main->geometry();
        // The window itself, without its frame, goes in the middle: where it
        // stands then does not depend on whether the window manager has
        // framed it yet, so a window shown again (a page of the results
        // board after the first) stands exactly where it stood before and
        // its buttons stay under the pointer.
        QRect inner(QPoint(), dialog->size());
        inner.moveCenter(area.center());
        // Its frame, or that of the last window shown before its first
        // showing, never beyond the bottom or right edge, then never above
        // or left of the main screen: the title bar stays reachable.
        const QMargins frame = frameOf(dialog).isNull() ? lastFrame() : frameOf(dialog);
        QRect outer = inner.marginsAdded(frame);
        outer.moveLeft(
            std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())));
        outer.moveTop(
            std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
        inner.moveTopLeft(outer.topLeft() + QPoint(frame.left(), frame.top()));
        // setGeometry places the window without its frame. It also takes the
        // size for one set by hand, which it is not: the window keeps sizing
        // itself to its content when it is shown.
        const bool sized = dialog->testAttribute(Qt::WA_Resized);
        dialog->setGeometry(inner);
        dialog->setAttribute(Qt::WA_Resized, sized);
    }
    markShown(dialog);
    const int result = dialog->exec();
    if (!frameOf(dialog).isNull())
        lastFrame() = frameOf(dialog);
    giveBackKeyboard(dialog);
    return result;
}

int execOverMainScreen(QDialog* dialog) {
    const QWidget* main = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (main != nullptr) {
        // A dialog kept from one match to the next remembers that it was
        // shown full screen; under a main screen turned into a window it
        // takes the window's place instead.
        if (!main->isFullScreen())
            dialog->setWindowState(dialog->windowState() & ~Qt::WindowFullScreen);
        dialog->setGeometry(main->geometry());
        if (main->isFullScreen())
            dialog->showFullScreen();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        dialog->setGeometry(screen->geometry());
        dialog->showFullScreen();
    }
    markShown(dialog);
    const int result = dialog->exec();
    giveBackKeyboard(dialog);
    return result;
}

void giveBackKeyboard(QWidget* closed) {
    QWidget* next = QApplication::activeModalWidget();
    if (next == nullptr && closed->parentWidget() != nullptr)
        next = closed->parentWidget()->window();
    if (next == nullptr || !next->isVisible())
        return;
    next->raise();
    next->activateWindow();
}

QRect windowModeRect(const QRect& available, const QMargins& frame) {
    const int roomW = available.width() - frame.left() - frame.right();
    const int roomH = available.height() - frame.top() - frame.bottom();
    // 800 × 600 at least where the screen has room for it with the frame;
    // on a screen of just 800 × 600 a little smaller, so that the whole
    // window stays on the screen.
    const double s = std::max(0.5, std::min(roomW / 800.0, roomH / 600.0));
    // Whole multiples of 4 × 3 pixels keep the shape exact.
    const int unit = static_cast<int>(std::floor(200 * s));
    const QSize client(4 * unit, 3 * unit);
    const int frameW = client.width() + frame.left() + frame.right();
    const int frameH = client.height() + frame.top() + frame.bottom();
    const int x = available.x() + (available.width() - frameW) / 2;
    const int y = available.y() + std::max(0, (available.height() - frameH) / 2);
    return QRect(QPoint(x + frame.left(), y + frame.top()), client);
}

QString keepTogether(const QString& text) {
    static const QRegularExpression groups(
        QStringLiteral("(?<=\\d) (?=\\d{3}(?!\\d))|(?<=\\d) (?=Kč)"));
    static const QRegularExpression oneLetter(
        QStringLiteral("(?<![^\\s(\"„])([aikosuvzAIKOSUVZ]) "));
    QString out = text;
    out.replace(groups, QStringLiteral("\u00a0"));
    out.replace(oneLetter, QStringLiteral("\\1\u00a0"));
    return out;
}

QString qs(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
std::string us(const QString& text) {
    return text.toUtf8().toStdString();
}

QPixmap loadPicture(const fs::path& path) {
    QPixmap p;
    if (!p.load(QString::fromStdString(path.string())))
        throw IoError(path, "obrázek nelze načíst");
    return p;
}

} // namespace dravelin::screens
