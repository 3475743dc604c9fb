// The end of a career on the screens: the epilogue of a dismissal, an ended
// slot that opens only to be looked at, the hall of fame, a copy and a
// restored backup from the saved-games menu, a rebuilt slot list and a listed
// slot whose folder is gone.
#include "screens/Unit1.h"
#include "screens/common.h"
#include "screens/epilogue.h"
#include "screens/fame_u.h"
#include "screens/lcd.h"
#include "screens/menu_u.h"
#include "session/halloffame.h"
#include "session/session.h"
#include "session/slotcopy.h"
#include "support/gamefixture.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QChartView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

namespace dravelin::screens {
namespace {

using testing::answerBox;
using testing::BoxSeen;
using testing::click;

// Sets finished and damaged games up on the disk, then drives the real menu and windows over them
// and compares what they showed. A headless session plays the dismissal, so the windows meet it as
// a stored slot. Handlers are armed before the click or call that opens their window, because that
// call does not come back until the window is closed; what they see goes into locals that are
// checked afterwards.
class CareerEndScreens : public testing::MainScreenTest {
protected:
    // A game in `slot` whose manager was dismissed at the season end.
    void dismissed(int slot) {
        fx.newGame(slot, 2, 4, 1234, "Jiří Šťastný", "Konec");
        // Place 16 goes onto the disk before the session below loads the slot, so the day it plays
        // is the one that ends the season and dismisses the manager. The epilogue test reads the
        // same place back as "16. místo, 2. liga".
        testing::moveToSeasonEnd(fx.program, slot, 16);
        GameRandom rnd(9);
        HeadlessUi ui;
        Session s(fx.program, rnd, ui);
        s.loadSlot(slot);
        ASSERT_EQ(s.playDay(), DayOutcome::Dismissed);
    }
    // `steps` has to end by closing the menu, as a click on its back button does, since run()
    // returns only then. That wait is also why the callers' lambdas may capture locals by
    // reference.
    Tmenuform::Outcome runMenu(std::function<void()> steps) {
        // Once the menu itself is up: a message it shows first comes before.
        testing::whenModal("menuform", [steps](QWidget*) { steps(); });
        return main->menu()->run(true);
    }
};

TEST_F(CareerEndScreens, AnEndedSlotOpensOnItsEpilogueAndIsOnlyLookedAt) {
    dismissed(1);
    std::array<QString, Tepilogform::kFacts> facts;
    int rows = -1;
    bool chart = false;
    // Armed before the load because the epilogue opens from inside loadChosenSlot(). The texts and
    // counts are copied out while the window still exists.
    testing::whenModal("epilogform", [&](QWidget* w) {
        auto* e = static_cast<Tepilogform*>(w);
        for (int i = 0; i < Tepilogform::kFacts; ++i)
            facts[static_cast<std::size_t>(i)] = e->fact(i)->text();
        rows = e->grid()->rowCount();
        chart = e->view()->chart() != nullptr;
        click(e->closeButton());
    });
    main->menu()->setChosenSlot(1);
    ASSERT_TRUE(main->loadChosenSlot());
    // One season was finished, so the span begins and ends with 2000/2001, and facts 4 and 5,
    // which each name a season, must name the same one.
    EXPECT_EQ(facts[0], "1 (2000/2001 – 2000/2001)");
    EXPECT_EQ(facts[2], "2. liga");
    EXPECT_EQ(facts[3], "žádné");
    EXPECT_EQ(facts[4], "2000/2001: 16. místo, 2. liga");
    EXPECT_EQ(facts[5], facts[4]);
    EXPECT_FALSE(facts[1].isEmpty());
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(chart);
    EXPECT_FALSE(main->findChild<QLabel*>("Image9")->isVisible()) << "no play control";
    // Space plays nothing; "Klub" says why; "Historie" and the chronicle
    // of "Statistiky" open.
    QTest::keyClick(main.get(), Qt::Key_Space);
    // Day 76 is where the dismissal left the game. The number is checked again after the history
    // and the chronicle, so neither the key nor those windows may move the ended game on.
    EXPECT_EQ(main->session().game().state.day, 76);
    BoxSeen why;
    answerBox("yes", &why);
    main->menuEntryClick(0);
    EXPECT_EQ(why.text, keepTogether(QString::fromUtf8(kCareerEndedText)));
    bool history = false, chronicle = false;
    testing::whenModal("histform", [&](QWidget* w) {
        history = true;
        click(w->findChild<QPushButton*>("close"));
    });
    main->menuEntryClick(5);
    EXPECT_TRUE(history);
    testing::whenModal("kronikaform", [&](QWidget* w) {
        chronicle = true;
        click(w->findChild<QPushButton*>("close"));
    });
    // The click returns with the popup list still open, unlike the modal windows, so its row is
    // chosen from here. The chronicle's handler is already armed for the Return that opens it.
    QTest::mouseClick(main->menuEntry(4), Qt::LeftButton);
    ASSERT_TRUE(main->popup()->isVisible());
    main->popup()->setCurrentRow(5);
    QTest::keyClick(main->popup(), Qt::Key_Return);
    EXPECT_TRUE(chronicle);
    EXPECT_EQ(main->session().game().state.day, 76);

    // The menu says the career is over.
    QString caption;
    runMenu([&] {
        caption = main->menu()->slotButton(1)->text();
        click(main->menu()->backButton());
    });
    EXPECT_EQ(caption, QString("Konec (") + kEndedCaption + ")");
}

TEST_F(CareerEndScreens, TheMenuCopiesAGameRestoresABackupAndShowsTheHallOfFame) {
    fx.newGame(0, 1, 3, 5, "Jan", "Původní");
    dismissed(1);
    // A backup of slot 0's game, as its season end keeps it.
    fs::create_directories(backupsDir(fx.program, 0));
    fs::copy(fx.program.slotDir(0), backupsDir(fx.program, 0) / "2001");
    ASSERT_TRUE(main->loadChosenSlot());
    main->menu()->setLoadedSlot(0);

    QStringList copyRows, backupRows;
    BoxSeen copied, restored;
    int fameRows = -1;
    QString firstManager;
    std::array<QString, kSlots> captions;
    runMenu([&] {
        Tmenuform* m = main->menu();
        click(m->slotButton(0));
        // "Zkopírovat hru": the free slots; the second of them.
        testing::whenModal("chooseform", [&](QWidget* w) {
            auto* c = static_cast<Tchooseform*>(w);
            for (int i = 0; i < c->list()->count(); ++i)
                copyRows << c->list()->item(i)->text();
            // Slots 0 and 1 are taken, so the list starts at slot 2 and its row 1 is slot 3. The
            // texts count from one, hence "4. pozici" in the message and captions[3] for the
            // copied name.
            c->list()->setCurrentRow(1);
            click(c->okButton());
        });
        answerBox("yes", &copied);
        click(m->copyButton());
        // "Obnovit zálohu": the backup, then the first free slot.
        testing::whenModal("chooseform", [&](QWidget* w) {
            auto* c = static_cast<Tchooseform*>(w);
            for (int i = 0; i < c->list()->count(); ++i)
                backupRows << c->list()->item(i)->text();
            // No row is set in either list here, so OK takes the one already chosen. The second
            // list has the same window name, so its handler is armed after the first is confirmed.
            // Slot 3 went to the copy, which leaves slot 2 as the first free one.
            click(c->okButton());
            testing::clickWhenModal("chooseform", "ok");
        });
        answerBox("yes", &restored);
        click(m->restoreButton());
        testing::whenModal("fameform", [&](QWidget* w) {
            auto* f = static_cast<Tfameform*>(w);
            fameRows = f->grid()->rowCount();
            if (fameRows > 0)
                firstManager = f->grid()->item(0, 1)->text();
            click(f->closeButton());
        });
        click(m->fameButton());
        for (int i = 0; i < kSlots; ++i)
            captions[static_cast<std::size_t>(i)] = m->slotButton(i)->text();
        click(m->slotButton(0));
        click(m->backButton());
    });
    ASSERT_EQ(copyRows.size(), 8);
    EXPECT_EQ(copyRows[0], "3. pozice (prázdná)");
    EXPECT_EQ(copied.text, "Hra byla zkopírována na 4. pozici.");
    EXPECT_EQ(captions[3], "Původní");
    EXPECT_EQ(backupRows, QStringList{"Sezóna 2001/02 – začátek sezóny"});
    EXPECT_EQ(restored.text, "Záloha byla obnovena na 3. pozici jako hra „Sezóna 2001/02“.");
    EXPECT_EQ(captions[2], "Sezóna 2001/02");
    EXPECT_EQ(captions[1], QString("Konec (") + kEndedCaption + ")");
    EXPECT_EQ(fameRows, 1);
    EXPECT_EQ(firstManager, "Jiří Šťastný");
    GameRandom rnd(1);
    HeadlessUi ui;
    Session s(fx.program, rnd, ui);
    // A new session loads both slots from the disk, which shows that the copy and the restored
    // backup are games that open and not just captions in the list.
    EXPECT_NO_THROW(s.loadSlot(3));
    EXPECT_NO_THROW(s.loadSlot(2));
}

TEST_F(CareerEndScreens, ADamagedListIsRebuiltAndAMissingFolderIsOfferedForRemoval) {
    fx.newGame(0, 1, 3, 5, "Jan", "První");
    fx.newGame(4, 1, 2, 6, "Petr", "Druhá");
    ASSERT_TRUE(main->loadChosenSlot());
    // Cut to 25 bytes: one whole entry and a torn one.
    std::vector<std::uint8_t> list = rawfile::readAll(fx.program.slotsFile());
    list.resize(25);
    rawfile::replace(fx.program.slotsFile(), list);
    BoxSeen rebuilt, missing;
    std::array<QString, kSlots> captions, after;
    answerBox("yes", &rebuilt);
    runMenu([&] {
        Tmenuform* m = main->menu();
        for (int i = 0; i < kSlots; ++i)
            captions[static_cast<std::size_t>(i)] = m->slotButton(i)->text();
        click(m->slotButton(0));
        click(m->backButton());
    });
    EXPECT_EQ(rebuilt.text, kListRebuilt);
    EXPECT_EQ(captions[0], "První");
    // Slot 4 lay beyond the cut, so its old name is not asked for; it is enough that the slot is
    // not shown as empty.
    EXPECT_NE(captions[4], "prázdná pozice");
    EXPECT_EQ(rawfile::size(fx.program.slotsFile()), 25u) << "written with the next action";

    // A whole list again, and slot 4's folder gone.
    writeSlotList(fx.program, readSlotList(fx.program).entries);
    fs::remove_all(fx.program.slotDir(4));
    runMenu([&] {
        Tmenuform* m = main->menu();
        captions[4] = m->slotButton(4)->text();
        click(m->slotButton(4));
        answerBox("yes", &missing);
        click(m->loadButton());
        // Read in the same run of the menu: answering yes must empty the slot at once, without the
        // menu being opened again.
        after[4] = m->slotButton(4)->text();
        click(m->slotButton(0));
        click(m->backButton());
    });
    EXPECT_TRUE(captions[4].endsWith(QString(" (") + kMissingCaption + ")"))
        << captions[4].toStdString();
    EXPECT_EQ(missing.text, kMissingFolderQuestion);
    EXPECT_EQ(after[4], "prázdná pozice");
    EXPECT_FALSE(fs::exists(fx.program.slotDir(4))) << "no folder made";
}

} // namespace
} // namespace dravelin::screens
