// The screens under the offscreen platform: the menu flows, the pop-up
// lists, loading, the line-up editor window and the match screen.
#include "screens/Unit1.h"
#include "screens/info.h"
#include "screens/lcd.h"
#include "screens/menu_u.h"
#include "screens/trener_u.h"
#include "screens/zapas_u.h"
#include "support/gamefixture.h"
#include "support/guitest.h"
#include "support/settingsfolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace dravelin::screens {
namespace {

using testing::answerBox;
using testing::BoxSeen;
using testing::bytesOf;
using testing::click;

// Drives the real main window and its child screens by clicks, key presses and events sent to
// them, then checks what they show and what is left on disk. The menu tests go through runMenu,
// whose steps act from inside the menu's own event loop and store what they see in locals of the
// test, checked once the menu has returned. A message box blocks the click that opens it, so its
// answer is armed beforehand. The other tests write a game into a slot and load it, or fill a
// screen directly. The entry point at the end prepares platform, application and settings folder
// before the tests run.
class ScreensTest : public testing::MainScreenTest {
protected:
    // Runs the menu; `steps` act on it once it is open.
    Tmenuform::Outcome runMenu(bool back, std::function<void()> steps) {
        // Queued before run() because run() returns only when the menu is left; the timer fires
        // once events are processed again. The steps must therefore end by leaving the menu, or
        // the test hangs.
        QTimer::singleShot(0, [steps] { steps(); });
        return main->menu()->run(back);
    }
};

TEST_F(ScreensTest, FreshStartMenuRefusesToLoadAnEmptySlot) {
    std::vector<QString> captions;
    bool backEnabled = true;
    bool stillOpen = false;
    BoxSeen refusal, closing;
    const auto outcome = runMenu(false, [&] {
        Tmenuform* m = main->menu();
        for (int i = 0; i < 10; ++i)
            captions.push_back(m->slotButton(i)->text());
        backEnabled = m->backButton()->isEnabled();
        click(m->slotButton(4));
        // Armed before the click: loadButton's click returns only after the box has been answered.
        answerBox("yes", &refusal);
        click(m->loadButton());
        stillOpen = m->isVisible();
        answerBox("yes", &closing);
        click(m->quitButton());
    });
    for (const QString& c : captions)
        EXPECT_EQ(c, "prázdná pozice");
    // Guards the loop above, which would pass without a check if no caption had been collected.
    EXPECT_EQ(captions.size(), 10u);
    EXPECT_FALSE(backEnabled);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(fs::exists(fx.program.slotDir(4))) << "no folder left behind";
    EXPECT_EQ(outcome, Tmenuform::Outcome::Quit);
    EXPECT_TRUE(main->ending());
    EXPECT_EQ(refusal.text, "Novou hru nelze nahrát!");
    // The refusal is a plain notice, without a "no" button to choose.
    EXPECT_FALSE(refusal.noVisible);
    EXPECT_EQ(closing.text, "Chceš opravdu skončit?");
    EXPECT_TRUE(main->menu()->backButton()->isEnabled()) << "enabled again afterwards";
}

TEST_F(ScreensTest, NewGameOnAnOccupiedSlotAnsweredNoChangesNothing) {
    fx.newGame(0, 1, 3, 5, "Jan", "Původní");
    // Taken after the game is written and before the menu runs, so a byte comparison at the end
    // catches any write to the slot list or the saved state.
    const auto slotsBefore = bytesOf(fx.program.slotsFile());
    const auto stateBefore = bytesOf(fx.program.slotDir(0) / "main.sav");
    QString caption;
    BoxSeen seen;
    int newFormOpened = 0;
    const auto outcome = runMenu(true, [&] {
        Tmenuform* m = main->menu();
        caption = m->slotButton(0)->text();
        click(m->slotButton(0));
        answerBox("no", &seen);
        // Should the new-game screen open after all, it is caught and left.
        const testing::MustNotOpen newForm(
            "newform", [](QWidget* w) { click(w->findChild<QPushButton*>("back")); });
        click(m->newButton());
        // Read here because the guard lives only as long as this lambda.
        newFormOpened = newForm.opened;
        click(m->backButton());
    });
    EXPECT_EQ(caption, "Původní");
    EXPECT_EQ(seen.text, "Má se uložená hra opravdu přehrát?");
    EXPECT_EQ(seen.title, "Informace");
    EXPECT_TRUE(seen.noVisible);
    EXPECT_EQ(newFormOpened, 0) << "Ne must not open the new-game screen";
    // Leaving by the back button is reported as Load too, although the load button was not
    // clicked.
    EXPECT_EQ(outcome, Tmenuform::Outcome::Load);
    EXPECT_EQ(bytesOf(fx.program.slotsFile()), slotsBefore);
    EXPECT_EQ(bytesOf(fx.program.slotDir(0) / "main.sav"), stateBefore);
}

TEST_F(ScreensTest, QuitAsksAndNoKeepsTheMenuOpen) {
    bool openAfterNo = false;
    const auto outcome = runMenu(false, [&] {
        Tmenuform* m = main->menu();
        answerBox("no");
        click(m->quitButton());
        // Evaluated after the first click has returned, that is with the question already answered
        // by "no".
        openAfterNo = m->isVisible() && !main->ending() && main->isVisible();
        answerBox("yes");
        click(m->quitButton());
    });
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(outcome, Tmenuform::Outcome::Quit);
}

TEST_F(ScreensTest, EscapeInTheStartMenuAsksBeforeEnding) {
    BoxSeen first, second;
    const auto outcome = runMenu(false, [&] {
        answerBox("no", &first); // "no" keeps the menu
        testing::press(main->menu(), Qt::Key_Escape);
        // The second Escape waits until the menu is the modal window, so it also depends on "no"
        // having kept it open. The callback may run after the steps have returned; that works
        // because "second" belongs to the test body.
        testing::whenModal("menuform", [&](QWidget* m) {
            answerBox("yes", &second);
            testing::press(m, Qt::Key_Escape);
        });
    });
    EXPECT_EQ(first.text, "Chceš opravdu skončit?");
    EXPECT_EQ(second.text, "Chceš opravdu skončit?");
    EXPECT_EQ(outcome, Tmenuform::Outcome::Quit);
    EXPECT_TRUE(main->ending());
}

TEST_F(ScreensTest, PopupListsOpenAndCloseByTheirEntries) {
    fx.newGame(0, 2, 1, 5);
    ASSERT_TRUE(main->loadChosenSlot());
    QListWidget* popup = main->popup();
    main->menuEntryClick(2); // Obchod
    ASSERT_TRUE(popup->isVisible());
    ASSERT_EQ(popup->count(), 4);
    EXPECT_EQ(popup->item(0)->text(), "Trh hráčů");
    EXPECT_EQ(popup->item(1)->text(), "Nákup hráčů");
    EXPECT_EQ(popup->item(2)->text(), "Hledat hráče");
    EXPECT_EQ(popup->item(3)->text(), "Sledovaní hráči");
    const QLabel* arrow = main->findChild<QLabel*>("arrow2");
    // The list hangs on its entry's arrow, overlapping it slightly. QRect::right() is left + width
    // - 1, so an arrow at x 100 and 10 wide has its right edge at 109 and the list starts at 107.
    EXPECT_EQ(popup->geometry().top(), arrow->geometry().center().y() - 2);
    EXPECT_EQ(popup->geometry().left(), arrow->geometry().right() - 2);
    main->menuEntryClick(2);
    EXPECT_FALSE(popup->isVisible()) << "a second click closes it";
    main->menuEntryClick(2);
    main->menuEntryClick(4); // Statistiky while Obchod is open: only closes
    EXPECT_FALSE(popup->isVisible());
    // The click before was used up by closing the other list, so a second one is needed to open
    // this entry's own.
    main->menuEntryClick(4);
    ASSERT_TRUE(popup->isVisible());
    QStringList items;
    for (int i = 0; i < popup->count(); ++i)
        items << popup->item(i)->text();
    EXPECT_EQ(items, QStringList({"1.liga", "2.liga", "pohár ČMFS", "pohár UEFA", "Liga Mistrů",
                                  "Kronika"}));
}

TEST_F(ScreensTest, MenuHighlightTurnsEntriesLime) {
    LcdLabel* entry = main->menuEntry(1);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(entry, &enter);
    EXPECT_EQ(entry->dotColour(), QColor(0, 255, 0));
    // The highlight is taken back by a mouse move over the main window, not by a Leave event on
    // the entry, so the move is sent to the window.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(main.get(), &move);
    EXPECT_EQ(entry->dotColour(), QColor(Qt::white));
}

TEST_F(ScreensTest, ASimulatedGameLoadsOnTheMainScreen) {
    fx.newGame(0, 1, 9, 77, "Marek Šťastný");
    ASSERT_TRUE(main->loadChosenSlot());
    // A copy, kept to compare with the session's club after the failed load below.
    const TClub club = main->session().club();
    EXPECT_EQ(main->findChild<QLabel*>("title")->text().toStdString(),
              cp1250ToUtf8(club.name.str()));
    EXPECT_EQ(main->findChild<QLabel*>("manager")->text(), "Marek Šťastný");
    EXPECT_TRUE(main->findChild<QLabel*>("money")->text().endsWith(" Kč"));
    EXPECT_EQ(main->findChild<QLabel*>("Label6")->text(), "1.předkolo Ligy mistrů");
    // An empty slot chosen: the error is shown and the game stays.
    main->menu()->slotButton(5)->click();
    // The slot's folder exists but holds no main.sav, so the error has to name that file.
    fs::create_directories(fx.program.slotDir(5));
    BoxSeen error;
    answerBox("yes", &error);
    EXPECT_FALSE(main->loadChosenSlot());
    EXPECT_NE(error.text.indexOf("main.sav"), -1);
    EXPECT_EQ(main->session().club().name.str(), club.name.str());
}

TEST_F(ScreensTest, LineupEditorWindowRefusesInvalidLineups) {
    fx.newGame(0, 1, 2, 3);
    ASSERT_TRUE(main->loadChosenSlot());
    QString warning;
    // Warnings arrive through this callback as text, so no box has to be answered here.
    Ttrenform editorWindow(fx.program, [&](const QString& t) { warning = t; });
    Game& g = main->session().game();
    const TClub club = g.managerClub();
    std::vector<TPlayer> squad =
        readSquad(g.folder.dir(), g.state.league, g.state.clubIndex, club.playerCount);
    // Picks a line-up for the club's formation first; the first tryAccept() below relies on it
    // being valid.
    sortAndSelect(squad, clubFormation(club), kDomestic);
    LineupEditor editor(club, squad, kDomestic);
    editorWindow.bind(editor);
    EXPECT_TRUE(editorWindow.tryAccept());
    editorWindow.box(LineupEditor::kFirstDefenceBox + 1)->setCurrentIndex(0); // D2 = D1
    EXPECT_FALSE(editorWindow.tryAccept());
    EXPECT_EQ(warning, "Některý hráč je zadán vícekrát!");
    editorWindow.formationList()->setCurrentIndex(0); // 5-4-1 shows D4 and D5
    // Gives D2 another player again, so that the duplicate is gone and the empty box is the only
    // complaint left.
    editorWindow.box(LineupEditor::kFirstDefenceBox + 1)->setCurrentIndex(1);
    // Index -1 is QComboBox's "nothing selected". The box is the fifth defender's, which counts
    // because the formation now has five.
    editorWindow.box(LineupEditor::kFirstDefenceBox + 4)->setCurrentIndex(-1);
    EXPECT_FALSE(editorWindow.tryAccept());
    EXPECT_EQ(warning, "Sestava není kompletní!");
    // The window itself is never shown, so isVisible() would be false for each box; isVisibleTo()
    // asks whether the box would appear with it.
    EXPECT_TRUE(editorWindow.box(LineupEditor::kFirstDefenceBox + 4)->isVisibleTo(&editorWindow));
}

TEST_F(ScreensTest, MatchScreenRevealsInTwoSteps) {
    MatchReport r;
    r.title = "1. liga";
    r.stadium = "Stadion U Mlýna";
    r.crowd = "( 8000 diváků )";
    r.homeName = "Domácí";
    r.awayName = "Hosté";
    r.homeCrest = fx.program.crestPicture(1);
    r.awayCrest = fx.program.crestPicture(2);
    r.homeGoals = 3;
    r.awayGoals = 0;
    // Deliberately out of order: 75, 12, 40 must come out as 12, 40, 75 after the reveal.
    r.homeScorers = {{75, "75. A"}, {12, "12. B"}, {40, "40. C"}};
    Tzapasform& z = *main->matchScreen();
    z.resize(800, 600);
    z.prepare(r);
    // Shown before the checks, since children of a hidden window count as invisible and the check
    // for a hidden score would prove nothing.
    z.show();
    const auto visibleLines = [&] {
        QStringList out;
        // Several labels share one object name, hence findChildren; home lines are collected
        // before away lines.
        for (QLabel* l : z.findChildren<QLabel*>("homeGoal"))
            if (l->isVisible())
                out << l->text();
        for (QLabel* l : z.findChildren<QLabel*>("awayGoal"))
            if (l->isVisible())
                out << l->text();
        return out;
    };
    EXPECT_FALSE(z.findChild<QLabel*>("score")->isVisible());
    EXPECT_TRUE(visibleLines().isEmpty());
    z.press();
    EXPECT_TRUE(z.revealed());
    EXPECT_TRUE(z.findChild<QLabel*>("score")->isVisible());
    EXPECT_EQ(z.findChild<QLabel*>("score")->text(), "3:0");
    EXPECT_EQ(visibleLines(), QStringList({"12. B", "40. C", "75. A"}));
    // The first press revealed the result, the second closes the screen.
    z.press();
    EXPECT_FALSE(z.isVisible());
    EXPECT_TRUE(visibleLines().isEmpty());
}

} // namespace
} // namespace dravelin::screens

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Installed before the first test, so that settings written by tests go to their own folder.
    dravelin::testing::OwnSettingsFolder::install();
    return RUN_ALL_TESTS();
}
