// The largest text on the smallest screen: at 150 % text on 800 × 600 every
// window fits the screen (or scrolls what it cannot hold) and no label,
// button or tick box shows less than its whole text.
#include "screens/common.h"
#include "screens/looks.h"
#include "support/guitest.h"
#include "support/settingsfolder.h"
#include "support/windowtour.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollArea>

#include <cstdio>
#include <fstream>
#include <map>
#include <unistd.h>

namespace dravelin::screens {
namespace {

// Where a widget of `window` can be seen: the window itself, or the whole
// content of the scroll area it lies in (the player scrolls to it).
QWidget* visibleArea(QWidget* w, QWidget* window) {
    for (QWidget* p = w->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(
                p->parentWidget() != nullptr ? p->parentWidget()->parentWidget() : nullptr);
            scroll != nullptr && scroll->widget() == p)
            return p;
    return window;
}

// What a text widget needs for its whole text, as its font draws it.
QSize needed(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        const QFontMetrics m(l->font());
        const QRect room = l->contentsRect();
        if (l->wordWrap())
            return {0, l->heightForWidth(l->width()) - (l->height() - room.height())};
        const QSize text = m.size(Qt::TextShowMnemonic, l->text());
        return text + (l->size() - room.size()) + QSize(2 * l->margin(), 2 * l->margin());
    }
    // A button's own measure: text, padding and frame in its style.
    return w->sizeHint();
}

QString textOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return static_cast<QAbstractButton*>(w)->text();
}

// The labels and buttons of `window` that show less than their whole text,
// and the window itself when it does not fit the screen.
QStringList cutTexts(QWidget* window) {
    QStringList cut;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const bool framed = !(window->windowFlags() & Qt::FramelessWindowHint) &&
                        !window->isFullScreen() && window->objectName() != "Form1";
    if (window->width() > screen.width() ||
        window->height() + (framed ? kTitleBarRoom : 0) > screen.height())
        cut << QString("the window itself (%1×%2)").arg(window->width()).arg(window->height());
    // A window scrolls only where the screen has no room for the rest.
    for (QScrollArea* scroll : window->findChildren<QScrollArea*>("scroll")) {
        if (scroll->window() != window)
            continue;
        const QSize content = scroll->widget()->size(), shown = scroll->viewport()->size();
        if ((content.width() > shown.width() && window->width() + 8 < screen.width()) ||
            (content.height() > shown.height() &&
             window->height() + (framed ? kTitleBarRoom : 0) < screen.height()))
            cut << QString("scrolls %1×%2 in %3×%4 with room to spare")
                       .arg(content.width())
                       .arg(content.height())
                       .arg(shown.width())
                       .arg(shown.height());
    }
    QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisibleTo(window) || w->objectName() == "announcement" ||
            (qobject_cast<QLabel*>(w) == nullptr && qobject_cast<QAbstractButton*>(w) == nullptr))
            continue;
        // Buttons drawn by a view or a spin box for its own parts have no text.
        const QString text = textOf(w);
        if (text.isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        const QSize need = needed(w);
        QWidget* area = visibleArea(w, window);
        const QRect at(w->mapTo(area, QPoint()), w->size());
        if (need.width() > w->width() || need.height() > w->height() || !area->rect().contains(at))
            cut << QString("%1 \"%2\" (needs %3×%4, has %5×%6 at %7,%8 in %9×%10)")
                       .arg(w->objectName(), text.left(40))
                       .arg(need.width())
                       .arg(need.height())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(at.x())
                       .arg(at.y())
                       .arg(area->width())
                       .arg(area->height());
    }
    return cut;
}

class TextFit : public testing::MainScreenTest {};

TEST_F(TextFit, AtTheLargestTextEveryWindowFitsAndShowsEveryTextWhole) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 600));
    fx.newGame(0, 1, 4, 11, "Jiří Šťastný", "Velké písmo");
    setLook(150, false);
    std::map<QString, QStringList> faults;
    testing::tourEveryWindow(*main, [&](QWidget* w, const QString& name) {
        QApplication::processEvents();
        faults[name] = cutTexts(w);
        // The windows laid out by hand grow with the text as well.
        if (name == "zapasform") {
            EXPECT_GE(w->findChild<QLabel*>("title")->font().pixelSize(), 45);
        }
        if (name == "trenform") {
            EXPECT_GE(w->findChild<QComboBox*>("box0")->height(), 30);
        }
    });
    if (HasFatalFailure())
        return;
    for (const QString& name : testing::kTourWindows)
        EXPECT_TRUE(faults.contains(name)) << name.toStdString() << " opened";
    for (const auto& [name, list] : faults)
        EXPECT_TRUE(list.isEmpty()) << name.toStdString() << ": " << list.join("; ").toStdString();
}

} // namespace
} // namespace dravelin::screens

// A screen of 800 × 600, the smallest the game is made for.
int main(int argc, char** argv) {
    const std::string config = "/tmp/dravelin-small-screen-" + std::to_string(getpid()) + ".json";
    std::ofstream(config) << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 800,)"
                          << R"( "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                          << R"( "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
    QApplication app(argc, argv);
    std::remove(config.c_str());
    ::testing::InitGoogleTest(&argc, argv);
    dravelin::testing::OwnSettingsFolder::install();
    return RUN_ALL_TESTS();
}
