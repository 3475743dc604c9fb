// The main screen driven as the player drives it: the closing question, the
// menu highlight under the pointer, the keys, and ten days played from a new
// game with every window answered through its own buttons.
#include "records/gamefiles.h"
#include "screens/info.h"
#include "screens/lcd.h"
#include "screens/menu_u.h"
#include "screens/new_u.h"
#include "session/session.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QWindow>

namespace dravelin::screens {
namespace {

using testing::answerBox;
using testing::BoxSeen;
using testing::click;
using testing::whenModal;

class MainScreen : public testing::MainScreenTest {
protected:
    void load(int league, int club) {
        fx.newGame(0, league, club, 21);
        ASSERT_TRUE(main->loadChosenSlot());
    }
    int day() { return main->session().game().state.day; }
    std::vector<int> litEntries() {
        std::vector<int> lit;
        for (int i = 0; i < 6; ++i)
            if (main->menuEntry(i)->dotColour() != QColor(Qt::white))
                lit.push_back(i);
        return lit;
    }
    void key(QEvent::Type type, int k, bool autoRepeat = false) {
        QKeyEvent e(type, k, Qt::NoModifier, k == Qt::Key_Space ? " " : "\r", autoRepeat);
        QApplication::sendEvent(main.get(), &e);
    }
};

TEST_F(MainScreen, NoToTheClosingQuestionKeepsTheProgramRunning) {
    load(2, 3);
    BoxSeen seen;
    answerBox("no", &seen);
    EXPECT_FALSE(main->close()); // the window's close button or Alt+F4
    EXPECT_EQ(seen.text, "Chceš opravdu skončit?");
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->ending());
    answerBox("", nullptr, Qt::Key_Escape);
    EXPECT_FALSE(main->close()) << "Escape is no as well";

    // "Konec" in the menu of a running game, then "Zpět".
    bool menuStayed = false;
    whenModal("menuform", [&](QWidget* m) {
        answerBox("no");
        click(static_cast<Tmenuform*>(m)->quitButton());
        menuStayed = m->isVisible() && main->isVisible();
        click(static_cast<Tmenuform*>(m)->backButton());
    });
    click(main->findChild<QLabel*>("menuControl"));
    EXPECT_TRUE(menuStayed);
    EXPECT_FALSE(main->ending());
    EXPECT_TRUE(main->session().loaded());

