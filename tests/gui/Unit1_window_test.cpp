// The main screen as a window: every window of the game fits inside it at
// 800 × 600, F11 turns it into a window of its own and back, and the
// keyboard comes back to it after the start and after every window.
#include "competitions/european_view.h"
#include "screens/charts.h"
#include "screens/common.h"
#include "screens/fin_u.h"
#include "screens/hist_u.h"
#include "screens/menu_u.h"
#include "screens/qt_ui.h"
#include "screens/squad_u.h"
#include "support/guitest.h"
#include "support/windowtour.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QRadioButton>
#include <QScreen>

#include <map>

namespace dravelin::screens {
namespace {

using testing::click;

class MainWindow : public testing::MainScreenTest {
protected:
    int day() { return main->session().game().state.day; }
    void popupRow(int entry, int row) {
        main->menuEntryClick(entry);
        QListWidget* popup = main->popup();
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                          popup->visualItemRect(popup->item(row)).center());
    }
};

TEST_F(MainWindow, EveryWindowFitsInsideTheMainScreenAt800x600) {
    fx.newGame(0, 1, 4, 11);
    // Every window that opens: its frame, and the main screen under it.
    std::map<QString, QRect> frames;
    const QRect screen = main->geometry();
    testing::tourEveryWindow(
        *main, [&](QWidget* w, const QString& name) { frames.emplace(name, w->frameGeometry()); });
    if (::testing::Test::HasFatalFailure())
        return;
    const QStringList& all = testing::kTourWindows;
    // The screens drawn over the main screen take its place; every other
    // window also keeps room above it for the title bar that a window
    // manager adds and the offscreen platform does not draw.
    const QStringList overMain = {"trhform", "skautform", "zapasform"};
    for (const QString& name : all) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(frames.contains(name)) << "the window opened";
        const QRect f =
            frames[name].adjusted(0, overMain.contains(name) ? 0 : -kTitleBarRoom, 0, 0);
        EXPECT_TRUE(screen.contains(f))
            << f.x() << "," << f.y() << " " << f.width() << "×" << f.height()
            << " on the main screen " << screen.width() << "×" << screen.height();
    }
}

TEST(WindowMode, AFourThreeWindowWithItsTitleBarOnTheScreen) {
    const QMargins frame(4, 30, 4, 4);
    const struct {
        QRect available;
        QRect client;
    } cases[] = {
        // A screen of 800 × 600: a little smaller, so that the window with
        // its title bar and frame lies wholly on the screen.
        {QRect(0, 0, 800, 600), QRect(24, 31, 752, 564)},
        // Just room for 800 × 600 with the frame.
        {QRect(0, 0, 808, 634), QRect(4, 30, 800, 600)},
        // A wide screen: as large as the height allows, centred.
        {QRect(0, 0, 1920, 1080), QRect(264, 31, 1392, 1044)},
        // A panel at the top: the free area starts below it.
        {QRect(0, 40, 1280, 984), QRect(8, 71, 1264, 948)},
    };
    for (const auto& c : cases) {
        const QRect r = windowModeRect(c.available, frame);
        SCOPED_TRACE(c.available.width());
        EXPECT_EQ(r.width() * 3, r.height() * 4) << "4:3";
        EXPECT_EQ(r, c.client);
        EXPECT_TRUE(c.available.contains(r.marginsAdded(frame)))
            << "the whole window on the screen";
    }
}

TEST_F(MainWindow, F11GivesAWindowOfItsOwnAndTakesItBack) {
    fx.newGame(0, 1, 4, 11);
    ASSERT_TRUE(main->loadChosenSlot());
    main->showFullScreen();
    const QRect available = main->screen()->availableGeometry();
    ASSERT_TRUE(main->isFullScreen());
    QTest::keyClick(main.get(), Qt::Key_F11);
    EXPECT_FALSE(main->isFullScreen());
    const QRect window = main->geometry();
    EXPECT_EQ(window.width() * 3, window.height() * 4) << "4:3";
    EXPECT_GE(window.width(), 700) << "about the size of the screen of 800 × 600";
    EXPECT_TRUE(available.contains(main->frameGeometry())) << "the whole window on the screen";
    EXPECT_GE(main->frameGeometry().top(), available.top()) << "the title bar on the screen";
    EXPECT_EQ(main->frameGeometry().center().x(), available.center().x()) << "centred";
    EXPECT_TRUE(main->windowFlags().testFlag(Qt::Window)) << "a window of its own";
    // It can be resized: the screen follows its size.
    main->resize(1024, 768);
    EXPECT_EQ(main->size(), QSize(1024, 768));
    QTest::keyClick(main.get(), Qt::Key_F11);
    EXPECT_TRUE(main->isFullScreen());
}

