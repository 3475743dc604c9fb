// Where the keyboard stands on the main screen and in the new-game screen, and
// which keys play a day: typed through the real windows, the keys going to
// whatever widget has the keyboard, as a player's keys do.
#include "screens/dk_u.h"
#include "screens/lcd.h"
#include "screens/menu_u.h"
#include "screens/new_u.h"
#include "support/guitest.h"
#include "transfers/trade.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace dravelin::screens {
namespace {

using testing::click;
using testing::whenModal;

class Keyboard : public testing::MainScreenTest {
protected:
    int day() { return main->session().game().state.day; }
    QLabel* label(const char* name) { return main->findChild<QLabel*>(name); }
    // The widget a key pressed now would reach: the focused widget of the
    // active window.
    static QWidget* keyTarget(QWidget* window) {
        if (QWidget* f = QApplication::focusWidget(); f && f->window() == window)
            return f;
        return window->focusWidget() ? window->focusWidget() : window;
    }
    // Opens the saved-games menu with its control and runs `inMenu` in it.
    void inMenu(std::function<void(Tmenuform*)> act) {
        whenModal("menuform", [act](QWidget* m) { act(static_cast<Tmenuform*>(m)); });
        click(label("menuControl"));
    }
};

TEST_F(Keyboard, TheNewGameScreenTakesTypingInItsNameFieldEveryTimeItOpens) {
    fx.newGame(0, 2, 3, 21);
    ASSERT_TRUE(main->loadChosenSlot());
    QStringList typed;
    bool stayedOpen = true;
    inMenu([&](Tmenuform* menu) {
        click(menu->slotButton(4));
        for (int opening = 0; opening < 3; ++opening) {
            whenModal("newform", [&](QWidget* w) {
                auto* form = static_cast<Tnewform*>(w);
                form->gameName()->clear();
                QTest::keyClicks(keyTarget(w), " Moje hra");
                stayedOpen = stayedOpen && w->isVisible();
                typed << form->gameName()->text();
                // Clicked with the mouse, Zpět takes the keyboard with it.
                click(w->findChild<QPushButton*>("back"));
            });
            click(menu->newButton());
        }
        click(menu->slotButton(0)); // Zpět goes on with the game chosen
        click(menu->backButton());
    });
    EXPECT_EQ(typed, QStringList({" Moje hra", " Moje hra", " Moje hra"}));
    EXPECT_TRUE(stayedOpen) << "a space pressed no button";
    EXPECT_EQ(day(), 0) << "nothing leaked to the main screen";
}

TEST_F(Keyboard, AfterALoadOrANewGameSpacePlaysADay) {
    fx.newGame(0, 2, 3, 21);
    // The start: the welcome screen, then the menu loads slot 0.
    whenModal("aboutform", [](QWidget* w) { click(w); });
    whenModal("menuform", [](QWidget* m) {
        auto* menu = static_cast<Tmenuform*>(m);
        click(menu->slotButton(0));
        click(menu->loadButton());
    });
    main->FormActivate();
    ASSERT_TRUE(main->session().loaded());
    QLabel* play = label("Image9");
    EXPECT_EQ(main->focusWidget(), play);
    {
        testing::Autopilot pilot;
        QTest::keyClick(keyTarget(main.get()), Qt::Key_Space);
    }
    EXPECT_EQ(day(), 1);

    // A menu entry reached with the arrows keeps the keyboard until the next load.
    QTest::keyClick(keyTarget(main.get()), Qt::Key_Down);
    ASSERT_EQ(main->focusWidget(), static_cast<QWidget*>(main->menuEntry(0)));

    // A new game in slot 1 from the menu.
    inMenu([&](Tmenuform* menu) {
        click(menu->slotButton(1));
        whenModal("newform", [](QWidget* w) {
            auto* form = static_cast<Tnewform*>(w);
            testing::type(form->gameName(), "Druhá");
            testing::type(form->managerName(), "Jan Nový");
            click(w->findChild<QPushButton*>("ok"));
        });
        click(menu->newButton());
    });
    ASSERT_EQ(main->session().game().state.slotName.str(), "1");
    EXPECT_EQ(main->focusWidget(), play);
    {
        testing::Autopilot pilot;
        QTest::keyClick(keyTarget(main.get()), Qt::Key_Space);
    }
    EXPECT_EQ(day(), 1);
}

TEST_F(Keyboard, ToTheNextMatchIsDisabledOnTheManagersMatchDay) {
    fx.newGame(0, 1, 4, 11);
    ASSERT_TRUE(main->loadChosenSlot());
    QLabel* control = label("nextMatch");
    EXPECT_TRUE(control->isEnabled());
    EXPECT_TRUE(control->toolTip().contains("(Z)"));
    {
        testing::Autopilot pilot;
        QTest::keyClick(keyTarget(main.get()), Qt::Key_Z);
    }
    ASSERT_EQ(day(), 4);
    ASSERT_TRUE(main->session().managerPlaysToday());
    EXPECT_FALSE(control->isEnabled()) << "greyed on his match day";
    EXPECT_EQ(control->toolTip(), "Dnes hraje tvůj klub: zápas odehraj tlačítkem vlevo (mezerník)");
    QTest::keyClick(keyTarget(main.get()), Qt::Key_Z);
    click(control);
    EXPECT_EQ(day(), 4);
    EXPECT_FALSE(main->findChild<QWidget*>("skipPanel")->isVisible());

    // His matches played with the play control, the control is back.
    {
        testing::Autopilot pilot;
        for (int d = 0; d < 5 && main->session().managerPlaysToday(); ++d) {
            EXPECT_FALSE(control->isEnabled());
            QTest::keyClick(keyTarget(main.get()), Qt::Key_Space);
        }
    }
    EXPECT_GE(day(), 5);
    ASSERT_FALSE(main->session().managerPlaysToday());
    EXPECT_TRUE(control->isEnabled());
    EXPECT_TRUE(control->toolTip().contains("(Z)"));
}

TEST_F(Keyboard, EnterThatClosesTheBoardsNeverPlaysADay) {
    fx.newGame(0, 1, 4, 11);
    ASSERT_TRUE(main->loadChosenSlot());
    ASSERT_FALSE(main->session().managerPlaysToday());
    // Every results board of the day is closed with Enter, pressed and
    // released in it, and then Enter once more: the player cannot tell which
    // board is the last, and his extra Enter reaches the main screen.
    // The other windows of the day are answered as ever.
    int boards = 0;
    auto closer = std::make_unique<testing::Autopilot>();
    closer->first = [&](QWidget* w) {
        if (w->objectName() != "dkform")
            return false;
        ++boards;
        QTest::keyClick(keyTarget(w), Qt::Key_Return);
        QTest::keyClick(
            keyTarget(QApplication::activeWindow() ? QApplication::activeWindow() : main.get()),
            Qt::Key_Enter);
        return true;
    };
    QTest::keyClick(keyTarget(main.get()), Qt::Key_Space);
    ASSERT_EQ(day(), 1);
    EXPECT_GE(boards, 1);
    for (int key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(keyTarget(main.get()), static_cast<Qt::Key>(key));
    EXPECT_EQ(day(), 1) << "Enter on the main screen plays no day";
    EXPECT_EQ(main->focusWidget(), label("Image9"));
    closer.reset();
    {
        testing::Autopilot pilot;
        QTest::keyClick(keyTarget(main.get()), Qt::Key_Space);
    }
    EXPECT_EQ(day(), 2);
}

TEST_F(Keyboard, EnterThroughTheBoardsSellsNobody) {
    fx.newGame(0, 1, 4, 11);
    // Twelve players on the market, so that offers come soon.
    {
        HeadlessUi ui;
        ui.answerYes = true;
        TradeWindow w(fx.program.slotDir(0), ui);
        w.activate();
        for (int slot = 5; slot <= 16; ++slot)
            w.putOnMarket(slot);
        w.confirm();
    }
    ASSERT_TRUE(main->loadChosenSlot());
    const auto squad = [&] {
        const Game& g = main->session().game();
        return readSquad(g.folder.dir(), g.state.league, g.state.clubIndex,
                         g.managerClub().playerCount);
    };
    const std::size_t players = squad().size();
    // The player pages through every window of the day with Enter, as he
    // pages through the results boards.
    QStringList offers;
    int windows = 0;
    QTimer enter;
    QObject::connect(&enter, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || !w->isVisible())
            return;
        ++windows;
        if (w->windowTitle() == "Zájem o hráče")
            offers << w->findChild<QLabel*>("text")->text();
        QTest::keyClick(keyTarget(w), Qt::Key_Return);
    });
    enter.start(5);
    for (int days = 0; days < 30 && offers.size() < 2; ++days)
        QTest::keyClick(keyTarget(main.get()), Qt::Key_Space);
    enter.stop();
    ASSERT_GE(offers.size(), 2) << "offers arrived between the boards";
    EXPECT_GT(windows, 2 * offers.size()) << "boards and offers alike";
    EXPECT_EQ(squad().size(), players) << "Enter sold nobody";
    EXPECT_EQ(main->session().game().state.saleListCount, 12);
}