    answerBox("yes");
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(main->ending());
}

TEST_F(MainScreen, AnEntryIsLitWhileThePointerIsOverItAndOnlyThen) {
    const auto centre = [&](int i) { return main->menuEntry(i)->geometry().center(); };
    const QPoint arrow = main->findChild<QLabel*>("arrow3")->geometry().center();
    QTest::mouseMove(main.get(), centre(1));
    EXPECT_EQ(litEntries(), std::vector<int>{1});
    QTest::mouseMove(main.get(), centre(1) + QPoint(3, 1));
    EXPECT_EQ(litEntries(), std::vector<int>{1}) << "moving within the entry keeps it lit";
    QTest::mouseMove(main.get(), centre(4));
    EXPECT_EQ(litEntries(), std::vector<int>{4}) << "one at a time";
    QTest::mouseMove(main.get(), arrow);
    EXPECT_EQ(litEntries(), std::vector<int>{3}) << "the arrow belongs to its entry";
    QTest::mouseMove(main.get(), QPoint(600, 560));
    EXPECT_TRUE(litEntries().empty());
}

TEST_F(MainScreen, TheMenuCanBeUsedWithTheKeyboard) {
    load(2, 3);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->setFocus();
    QTest::keyClick(main.get(), Qt::Key_Down);
    EXPECT_TRUE(main->menuEntry(0)->hasFocus());
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(main->menuEntry(4)->hasFocus());
    QTest::keyClick(main->menuEntry(4), Qt::Key_Return);
    ASSERT_TRUE(main->popup()->isVisible()) << "Enter opens Statistiky";
    EXPECT_TRUE(main->popup()->hasFocus());
    // Its first row, "1.liga", opens the statistics window.
    bool tables = false;
    whenModal("tabform", [&](QWidget* w) {
        tables = true;
        click(w->findChild<QPushButton*>("ok"));
    });
    QTest::keyClick(main->popup(), Qt::Key_Return);
    EXPECT_TRUE(tables);
    EXPECT_FALSE(main->popup()->isVisible());
    EXPECT_EQ(day(), 0) << "Enter on the menu plays no day";
}

TEST_F(MainScreen, ASubMenuOpenedWithTheMouseTakesTheKeysToo) {
    load(2, 3);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    click(main->menuEntry(4)); // "Statistiky"
    ASSERT_TRUE(main->popup()->isVisible());
    EXPECT_TRUE(main->popup()->hasFocus());
    QString caption;
    whenModal("tabform", [&](QWidget* w) {
        caption = w->windowTitle();
        click(w->findChild<QPushButton*>("ok"));
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // "2.liga"
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(caption, "Statistiky 2. ligy");
    EXPECT_FALSE(main->popup()->isVisible());
    // "Obchod" by the mouse, closed again by Escape: the keyboard is back on it.
    // (The offscreen platform gives the main screen back no activation of its
    // own after a modal window, as a window manager does.)
    main->windowHandle()->requestActivate();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == main->windowHandle(); }));
    click(main->menuEntry(2));
    ASSERT_TRUE(main->popup()->isVisible());
    EXPECT_TRUE(main->popup()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(main->popup()->isVisible());
    EXPECT_TRUE(main->menuEntry(2)->hasFocus());
    EXPECT_EQ(day(), 0);
}

TEST_F(MainScreen, OnlyAKeyPressedAndReleasedOnTheMainScreenPlaysADay) {
    load(2, 3);
    // Enter closes a message box; its release then reaches the main screen.
    whenModal("infoform", [](QWidget* box) {
        QTest::keyPress(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    main->questionBox()->showMessage("Zpráva");
    key(QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(day(), 0);

    testing::Autopilot pilot; // answers the windows of the day

    // Space held down: the repeats play nothing; the release plays one day.
    key(QEvent::KeyPress, Qt::Key_Space);
    for (int i = 0; i < 5; ++i) {
        key(QEvent::KeyRelease, Qt::Key_Space, true);
        key(QEvent::KeyPress, Qt::Key_Space, true);
    }
    EXPECT_EQ(day(), 0);
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(day(), 1);
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(day(), 1) << "a second release without a press";
}

TEST_F(MainScreen, ADamagedGameSaysSoOnce) {
    load(2, 3);
    // Cut in the loaded game's files, which the session holds.
    Store& files = main->session().game().files();
    std::vector<std::uint8_t> cut = files.readAll(playerFileName(2));
    cut.resize(100);
    files.replace(playerFileName(2), cut);
    testing::Autopilot pilot; // answers the windows of the day, and the error
    QLabel* play = main->findChild<QLabel*>("Image9");
    click(play);
    ASSERT_EQ(pilot.messages.size(), 1);
    EXPECT_TRUE(pilot.messages[0].contains("2liga.plr")) << pilot.messages[0].toStdString();
    EXPECT_TRUE(pilot.messages[0].contains("poškozené"));
    EXPECT_TRUE(main->damaged());
    EXPECT_FALSE(play->isVisible());
    EXPECT_FALSE(main->findChild<QLabel*>("nextMatch")->isVisible())
        << "both play controls go, as after playing to the next match";
    main->playDay(); // Space, or a click that was already on its way
    main->playToNextMatch();
    EXPECT_EQ(pilot.messages.size(), 1) << "said once";
}

TEST_F(MainScreen, AFailedSaveOpensNoMenu) {
    load(2, 3);
    // The game state has something to save (the last day's offers moved the
    // market counter after the day's save), and main.sav cannot be written: a
    // folder with content stands in its place.
    ++main->session().game().state.saleListCount;
    const fs::path mainSav = fx.program.slotDir(0) / "main.sav";
    fs::remove(mainSav);
    fs::create_directories(mainSav / "x");
    BoxSeen error;
    answerBox("yes", &error);
    const testing::MustNotOpen menu(
        "menuform", [](QWidget* m) { click(static_cast<Tmenuform*>(m)->backButton()); });
    click(main->findChild<QLabel*>("menuControl"));
    EXPECT_TRUE(error.text.contains("main.sav")) << error.text.toStdString();
    EXPECT_TRUE(error.text.contains("menu neotevře"));
    EXPECT_EQ(menu.opened, 0);
    EXPECT_TRUE(main->session().loaded());
}

TEST_F(MainScreen, TenDaysOfANewGamePlayedThroughTheWindows) {
    testing::Autopilot* pilot = nullptr;
    QString chosen;
    whenModal("aboutform", [](QWidget* w) { click(w); });
    whenModal("menuform", [&](QWidget* m) {
        auto* menu = static_cast<Tmenuform*>(m);
        click(menu->slotButton(2));
        whenModal("newform", [&](QWidget* w) {
            auto* form = static_cast<Tnewform*>(w);
            testing::type(form->gameName(), "Žižkov");
            testing::type(form->managerName(), "Jiří Čermák");
            click(form->league(2));
            QListWidget* clubs = form->clubs();
            clubs->setFocus();
            QTest::keyClick(clubs, Qt::Key_Home);
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(clubs, Qt::Key_Down); // the sixth club
            ASSERT_EQ(clubs->currentRow(), 5);
            chosen = clubs->currentItem()->text();
            // The first matches of the new game open the editor.
            pilot = new testing::Autopilot;
            click(w->findChild<QPushButton*>("ok"));
        });
        click(menu->newButton());
    });
    main->FormActivate();
    std::unique_ptr<testing::Autopilot> owner(pilot);
    ASSERT_TRUE(main->session().loaded());
    const Game& g = main->session().game();
    EXPECT_EQ(g.state.league, 2);
    EXPECT_EQ(main->findChild<QLabel*>("title")->text(), chosen);
    EXPECT_EQ(main->findChild<QLabel*>("manager")->text(), "Jiří Čermák");
    EXPECT_EQ(main->findChild<QLabel*>("place")->text(), "–") << "no league match played yet";

    QLabel* play = main->findChild<QLabel*>("Image9");
    for (int d = 0; d < 10; ++d)
        click(play);
    EXPECT_EQ(g.state.day, 10);
    for (const QString& m : pilot->messages)
        EXPECT_FALSE(m.contains("Chyba")) << m.toStdString();

    // The manager's club played its league matches with eleven players.
    const TClub club = g.managerClub();
    const int played = club.wins + club.draws + club.losses;
    EXPECT_GE(played, 2);
    int appearances = 0;
    for (const TPlayer& p : readSquad(g.folder.dir(), 2, g.state.clubIndex, club.playerCount))
        appearances += p.leagueMatches;
    EXPECT_EQ(appearances, 11 * played);
    EXPECT_EQ(pilot->lineups, pilot->matches);
    EXPECT_GE(pilot->matches, played);

    // What is on disk is what the window shows.
    GameRandom rnd(1);
    HeadlessUi ui;
    Session disk(fx.program, rnd, ui);
    disk.loadSlot(2);
    const MainScreenView v = disk.view();
    EXPECT_EQ(disk.game().state.day, 10);
    EXPECT_EQ(main->findChild<QLabel*>("title")->text(), QString::fromStdString(v.title));
    EXPECT_EQ(main->findChild<QLabel*>("money")->text(), QString::fromStdString(v.money));
    EXPECT_EQ(main->findChild<QLabel*>("manager")->text(), QString::fromStdString(v.manager));
    EXPECT_TRUE(v.place.ends_with(". místo")) << v.place;
    EXPECT_EQ(main->findChild<QLabel*>("place")->text(), QString::fromStdString(v.place));
    ASSERT_TRUE(v.next.caption.has_value());
    EXPECT_EQ(main->findChild<QLabel*>("Label6")->text(), QString::fromStdString(*v.next.caption));
}

} // namespace
} // namespace dravelin::screens
