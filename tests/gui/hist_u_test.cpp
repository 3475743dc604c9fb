// The history view "Historie", opened from the main screen.
#include "screens/Unit1.h"
#include "screens/hist_u.h"
#include "screens/lcd.h"
#include "support/gamefixture.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace dravelin::screens {
namespace {

// Opens the history window through its entry on the main screen, over a freshly started and loaded
// game, and checks its table. The step queued with whenOpen runs while the window is open and
// copies what it shows into locals; the checks follow once the click on the entry has returned.
// The bytes of mainHst() before and after must match, so looking at the history may not change it.
TEST(HistoryScreen, ShowsTheSeasonsAndClosesWithItsButton) {
    QApplication::setQuitOnLastWindowClosed(false);
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 9, 5);
    TForm1 main(fx.program, testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    ASSERT_TRUE(main.loadChosenSlot());
    const auto before = testing::bytesOf(main.session().game().folder.mainHst());

    QStringList headings, row;
    int rows = 0;
    // Starts as true so that the test fails if the queued step never runs.
    bool editable = true;
    testing::whenOpen<Thistform>([&](Thistform* h) {
        QTableWidget* grid = h->grid();
        rows = grid->rowCount();
        for (int c = 0; c < grid->columnCount(); ++c) {
            headings << grid->horizontalHeaderItem(c)->text();
            row << grid->item(0, c)->text();
        }
        // An item view takes its mouse input through the viewport. By Qt's defaults a double click
        // both selects the cell and opens its editor, so one gesture tries both.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualItemRect(grid->item(0, 2)).center());
        editable = grid->viewport()->findChild<QLineEdit*>() != nullptr ||
                   !grid->selectedItems().isEmpty();
        QTest::mouseClick(h->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(main.menuEntry(5), Qt::LeftButton);

    EXPECT_FALSE(main.history()->isVisible());
    EXPECT_EQ(headings, QStringList({"Sezóna", "Liga", "Umístění", "Pohár ČMFS", "Pohár UEFA",
                                     "Liga mistrů", "Nejlepší střelec"}));
    EXPECT_EQ(rows, 1);
    // Club 9 of the first league starts in the UEFA Cup.
    EXPECT_EQ(row, QStringList({"2000/2001", "1.", "hraje se", "hraje se", "hraje se", "neúčast",
                                "neurčeno"}));
    EXPECT_FALSE(editable) << "the table can be neither edited nor selected into";
    EXPECT_EQ(testing::bytesOf(main.session().game().folder.mainHst()), before);
    testing::expectEveryWindowAnswered();
}

} // namespace
} // namespace dravelin::screens
