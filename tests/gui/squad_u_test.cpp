// The squad view "Soupiska": opened from the main screen, sorted by a click
// on a column heading, closed by its picture button.
#include "screens/Unit1.h"
#include "screens/common.h"
#include "screens/lcd.h"
#include "screens/squad_u.h"
#include "support/gamefixture.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace dravelin::screens {
namespace {

// The order by age is checked in two places: in the cells on the screen while the window is open,
// and in the player slots read back from the folder after it has closed.
TEST(SquadScreen, HeadingClickSortsTheSlots) {
    // Qt by default asks the application to quit when its last window closes. The test closes
    // windows itself, so this is switched off first.
    QApplication::setQuitOnLastWindowClosed(false);
    testing::ProgramFixture fx;
    fx.newGame(0, 2, 7, 3);
    TForm1 main(fx.program, testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    ASSERT_TRUE(main.loadChosenSlot());
    const Game& g = main.session().game();
    // This is a copy taken before the window opens, so the name and player count compared later
    // are the ones from before the sort.
    const TClub club = g.managerClub();
    // Each call reads the slots from the folder again, so the same lambda gives the order before
    // the window opens and the order after it closes.
    const auto squad = [&] {
        return readSquad(g.folder.dir(), g.state.league, g.state.clubIndex, club.playerCount);
    };
    std::vector<TPlayer> expected = squad();
    // A stable sort keeps players of equal age in their old slot order. The window must do the
    // same, because the slots are later compared one by one with this list.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const TPlayer& a, const TPlayer& b) { return a.age < b.age; });

    QStringList headings, firstRow;
    QString title;
    int rows = 0;
    bool orderedOnScreen = true;
    // The steps are handed over before the menu click that opens the window. They copy what they
    // see into the locals above, which are checked after that click returns.
    testing::whenOpen<Tsquad>([&](Tsquad* v) {
        QTableWidget* grid = v->grid();
        title = v->findChild<QLabel*>("heading")->text();
        rows = grid->rowCount();
        for (int c = 0; c < grid->columnCount(); ++c)
            headings << grid->horizontalHeaderItem(c)->text();
        // A click on a player's row only selects it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(2, 1)).center());
        // A click on the heading "Věk".
        QHeaderView* h = grid->horizontalHeader();
        // Section 3 is "Věk", counting from 0. The point lies five pixels inside its left edge and
        // halfway down the heading, in the coordinates of the header's viewport, which receives
        // the click.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(3) + 5, h->height() / 2));
        for (int c = 0; c < grid->columnCount(); ++c)
            firstRow << grid->item(0, c)->text();
        // Neighbours are compared from row 1 on, as numbers and not as text. Equal ages pass.
        for (int r = 1; r < grid->rowCount(); ++r)
            orderedOnScreen = orderedOnScreen && grid->item(r - 1, 3)->text().toInt() <=
                                                     grid->item(r, 3)->text().toInt();
        QTest::mouseClick(v->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(main.menuEntry(1), Qt::LeftButton);

    EXPECT_FALSE(main.squadView()->isVisible());
    EXPECT_EQ(title.toStdString(), cp1250ToUtf8(club.name.str()));
    EXPECT_EQ(rows, club.playerCount);
    EXPECT_EQ(headings, QStringList({"Pozice", "Jméno", "Příjmení", "Věk", "Nár.", "Fyzička",
                                     "Technika", "Zápasů", "Gólů", "Karty", "Plat", "Stav"}));
    EXPECT_TRUE(orderedOnScreen);
    const std::vector<TPlayer> after = squad();
    // The sizes must agree before the loop below uses one index for both lists.
    ASSERT_EQ(after.size(), expected.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(encodeRecord(after[i]), encodeRecord(expected[i])) << "slot " << i + 1;
    QStringList cells;
    // The first row seen after the click must show the player now stored in slot 1, which ties the
    // screen to the files.
    for (const std::string& s : squadRow(after[0]))
        cells << qs(s);
    EXPECT_EQ(firstRow, cells);
    testing::expectEveryWindowAnswered();
}

// A full squad of 40 on a main screen of 800 × 600: the window stays inside
// the screen with room for its title bar, and the last players are reached
// by scrolling.
TEST(SquadScreen, AFullSquadScrollsInsideTheScreen) {
    QApplication::setQuitOnLastWindowClosed(false);
    testing::ProgramFixture fx;
    fx.newGame(0, 2, 7, 3);
    {
        // The club is filled up on disk before the main window loads the slot, so the game starts
        // with the full squad.
        const fs::path dir = fx.program.slotDir(0);
        const TGameState st = loadGameState(dir / "main.sav");
        TClub club = readClub(dir, st.league, st.clubIndex);
        const std::vector<TPlayer> squad =
            readSquad(dir, st.league, st.clubIndex, club.playerCount);
        // Slots count from 1, so the first free one is playerCount + 1. A club of 22 would get
        // copies of its first player in slots 23 to 40.
        for (int slot = club.playerCount + 1; slot <= kSquadSlots; ++slot)
            writePlayer(dir, st.league, st.clubIndex, slot, squad.at(0));
        // The count has to follow the added players, since readSquad is told by it how many to
        // read.
        club.playerCount = kSquadSlots;
        writeClub(dir, st.league, st.clubIndex, club);
    }
    TForm1 main(fx.program, testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    ASSERT_TRUE(main.loadChosenSlot());
    QRect window; // without the frame, which the offscreen platform does not draw
    int rows = 0;
    bool lastRowReached = false;
    testing::whenOpen<Tsquad>([&](Tsquad* v) {
        window = v->geometry();
        QTableWidget* grid = v->grid();
        rows = grid->rowCount();
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        // Item rectangles are in viewport coordinates and move with the scrolling, so this is
        // measured after the bar is at its end. Testing the bottom corner means a row cut off
        // below does not count.
        lastRowReached = grid->viewport()->rect().contains(
            grid->visualItemRect(grid->item(rows - 1, 0)).bottomLeft());
        QTest::mouseClick(v->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(main.menuEntry(1), Qt::LeftButton);
    EXPECT_EQ(rows, kSquadSlots);
    EXPECT_TRUE(main.geometry().contains(window));
    // The geometry has no frame, so the height of a title bar is added before comparing with the
    // main window's height.
    EXPECT_LE(window.height() + kTitleBarRoom, main.height()) << "room for a title bar";
    EXPECT_TRUE(lastRowReached);
}

// "Stav": an injured and a suspended player show the matches they miss, and
// a click on the heading brings them to the top, the one who misses more first.
TEST(SquadScreen, StateShowsWhoCannotPlayAndSortsThemFirst) {
    QApplication::setQuitOnLastWindowClosed(false);
    testing::ProgramFixture fx;
    fx.newGame(0, 2, 7, 3);
    const fs::path dir = fx.program.slotDir(0);
    const TGameState st = loadGameState(dir / "main.sav");
    const TClub club = readClub(dir, st.league, st.clubIndex);
    std::vector<TPlayer> squad = readSquad(dir, st.league, st.clubIndex, club.playerCount);
    squad.at(5).status = 207; // a European red card: two European matches
    squad.at(9).status = 4;   // injured for three matches
    // The vector counts from 0 and the slots from 1: index 5 is slot 6, and index 9 below is slot
    // 10.
    writePlayer(dir, st.league, st.clubIndex, 6, squad[5]);
    writePlayer(dir, st.league, st.clubIndex, 10, squad[9]);
    TForm1 main(fx.program, testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    ASSERT_TRUE(main.loadChosenSlot());
    const int state = static_cast<int>(SquadColumn::State);
    QStringList before, after;
    bool fits = false;
    testing::whenOpen<Tsquad>([&](Tsquad* v) {
        QTableWidget* grid = v->grid();
        // Only filled cells are collected, so the exact list expected later also proves that the
        // other players show no state. Slot 6 comes before slot 10, hence "stop (2)" first.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (!grid->item(r, state)->text().isEmpty())
                before << grid->item(r, state)->text();
        // The whole table is seen without a horizontal scroll bar.
        fits = !grid->horizontalScrollBar()->isVisible() && main.geometry().contains(v->geometry());
        QHeaderView* h = grid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(state) + 5, h->height() / 2));
        // Three rows are enough: the two absent players and the first one with an empty state.
        for (int r = 0; r < 3; ++r)
            after << grid->item(r, state)->text();
        QTest::mouseClick(v->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(main.menuEntry(1), Qt::LeftButton);
    EXPECT_EQ(before, QStringList({"stop (2)", "zraněn (3)"}));
    EXPECT_EQ(after, QStringList({"zraněn (3)", "stop (2)", ""}));
    EXPECT_TRUE(fits);
    const std::vector<TPlayer> sorted = readSquad(dir, st.league, st.clubIndex, club.playerCount);
    // The vector still has the order from before the click, so the injured player at index 9 is
    // expected in slot 1.
    EXPECT_EQ(encodeRecord(sorted[0]), encodeRecord(squad[9])) << "the order reached the slots";
    EXPECT_EQ(encodeRecord(sorted[1]), encodeRecord(squad[5]));
}

} // namespace
} // namespace dravelin::screens
