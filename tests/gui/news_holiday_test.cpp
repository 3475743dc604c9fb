// "Zprávy dne" and "Dovolená" on the main screen: the day's messages and
// boards in one window closed with one key, a holiday played on to its day
// with nothing shown but its bar and its news, Escape stopping it, keys typed
// ahead never reaching a window, and a whole season in a handful of keys.
#include "screens/Unit1.h"
#include "screens/holiday_u.h"
#include "screens/news_u.h"
#include "screens/settings.h"
#include "screens/trener_u.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>

#include <chrono>

namespace dravelin::screens {
namespace {

using testing::MustNotOpen;
using testing::whenModal;

class NewsScreen : public testing::MainScreenTest {
protected:
    int day() const { return main->session().game().state.day; }
    void loadGame() {
        fx.newGame(0, 1, 4, 11);
        ASSERT_TRUE(main->loadChosenSlot());
    }
};

TEST_F(NewsScreen, TheMatchDaysBoardsComeInOneWindowClosedWithOneKey) {
    UserSettings::setDayNews(true);
    loadGame();
    {
        testing::Autopilot onTheWay;            // the news of the days on the way
        QTest::keyClick(main.get(), Qt::Key_Z); // to the first league match, day 4
    }
    ASSERT_EQ(day(), 4);
    MustNotOpen board("dkform");
    testing::Autopilot pilot; // the line-up "OK", the match screen twice
    int pages = 0;
    QStringList tabs;
    bool closed = false, turned = false;
    pilot.first = [&](QWidget* w) {
        auto* news = qobject_cast<Tnewsform*>(w);
        if (news == nullptr)
            return false;
        pages = news->pages()->count();
        for (int i = 0; i < pages; ++i)
            tabs << news->pages()->tabText(i);
        // Keys reach the window once it is the active one, as for the player.
        news->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(news));
        testing::press(news, Qt::Key_Right); // the first board's page
        turned = news->pages()->currentIndex() == 1;
        testing::press(news, Qt::Key_Return);
        closed = !news->isVisible();
        return true;
    };
    QTest::keyClick(main.get(), Qt::Key_Space);
    EXPECT_EQ(day(), 5);
    EXPECT_EQ(pilot.matches, 1);
    EXPECT_EQ(pilot.boards, 0) << "no page of a board in a window of its own";
    ASSERT_GE(pages, 2) << tabs.join(", ").toStdString();
    EXPECT_TRUE(tabs[0].startsWith("Zprávy")) << "the messages first";
    EXPECT_FALSE(tabs[1].isEmpty()) << "a page named by its board";
    EXPECT_TRUE(turned) << "the arrow turns to the boards' pages";
    EXPECT_TRUE(closed) << "one key closes it";
}

TEST_F(NewsScreen, WithoutTheSettingEveryPageIsAWindowAsBefore) {
    loadGame();
    MustNotOpen news("newsform");
    testing::Autopilot pilot;
    QTest::keyClick(main.get(), Qt::Key_Z);
    pilot.boards = 0;
    QTest::keyClick(main.get(), Qt::Key_Space);
    EXPECT_EQ(day(), 5);
    EXPECT_GE(pilot.boards, 1);
}

TEST_F(NewsScreen, AHolidayPlaysOnWithItsBarAndShowsOnlyItsNews) {
    loadGame();
    MustNotOpen lineup("trenform"), match("zapasform"), board("dkform");
    bool barSeen = false;
    int barMaximum = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* panel = main->findChild<QWidget*>("skipPanel");
        if (panel->isVisible()) {
            barSeen = true;
            barMaximum = main->findChild<QProgressBar*>("skipBar")->maximum();
        }
    });
    watch.start(5);
    QStringList messages;
    int pages = 0;
    whenModal("holidayform", [](QWidget* w) {
        auto* form = static_cast<Tholidayform*>(w);
        EXPECT_EQ(form->dayBox()->maximum(), kHolidayLastDay);
        EXPECT_EQ(form->dayBox()->value(), kHolidayLastDay) << "to the season end by default";
        form->dayBox()->setValue(12);
        testing::press(form, Qt::Key_Return);
    });
    whenModal("newsform", [&](QWidget* w) {
        auto* news = static_cast<Tnewsform*>(w);
        for (int i = 0; i < news->messages()->count(); ++i)
            messages << news->messages()->item(i)->text();
        pages = news->pages()->count();
        testing::press(news, Qt::Key_Escape);
    });
    QTest::keyClick(main.get(), Qt::Key_D);
    EXPECT_EQ(day(), 12);
    EXPECT_TRUE(barSeen);
    EXPECT_EQ(barMaximum, 12);
    EXPECT_GE(pages, 3) << "the league rounds of days 4 and 8 at least";
    EXPECT_FALSE(main->findChild<QWidget*>("skipPanel")->isVisible());
    EXPECT_EQ(main->focusWidget(), main->findChild<QLabel*>("Image9"));
}

