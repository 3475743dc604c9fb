// "Hledat hráče" driven through its own widgets from the main screen's menu:
// filters applied as the player types, a sort by a heading, a player put on
// the shortlist, two players compared, the transfer window opened on a
// found player's club with him marked, the scout sent after him, and the
// shortlist "Sledovaní hráči"; and the finder opened from the transfer window.
#include "screens/Unit1.h"
#include "screens/common.h"
#include "screens/hledat_u.h"
#include "screens/lcd.h"
#include "screens/trade_u.h"
#include "support/gamefixture.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>

namespace dravelin::screens {
namespace {

using dravelin::testing::answerBox;
using dravelin::testing::BoxSeen;
using dravelin::testing::click;
using dravelin::testing::whenModal;
using dravelin::testing::whenOpen;

void clickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// A click on a row of the table, with Ctrl to add it to the marked ones.
void clickRow(QTableView* table, int row, Qt::KeyboardModifiers keys = {}) {
    const QModelIndex cell = table->model()->index(row, 3);
    table->scrollTo(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, keys, table->visualRect(cell).center());
}

QPushButton* button(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(name);
}

class FinderScreenTest : public ::testing::Test {
protected:
    dravelin::testing::ProgramFixture fx;
    std::unique_ptr<TForm1> main;
    fs::path dir;

    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        fx.newGame(0, 1, 5, 11);
        dir = fx.program.slotDir(0);
        main = std::make_unique<TForm1>(fx.program, dravelin::testing::kWindowSeed);
        main->resize(800, 600);
        main->show();
        main->prepareScreen();
        ASSERT_TRUE(main->loadChosenSlot());
    }
    void TearDown() override { dravelin::testing::expectEveryWindowAnswered(); }
    // "Obchod" > row `row` with the mouse; `steps` act on the window.
    void openFromMenu(int row, std::function<void(Thledatform*)> steps) {
        whenOpen<Thledatform>(steps);
        QTest::mouseClick(main->menuEntry(2), Qt::LeftButton);
        QListWidget* popup = main->popup();
        ASSERT_TRUE(popup->isVisible());
        ASSERT_EQ(popup->count(), 4);
        EXPECT_EQ(popup->item(2)->text(), "Hledat hráče");
        EXPECT_EQ(popup->item(3)->text(), "Sledovaní hráči");
        clickRow(popup, row);
    }
};

TEST_F(FinderScreenTest, TypeSortFollowCompareAndOpenTheTransferWindow) {
    int everybody = 0, byName = 0, inLeague = 0;
    std::vector<std::int64_t> prices;
    FoundPlayer chosen;
    QString markedClub, markedPlayer;
    BoxSeen scoutNotice;
    bool compared = false;
    openFromMenu(2, [&](Thledatform* w) {
        EXPECT_EQ(w->windowTitle(), "Hledat hráče");
        everybody = w->model()->rows();
        // Typed into the name filter: the table follows every key.
        auto* name = w->findChild<QLineEdit*>("nameFilter");
        click(name);
        dravelin::testing::type(name, "nov");
        byName = w->model()->rows();
        // "Cizina 2" by the keyboard in the league box.
        auto* league = w->findChild<QComboBox*>("leagueFilter");
        name->clear();
        league->setFocus();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(league, Qt::Key_Down);
        inLeague = w->model()->rows();
        // A click on "Cena", and once more: the dearest first.
        QHeaderView* header = w->table()->horizontalHeader();
        const int priceColumn = static_cast<int>(FinderColumn::Price);
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(priceColumn) + 5, header->height() / 2));
        for (int r = 0; r < 5; ++r)
            prices.push_back(
                w->finder().players()[static_cast<std::size_t>(w->model()->playerAt(r))].price);
        // Two players marked: compared side by side, then followed.
        clickRow(w->table(), 0);
        clickRow(w->table(), 1, Qt::ControlModifier);
        whenModal("porovnaniform", [&](QWidget* side) {
            compared = side->findChild<QTableWidget*>("grid")->rowCount() > 10;
            click(button(side, "okButton"));
        });
        click(button(w, "compareButton"));
        click(button(w, "followButton"));
        // One player: the scout, then the transfer window with him marked.
        clickRow(w->table(), 2);
        chosen = w->finder().players()[static_cast<std::size_t>(w->model()->playerAt(2))];
        answerBox("yes", &scoutNotice);
        click(button(w, "scoutButton"));
        whenOpen<Ttradeform>([&](Ttradeform* t) {
            markedClub = t->clubBox()->currentText();
            markedPlayer = t->theirList()->currentItem()->text();
            click(t->button("okButton"));
        });
        click(button(w, "tradeButton"));
        click(button(w, "closeButton"));
    });
    std::size_t world = 0;
    for (int n = 1; n <= kLeagues; ++n)
        for (const TClub& c : readAllRecords<TClub>(clubFile(dir, n)))
            world += c.playerCount;
    EXPECT_EQ(everybody, static_cast<int>(world));
    EXPECT_GT(byName, 0);
    EXPECT_LT(byName, everybody);
    int leagueFive = 0;
    for (const TClub& c : readAllRecords<TClub>(clubFile(dir, 5)))
        leagueFive += c.playerCount;
    EXPECT_EQ(inLeague, leagueFive) << "Cizina 2";
    EXPECT_TRUE(std::is_sorted(prices.rbegin(), prices.rend())) << "the dearest first";
    EXPECT_TRUE(compared);
    EXPECT_EQ(scoutNotice.title, "Úkol pro skauta");
    EXPECT_EQ(main->session().game().state.scoutClub, chosen.league * 1000 + chosen.club);
    EXPECT_EQ(loadGameState(dir / "main.sav").scoutClub, chosen.league * 1000 + chosen.club)
        << "kept in the saved game";
    EXPECT_EQ(markedClub, qs(chosen.clubName));
    EXPECT_EQ(markedPlayer, qs(TradeWindow::entryOf(chosen.player)));

    // The two followed players in "Sledovaní hráči"; one taken off.
    int followed = 0, left = 0;
    openFromMenu(3, [&](Thledatform* w) {
        EXPECT_EQ(w->windowTitle(), "Sledovaní hráči");
        EXPECT_FALSE(w->findChild<QLineEdit*>("nameFilter")->isVisible());
        followed = w->model()->rows();
        clickRow(w->table(), 0);
        click(button(w, "unfollowButton"));
        left = w->model()->rows();
        click(button(w, "closeButton"));
    });
    EXPECT_EQ(followed, 2);
    EXPECT_EQ(left, 1);
    Store files(dir);
    EXPECT_EQ(readShortlist(files).size(), 1u);
}