TEST_F(MainWindow, TheMatchScreenFollowsTheMainScreenInAndOutOfFullScreen) {
    fx.newGame(0, 1, 4, 11);
    ASSERT_TRUE(main->loadChosenSlot());
    main->showFullScreen();
    ASSERT_TRUE(main->isFullScreen());
    MatchReport report;
    report.homeName = "Domácí";
    report.awayName = "Hosté";
    report.homeCrest = fx.program.crestPicture(1);
    report.awayCrest = fx.program.crestPicture(2);
    // The match screen as it opens: full screen or not, and whether it lies
    // where the main screen lies.
    const auto showMatch = [&] {
        std::pair<bool, bool> seen;
        testing::whenOpen<Tzapasform>([&](Tzapasform* z) {
            seen = {z->isFullScreen(), z->geometry() == main->geometry()};
            z->press();
            z->press();
        });
        main->ui().showMatch(report);
        return seen;
    };
    const auto [fullFirst, overFirst] = showMatch();
    EXPECT_TRUE(fullFirst) << "over a full-screen main screen";
    EXPECT_TRUE(overFirst);
    // The same match screen, next time over the main screen as a window.
    QTest::keyClick(main.get(), Qt::Key_F11);
    ASSERT_FALSE(main->isFullScreen());
    const auto [fullWindowed, overWindowed] = showMatch();
    EXPECT_FALSE(fullWindowed) << "over a main screen in a window";
    EXPECT_TRUE(overWindowed) << "in the main screen's place";
    QTest::keyClick(main.get(), Qt::Key_F11);
    ASSERT_TRUE(main->isFullScreen());
    EXPECT_TRUE(showMatch().first) << "full screen again after F11";
}

TEST_F(MainWindow, TheKeyboardComesBackAfterTheStartAndAfterEveryWindow) {
    fx.newGame(0, 1, 4, 11);
    testing::whenModal("aboutform", [](QWidget* w) { click(w); });
    testing::whenModal("menuform", [](QWidget* m) {
        auto* menu = static_cast<Tmenuform*>(m);
        click(menu->slotButton(0));
        click(menu->loadButton());
    });
    main->FormActivate();
    ASSERT_TRUE(main->session().loaded());
    const auto mainActive = [&] {
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == main.get(); });
    };
    EXPECT_TRUE(mainActive()) << "after the start";
    EXPECT_EQ(QApplication::focusWidget(), main->findChild<QLabel*>("Image9"));
    // A window over a window: closing the inner one gives the keyboard to
    // the outer one, closing that gives it to the main screen.
    QWidget* activeUnderBox = nullptr;
    testing::whenOpen<Tfinform>([&](Tfinform* f) {
        testing::answerBox("no");
        click(f->newStadiumButton());
        if (QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }))
            activeUnderBox = f;
        click(f->closeButton());
    });
    main->menuEntryClick(0);
    EXPECT_EQ(activeUnderBox, main->finance());
    EXPECT_TRUE(mainActive()) << "after the finance screen";
    // The progress window of a long task (a new game's squads) gives the
    // keyboard back when it goes, as a closed window does.
    main->ui().progressStart(3);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::activeWindow() == main->findChild<QWidget*>("progressform"); }));
    main->ui().progressEnd();
    EXPECT_TRUE(mainActive()) << "after the progress window";
    // The results boards of a day: Space plays the next day at once.
    {
        testing::Autopilot pilot;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(day(), 1);
        EXPECT_GT(pilot.boards, 0);
        ASSERT_TRUE(mainActive()) << "after the boards";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    EXPECT_EQ(day(), 2);
}

} // namespace
} // namespace dravelin::screens
