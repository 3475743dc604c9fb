// The market screen "Trh hráčů": opened from the main screen's menu, one row
// per market number, centred, and closed by its picture button.
#include "screens/Unit1.h"
#include "screens/common.h"
#include "screens/lcd.h"
#include "screens/trh_u.h"
#include "support/gamefixture.h"
#include "support/guitest.h"
#include "transfers/trade.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>

namespace dravelin::screens {
namespace {

using dravelin::testing::whenOpen;

// The screen is reached as a player reaches it: a slot is built on disk, the main window loads it,
// and clicks on the menu and its popup open the form. The code handed to whenOpen runs while the
// form is up, copies what it sees into locals and closes the form; the comparisons follow once the
// click has returned. One test first puts two players on the market and expects their rows, the
// other leaves the market empty and expects the note.
TEST(MarketScreen, OneRowPerMarketNumber) {
    // By default Qt quits the application when its last window closes, and these tests close
    // windows while more work follows.
    QApplication::setQuitOnLastWindowClosed(false);
    dravelin::testing::ProgramFixture fx;
    fx.newGame(0, 2, 3, 8);
    const fs::path dir = fx.program.slotDir(0);
    {
        HeadlessUi ui;
        ui.answerYes = true;
        TradeWindow w(dir, ui);
        w.activate();
        // Player 6 goes up before player 2, so market order differs from squad order and rows
        // listed in squad order would fail.
        ASSERT_EQ(w.putOnMarket(6).result, TradeResult::Done);
        ASSERT_EQ(w.putOnMarket(2).result, TradeResult::Done);
        w.confirm();
    }
    const int own = loadGameState(dir / "main.sav").clubIndex;
    // Six players are enough: the highest one compared is number 6, at index 5.
    const auto squad = readSquad(dir, 2, own, 6);
    const std::string club = cp1250ToUtf8(readClub(dir, 2, own).name.str());
    TForm1 main(fx.program, dravelin::testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    ASSERT_TRUE(main.loadChosenSlot());

    QStringList headers, first, second;
    QRect grid, screen;
    bool buttonAtBottomRight = false;
    // Starts false, so the test fails if the form never opens.
    bool closed = false;
    whenOpen<Ttrhform>([&](Ttrhform* t) {
        QTableWidget* g = t->grid();
        for (int c = 0; c < g->columnCount(); ++c) {
            headers << g->horizontalHeaderItem(c)->text();
            first << g->item(0, c)->text();
            second << g->item(1, c)->text();
        }
        EXPECT_EQ(g->rowCount(), 2);
        EXPECT_FALSE(t->emptyNote()->isVisible());
        grid = g->geometry();
        screen = t->rect();
        const QRect b = t->closeButton()->geometry();
        // On a form of 800 × 600 the button's right edge must lie past 600 and its bottom edge
        // past 450.
        buttonAtBottomRight =
            b.right() > screen.width() * 3 / 4 && b.bottom() > screen.height() * 3 / 4;
        QTest::mouseClick(t->closeButton(), Qt::LeftButton);
        closed = !t->isVisible();
    });
    QTest::mouseClick(main.menuEntry(2), Qt::LeftButton);
    QListWidget* popup = main.popup();
    // The click goes to the viewport because visualItemRect answers in viewport coordinates.
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                      popup->visualItemRect(popup->item(0)).center());
    EXPECT_TRUE(closed);
    EXPECT_EQ(headers, QStringList({"Pozice", "Jméno", "Příjmení", "Věk", "Nár.", "Fyzička",
                                    "Technika", "Klub"}));
    // Number 1 is the sixth player, number 2 the second.
    const auto row = [&](const TPlayer& p) {
        return QStringList({qs(cp1250ToUtf8(p.position.str())), qs(cp1250ToUtf8(p.firstName.str())),
                            qs(cp1250ToUtf8(p.surname.str())), QString::number(p.age),
                            qs(cp1250ToUtf8(p.nationality.str())), QString::number(p.fitness),
                            QString::number(p.technique), qs(club)});
    };
    EXPECT_EQ(first, row(squad[5]));
    EXPECT_EQ(second, row(squad[1]));
    // Two pixels leave room for the whole-number rounding of QRect::center.
    EXPECT_LE(std::abs(grid.center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(grid.center().y() - screen.center().y()), 2);
    EXPECT_TRUE(buttonAtBottomRight);
    dravelin::testing::expectEveryWindowAnswered();
}

TEST(MarketScreen, AnEmptyMarketSaysSo) {
    QApplication::setQuitOnLastWindowClosed(false);
    dravelin::testing::ProgramFixture fx;
    fx.newGame(0, 1, 3, 8);
    TForm1 main(fx.program, dravelin::testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    ASSERT_TRUE(main.loadChosenSlot());
    bool shown = false, inGrid = false;
    QString note;
    // Not 0, which is the expected answer and would pass even if the form never opened.
    int rows = -1;
    whenOpen<Ttrhform>([&](Ttrhform* t) {
        rows = t->grid()->rowCount();
        // Has to be read while the form is open, since a child widget stops being visible when its
        // window is hidden.
        shown = t->emptyNote()->isVisible();
        note = t->emptyNote()->text();
        inGrid = t->grid()->geometry().contains(t->emptyNote()->geometry());
        QTest::keyClick(t, Qt::Key_Escape);
    });
    QTest::mouseClick(main.menuEntry(2), Qt::LeftButton);
    QListWidget* popup = main.popup();
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                      popup->visualItemRect(popup->item(0)).center());
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(inGrid);
    EXPECT_EQ(note, qs(kMarketEmpty));
    // Pins the wording itself, which the comparison with kMarketEmpty alone would let change.
    EXPECT_TRUE(note.startsWith("Na trhu zatím nikdo není."));
    EXPECT_FALSE(main.market()->isVisible()) << "Escape closes it";
    dravelin::testing::expectEveryWindowAnswered();
}

} // namespace
} // namespace dravelin::screens
