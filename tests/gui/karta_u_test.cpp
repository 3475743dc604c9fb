// The career card "Karta hráče" on a game after its first season: opened by
// keyboard from the squad view and from the scorers of "Statistiky", and by
// a click from the finder.
#include "records/cp1250.h"
#include "records/sidefiles.h"
#include "screens/Unit1.h"
#include "screens/common.h"
#include "screens/hledat_u.h"
#include "screens/karta_u.h"
#include "screens/lcd.h"
#include "screens/squad_u.h"
#include "screens/tab_u.h"
#include "support/gamefixture.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace dravelin::screens {
namespace {

using dravelin::testing::whenOpen;

// What a card showed: its heading, its rows' cells and what a screen reader
// is told of it.
struct CardSeen {
    QString heading, accessibleName, gridName, spokenHeading, closeName, note;
    std::vector<QStringList> rows;
    QSize size;
    // Stays false unless readCard ran, so a test whose card never appeared stops at its
    // ASSERT_TRUE instead of comparing empty strings.
    bool opened = false;
};

// Copies what the card shows into plain strings while it is open, so the tests can check it after
// the window has closed. Every grid cell must hold an item, because item(r, c) is dereferenced
// without a check.
void readCard(Tkartaform* card, CardSeen& seen) {
    seen.opened = true;
    seen.heading = card->heading()->text();
    seen.accessibleName = card->accessibleName();
    seen.gridName = card->grid()->accessibleName();
    // Column 4 stands for the headings here: its accessible text is read, not the text drawn in
    // the header.
    seen.spokenHeading =
        card->grid()->horizontalHeaderItem(4)->data(Qt::AccessibleTextRole).toString();
    seen.closeName = card->closeButton()->accessibleName();
    seen.note = card->note()->text();
    // The frame is counted too, so the later 800 by 600 limit applies to the window with its
    // borders.
    seen.size = card->frameGeometry().size();
    for (int r = 0; r < card->grid()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < card->grid()->columnCount(); ++c)
            cells << card->grid()->item(r, c)->text();
        seen.rows.push_back(cells);
    }
}

// Gives each test a main window on a game that has one finished season and a started second one,
// so a card has both a past and a running season to show.
class CareerCardScreen : public ::testing::Test {
protected:
    dravelin::testing::ProgramFixture fx;
    // Declared after fx and therefore destroyed before it, while the program the window was built
    // on still exists.
    std::unique_ptr<TForm1> main;

    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        fx.newGame(0, 1, 6, 8);
        {
            // The fixed seed keeps the played season repeatable. The enclosing block ends this
            // session before the main window loads the same slot.
            GameRandom rnd(12);
            HeadlessUi ui;
            ui.answerYes = true;
            ui.keepBoards = false;
            Session s(fx.program, rnd, ui);
            // At least 77 days are played from here, and more if needed: with leagueRound still at
            // 1 after day 77, the loop goes on until it reaches 2.
            s.loadSlot(0);
            // The first season, then the next one's first league round.
            for (int d = 0; d < 77 || s.game().state.leagueRound < 2; ++d)
                s.playDay();
        }
        main = std::make_unique<TForm1>(fx.program, dravelin::testing::kWindowSeed);
        main->resize(800, 600);
        main->show();
        main->prepareScreen();
        // A failure here skips the test body, which would otherwise work on a window without a
        // game.
        ASSERT_TRUE(main->loadChosenSlot());
    }
    void TearDown() override { dravelin::testing::expectEveryWindowAnswered(); }
};