// A window opened from the menu with the keys, or from a sub-menu, gives the
// keyboard back to the play control when it closes: Space then plays a day
// instead of opening the same window again.
TEST_F(Keyboard, AfterAWindowOfTheMenuClosesSpacePlaysADay) {
    fx.newGame(0, 1, 4, 11);
    ASSERT_TRUE(main->loadChosenSlot());
    const struct {
        const char* what;
        std::vector<Qt::Key> keys; // from the play control to the window
        const char* window;
    } cases[] = {
        {"Soupiska", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "squad"},
        {"Statistiky, 1.liga", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Return, Qt::Key_Return}, "tabform"},
    };
    // The main screen active again after a window, as under a window manager.
    const auto mainActive = [&] {
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == main.get(); });
    };
    int played = day();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mainActive());
        ASSERT_EQ(main->focusWidget(), label("Image9"));
        bool opened = false;
        whenModal(c.window, [&](QWidget* w) {
            opened = true;
            QTest::keyClick(keyTarget(w), Qt::Key_Escape);
        });
        for (Qt::Key key : c.keys)
            QTest::keyClick(keyTarget(main.get()), key);
        ASSERT_TRUE(opened);
        ASSERT_TRUE(mainActive());
        EXPECT_EQ(main->focusWidget(), label("Image9")) << "the play control";
        testing::MustNotOpen notAgain(c.window);
        {
            testing::Autopilot pilot;
            QTest::keyClick(keyTarget(main.get()), Qt::Key_Space);
        }
        EXPECT_EQ(day(), ++played) << "Space played a day";
        EXPECT_EQ(notAgain.opened, 0);
    }
}

} // namespace
} // namespace dravelin::screens