TEST_F(NewsScreen, EscapeStopsTheHolidayAfterTheCurrentDay) {
    loadGame();
    whenModal("holidayform", [](QWidget* w) {
        static_cast<Tholidayform*>(w)->dayBox()->setValue(40);
        testing::press(w, Qt::Key_Return);
    });
    // Once the bar shows the first day played, Escape.
    QTimer escape;
    QObject::connect(&escape, &QTimer::timeout, [&] {
        if (main->findChild<QProgressBar*>("skipBar")->value() >= 1) {
            escape.stop();
            QTest::keyClick(main.get(), Qt::Key_Escape);
        }
    });
    escape.start(1);
    QString caption;
    whenModal("newsform", [&](QWidget* w) {
        caption = w->findChild<QLabel*>("heading")->text();
        testing::press(w, Qt::Key_Return);
    });
    QTest::keyClick(main.get(), Qt::Key_D);
    EXPECT_GE(day(), 1);
    EXPECT_LT(day(), 10) << "stopped long before day 40";
    EXPECT_TRUE(caption.contains("přerušena")) << caption.toStdString();
}

// Keys typed ahead of a window: "z z z" plays on to the match day once; of
// "space space", the first plays the match day and the second, typed before
// the line-up editor opened, never reaches it (it had dropped a list down).
class TypedAhead : public NewsScreen {
protected:
    // Posts a key press and release that reach whatever widget has the
    // keyboard when they are delivered, as a real key does, stamped with the
    // moment they were typed (a window system's clock, here 5 s behind the
    // steady clock).
    void typeAhead(Qt::Key key) {
        const auto typedAt =
            static_cast<quint64>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count() -
                                 5000);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            auto* relay = new QTimer;
            relay->setSingleShot(true);
            QObject::connect(relay, &QTimer::timeout, [this, type, key, relay, typedAt] {
                // The focused widget of the window on top: a modal window's,
                // else the main screen's.
                QWidget* window = QApplication::activeModalWidget();
                if (window == nullptr)
                    window = main.get();
                QWidget* target = window->focusWidget() ? window->focusWidget() : window;
                if (target != nullptr) {
                    QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "z");
                    e.setTimestamp(typedAt);
                    QApplication::sendEvent(target, &e);
                }
                relay->deleteLater();
            });
            QMetaObject::invokeMethod(relay, qOverload<>(&QTimer::start), Qt::QueuedConnection);
        }
    }
};

// Counts the keys that reach the widgets it watches.
class KeyCounter : public QObject {
public:
    int pressed = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        pressed += event->type() == QEvent::KeyPress;
        return false;
    }
};

TEST_F(TypedAhead, ZZZSpaceSpaceReachNoWindow) {
    loadGame();
    // Every key that reaches the line-up editor, or any widget in it.
    KeyCounter reached;
    main->lineupEditor()->installEventFilter(&reached);
    for (QWidget* w : main->lineupEditor()->findChildren<QWidget*>())
        w->installEventFilter(&reached);
    int lineups = 0;
    testing::Autopilot pilot; // the boards on the way, the editor "OK", the match
    for (int i = 0; i < 3; ++i)
        typeAhead(Qt::Key_Z);
    QTRY_VERIFY_WITH_TIMEOUT(day() == 4 && !main->skipping(), testing::kWindowWaitMs);
    QTest::qWait(0);
    EXPECT_EQ(day(), 4) << "the next match day, once";

    pilot.first = [&](QWidget* w) {
        lineups += qobject_cast<Ttrenform*>(w) != nullptr;
        return false;
    };
    typeAhead(Qt::Key_Space);
    typeAhead(Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(day() == 5, testing::kWindowWaitMs);
    EXPECT_EQ(lineups, 1);
    EXPECT_EQ(reached.pressed, 0) << "the second space, typed before it opened, reached the editor";
}

// A season in keys: "Dovolená" to the season end, its news, the season end
// played with Space and its windows answered with Enter, the news again.
TEST_F(NewsScreen, ASeasonThroughTheNewsAndOneHolidayTakesAtMostTwelveKeys) {
    UserSettings::setDayNews(true);
    loadGame();
    int keys = 0;
    QStringList windows;
    // Every window that opens is answered with Enter, pressed where its
    // keyboard stands.
    QTimer pilot;
    QObject::connect(&pilot, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        // The progress of the new season closes by itself.
        if (w == nullptr || !w->isVisible() || w->objectName() == "progressform")
            return;
        windows << w->objectName() + " " + w->windowTitle();
        ++keys;
        testing::press(w, Qt::Key_Return);
    });
    pilot.start(2);
    ++keys;
    QTest::keyClick(main.get(), Qt::Key_D);
    EXPECT_EQ(day(), kHolidayLastDay);
    while ((day() == kHolidayLastDay || day() == -1) && keys < 30) {
        ++keys;
        QTest::keyClick(main.get(), Qt::Key_Space);
    }
    pilot.stop();
    std::cout << "key presses for the season: " << keys << "\n"
              << windows.join("\n").toStdString() << "\n";
    EXPECT_LE(keys, 12) << windows.join("\n").toStdString();
    EXPECT_EQ(day(), 0) << "the next season begins";
}

} // namespace
} // namespace dravelin::screens