TEST_F(FinderScreenTest, TheTransferWindowMarksAPlayerFoundFromIt) {
    QString markedClub, markedPlayer, leagueShown;
    FoundPlayer chosen;
    whenOpen<Ttradeform>([&](Ttradeform* t) {
        whenOpen<Thledatform>([&](Thledatform* w) {
            auto* name = w->findChild<QLineEdit*>("nameFilter");
            click(name);
            dravelin::testing::type(name, "a");
            auto* league = w->findChild<QComboBox*>("leagueFilter");
            league->setCurrentIndex(6); // "Cizina 3"
            ASSERT_GT(w->model()->rows(), 3);
            clickRow(w->table(), 3);
            chosen = w->finder().players()[static_cast<std::size_t>(w->model()->playerAt(3))];
            click(button(w, "tradeButton"));
        });
        click(t->button("findButton"));
        leagueShown = t->leagueBox()->currentText();
        markedClub = t->clubBox()->currentText();
        markedPlayer = t->theirList()->currentItem()->text();
        click(t->button("okButton"));
    });
    QTest::mouseClick(main->menuEntry(2), Qt::LeftButton);
    clickRow(main->popup(), 1);
    EXPECT_EQ(chosen.league, 6);
    EXPECT_EQ(leagueShown, "Cizina 3");
    EXPECT_EQ(markedClub, qs(chosen.clubName));
    EXPECT_EQ(markedPlayer, qs(TradeWindow::entryOf(chosen.player)));
}

} // namespace
} // namespace dravelin::screens