TEST_F(CareerCardScreen, TheSquadViewOpensAPlayersCardByKeyboard) {
    QString name;
    CardSeen seen;
    // The steps are registered before the menu click that opens the window; the checks after that
    // click rely on them having run by then.
    whenOpen<Tsquad>([&](Tsquad* squad) {
        QTableWidget* grid = squad->grid();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Down);
        const int row = grid->currentRow();
        // Columns 1 and 2 joined by a space give the same form as the card's heading and as the
        // name built from the saved records below.
        name = grid->item(row, 1)->text() + " " + grid->item(row, 2)->text();
        whenOpen<Tkartaform>([&](Tkartaform* card) {
            readCard(card, seen);
            QTest::keyClick(card, Qt::Key_Escape);
        });
        // Tab stops at "Kariéra hráče"; Space presses it.
        squad->careerButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(squad->careerButton(), Qt::Key_Space);
        QTest::mouseClick(squad->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(main->menuEntry(1), Qt::LeftButton); // "Soupiska"

    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.heading, name);
    ASSERT_EQ(seen.rows.size(), 3u) << "the finished season, the running one, the totals";
    EXPECT_EQ(seen.rows[0][0], "2000/2001");
    EXPECT_EQ(seen.rows[1][0], "2001/2002 *");
    EXPECT_EQ(seen.rows[2][0], "Celkem");
    EXPECT_EQ(seen.rows[0][1], qs(cp1250ToUtf8(main->session().club().name.str())));
    // The finished season as the squad view keeps it for "minulá sezóna".
    const std::vector<TPlayer> last = readLastSeason(main->session().game().files());
    // The records keep names in cp1250, so they are converted before the comparison. The search
    // takes the first player with that full name.
    const auto p = std::find_if(last.begin(), last.end(), [&](const TPlayer& q) {
        return qs(cp1250ToUtf8(q.firstName.str() + " " + q.surname.str())) == name;
    });
    // Must stop the test when nobody matches, since p is dereferenced next.
    ASSERT_NE(p, last.end()) << name.toStdString();
    // mid(4, 6) takes cells 4 to 9: matches and goals for the league, the cup and Europe, in that
    // order.
    EXPECT_EQ(seen.rows[0].mid(4, 6),
              QStringList({QString::number(p->leagueMatches), QString::number(p->leagueGoals),
                           QString::number(p->cupMatches), QString::number(p->cupGoals),
                           QString::number(p->euroMatches), QString::number(p->euroGoals)}));
    // The totals row must add up: 30 matches in the finished season and 1 in the running one would
    // show as "31".
    EXPECT_EQ(seen.rows[2][4], QString::number(seen.rows[0][4].toInt() + seen.rows[1][4].toInt()));
    EXPECT_EQ(seen.accessibleName, "Karta hráče: " + name);
    EXPECT_EQ(seen.gridName, "Kariéra hráče " + name);
    EXPECT_EQ(seen.spokenHeading, "Ligové zápasy");
    EXPECT_EQ(seen.closeName, "Zavřít kartu hráče");
    EXPECT_TRUE(seen.note.contains("probíhající sezóna"));
    EXPECT_LE(seen.size.width(), 800);
    EXPECT_LE(seen.size.height(), 600);
}

TEST_F(CareerCardScreen, AScorerOfStatistikyOpensHisCardWithEnter) {
    bool hiddenOnTables = false, shownOnScorers = false;
    QString scorer, goals;
    CardSeen seen;
    whenOpen<Ttabform>([&](Ttabform* t) {
        hiddenOnTables = t->careerButton()->isHidden();
        // Five Ctrl+Tab presses lead from tab 0 to tab 5; the currentIndex check below confirms
        // the arrival.
        for (int i = 0; i < 5; ++i) // to "Střelci"
            QTest::keyClick(t->tabs(), Qt::Key_Tab, Qt::ControlModifier);
        shownOnScorers = t->tabs()->currentIndex() == 5 && !t->careerButton()->isHidden();
        QTableWidget* grid = t->grid(5);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        scorer = grid->item(grid->currentRow(), 1)->text();
        // Goals are in column 4 of the scorers' table but in column 5 of the card, where column 4
        // holds the matches.
        goals = grid->item(grid->currentRow(), 4)->text();
        whenOpen<Tkartaform>([&](Tkartaform* card) {
            readCard(card, seen);
            QTest::keyClick(card->grid(), Qt::Key_Return); // the default "OK"
        });
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::mouseClick(t->findChild<QPushButton*>("ok"), Qt::LeftButton);
    });
    QTest::mouseClick(main->menuEntry(4), Qt::LeftButton); // "Statistiky"
    main->popup()->setCurrentRow(0);                       // "1.liga"
    QTest::keyClick(main->popup(), Qt::Key_Return);

    EXPECT_TRUE(hiddenOnTables);
    EXPECT_TRUE(shownOnScorers);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.heading, scorer);
    // Guards the unsigned size() - 2 below, which would wrap around with fewer than two rows. That
    // index is the row before the totals: 1 of three rows, or 0 of two.
    ASSERT_GE(seen.rows.size(), 2u);
    EXPECT_EQ(seen.rows[seen.rows.size() - 2][0], "2001/2002 *");
    EXPECT_EQ(seen.rows[seen.rows.size() - 2][5], goals) << "his league goals this season";
    // The window keeps no card for the tables of a season end.
    EXPECT_TRUE(main->tables()->careerButton()->isHidden());
}

TEST_F(CareerCardScreen, TheFinderShowsItsCareerButton) {
    QString chosen;
    CardSeen seen;
    bool visible = false;
    whenOpen<Thledatform>([&](Thledatform* w) {
        auto* career = w->findChild<QPushButton*>("careerButton");
        visible = career->isVisible();
        QTableView* table = w->table();
        const QModelIndex cell = table->model()->index(0, 3);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        // playerAt turns a table row into an index in the finder's own list, so the row number
        // must not be used on players() directly.
        const FoundPlayer& p =
            w->finder().players()[static_cast<std::size_t>(w->model()->playerAt(0))];
        chosen = qs(cp1250ToUtf8(p.player.firstName.str() + " " + p.player.surname.str()));
        whenOpen<Tkartaform>([&](Tkartaform* card) {
            readCard(card, seen);
            QTest::mouseClick(card->closeButton(), Qt::LeftButton);
        });
        QTest::mouseClick(career, Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    });
    QTest::mouseClick(main->menuEntry(2), Qt::LeftButton); // "Obchod"
    QListWidget* popup = main->popup();
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                      popup->visualItemRect(popup->item(2)).center()); // "Hledat hráče"

    EXPECT_TRUE(visible);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.heading, chosen);
    EXPECT_FALSE(seen.rows.empty());
}

} // namespace
} // namespace dravelin::screens
