// The transfer window "Obchod" driven through its own widgets from the main
// screen's menu: a purchase, a player put on the market, the scout's task,
// "OK" with the main screen refreshed, Escape that closes as "OK" does, and
// buttons that act on nobody when no player is marked.
#include "core/money.h"
#include "screens/Unit1.h"
#include "screens/common.h"
#include "screens/lcd.h"
#include "screens/trade_u.h"
#include "support/gamefixture.h"
#include "support/guitest.h"
#include "transfers/value.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

namespace dravelin::screens {
namespace {

using dravelin::testing::answerBox;
using dravelin::testing::BoxSeen;
using dravelin::testing::whenOpen;

void clickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

class TradeScreenTest : public ::testing::Test {
protected:
    dravelin::testing::ProgramFixture fx;
    std::unique_ptr<TForm1> main;
    fs::path dir;
    int own = 0;    // the manager's club record in league 1
    int seller = 0; // the first club of the list

    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        fx.newGame(0, 1, 5, 11);
        dir = fx.program.slotDir(0);
        own = loadGameState(dir / "main.sav").clubIndex;
        seller = own == 1 ? 2 : 1;
        // The first club in the list plays 5-4-1 and its first three players
        // are forwards: its first player may be sold.
        TClub c = readClub(dir, 1, seller);
        c.formation.set("5-4-1");
        writeClub(dir, 1, seller, c);
        for (int i = 1; i <= 3; ++i) {
            TPlayer p = readSquad(dir, 1, seller, 3)[static_cast<std::size_t>(i - 1)];
            p.position.set(cp("útočník"));
            writePlayer(dir, 1, seller, i, p);
        }
        main = std::make_unique<TForm1>(fx.program, dravelin::testing::kWindowSeed);
        main->resize(800, 600);
        main->show();
        main->prepareScreen();
        ASSERT_TRUE(main->loadChosenSlot());
    }
    void TearDown() override { dravelin::testing::expectEveryWindowAnswered(); }
    // Opens "Obchod" > "Nákup hráčů" with the mouse; `steps` act on the window.
    void openTrade(std::function<void(Ttradeform*)> steps) {
        whenOpen<Ttradeform>(steps);
        QTest::mouseClick(main->menuEntry(2), Qt::LeftButton);
        QListWidget* popup = main->popup();
        ASSERT_TRUE(popup->isVisible());
        clickRow(popup, 1);
    }
};

TEST_F(TradeScreenTest, BuySellAndScoutThenOk) {
    const TClub before = readClub(dir, 1, own);
    const TPlayer target = readSquad(dir, 1, seller, 1)[0];
    const std::int64_t price =
        baseValue(target) * 1200 * TradeWindow::kurs(readClub(dir, 1, seller).country.str());
    BoxSeen buyQuestion, sellQuestion, sellNotice, scoutNotice;
    QStringList leagues;
    int clubsListed = 0, ownAfterBuy = 0, theirAfterBuy = 0, theirBefore = 0;
    int clubsInForeignLeague = 0;
    QString lastOwn, windowTitle;
    openTrade([&](Ttradeform* w) {
        windowTitle = w->windowTitle();
        for (int i = 0; i < w->leagueBox()->count(); ++i)
            leagues << w->leagueBox()->itemText(i);
        clubsListed = w->clubBox()->count();
        // Another league through the keyboard, and back.
        w->leagueBox()->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(w->leagueBox(), Qt::Key_Down);
        clubsInForeignLeague = w->clubBox()->count();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(w->leagueBox(), Qt::Key_Up);
        theirBefore = w->theirList()->count();
        // "<< KOUPIT" on the first player of the first club: yes.
        answerBox("yes", &buyQuestion);
        QTest::mouseClick(w->button("buyButton"), Qt::LeftButton);
        ownAfterBuy = w->ownList()->count();
        theirAfterBuy = w->theirList()->count();
        lastOwn = w->ownList()->item(ownAfterBuy - 1)->text();
        // "PRODAT >>" on the third own player: yes, then the notice.
        clickRow(w->ownList(), 2);
        answerBox("yes", &sellQuestion, 0, [&] { answerBox("yes", &sellNotice); });
        QTest::mouseClick(w->button("sellButton"), Qt::LeftButton);
        // "INFORMACE" on the first player of the first club.
        answerBox("yes", &scoutNotice);
        QTest::mouseClick(w->button("infoButton"), Qt::LeftButton);
        QTest::mouseClick(w->button("okButton"), Qt::LeftButton);
    });
    EXPECT_EQ(windowTitle, "Obchod");
    EXPECT_EQ(leagues, QStringList({"1. liga", "2. liga", "nižší soutěže", "Cizina 1", "Cizina 2",
                                    "Cizina 3"}));
    EXPECT_EQ(clubsListed, 15);
    EXPECT_EQ(clubsInForeignLeague, clubCount(dir, 4));
    EXPECT_EQ(buyQuestion.title, "Koupě hráče");
    EXPECT_EQ(buyQuestion.text, keepTogether(qs("Tohoto hráče jsme ochotni prodat za " +
                                                zobraz(price) + " Kč. Souhlasíš?")));
    EXPECT_EQ(ownAfterBuy, before.playerCount + 1);
    EXPECT_EQ(theirAfterBuy, theirBefore - 1);
    EXPECT_EQ(lastOwn, qs(TradeWindow::entryOf(target)));
    EXPECT_EQ(sellQuestion.title, "Prodej hráče");
    EXPECT_EQ(sellNotice.text, "Hráč byl umístěn na trh!");
    EXPECT_EQ(scoutNotice.title, "Úkol pro skauta");
    // After "OK": the game state read back, the money shown, the squad sorted.
    EXPECT_FALSE(main->trade()->isVisible());
    const Game& g = main->session().game();
    EXPECT_EQ(g.state.saleListCount, 1);
    EXPECT_EQ(g.state.scoutClub, 1000 + seller);
    EXPECT_EQ(loadGameState(dir / "main.sav").saleListCount, 1);
    const TClub after = readClub(dir, 1, own);
    EXPECT_EQ(after.money, before.money - price);
    EXPECT_EQ(main->findChild<QLabel*>("money")->text(), qs(zobrazKc(after.money)));
    const auto squad = readSquad(dir, 1, own, after.playerCount);
    int selected = 0;
    for (std::size_t i = 0; i < squad.size(); ++i) {
        selected += squad[i].selected;
        if (i > 0) {
            EXPECT_GE(squad[i - 1].fitness + squad[i - 1].technique,
                      squad[i].fitness + squad[i].technique);
        }
    }
    EXPECT_EQ(selected, 11);
}

TEST_F(TradeScreenTest, ANoInTheQuestionBoxBuysNothing) {
    const auto clubs = dravelin::testing::bytesOf(clubFile(dir, 1));
    BoxSeen question;
    int ownAfter = -1;
    openTrade([&](Ttradeform* w) {
        answerBox("no", &question);
        QTest::mouseClick(w->button("buyButton"), Qt::LeftButton);
        ownAfter = w->ownList()->count();
        QTest::mouseClick(w->button("okButton"), Qt::LeftButton);
    });
    EXPECT_EQ(question.title, "Koupě hráče");
    EXPECT_EQ(ownAfter, readClub(dir, 1, own).playerCount);
    EXPECT_EQ(dravelin::testing::bytesOf(clubFile(dir, 1)), clubs);
}

// A list whose mark the player took away (Ctrl with a click on the marked
// row) gives no player to the buttons: nothing is asked and nothing changes,
// though the row keeps the keyboard's place.
TEST_F(TradeScreenTest, AButtonWithNoPlayerMarkedDoesNothing) {
    const struct {
        const char* button;
        bool ownUnmarked; // else the other club's list
    } cases[] = {{"sellButton", true},
                 {"buyButton", false},
                 {"infoButton", false},
                 {"swapButton", true},
                 {"swapButton", false}};
    // "OK" alone: what the window writes when the player does nothing.
    openTrade([&](Ttradeform* w) { QTest::mouseClick(w->button("okButton"), Qt::LeftButton); });
    const auto untouched = dravelin::testing::snapshot(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.ownUnmarked ? ", own list" : ", their list"));
        dravelin::testing::MustNotOpen noQuestion("infoform");
        bool unmarked = false;
        int current = -1;
        openTrade([&](Ttradeform* w) {
            QListWidget* list = c.ownUnmarked ? w->ownList() : w->theirList();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              list->visualItemRect(list->item(0)).center());
            unmarked = list->selectedItems().isEmpty();
            current = list->currentRow();
            QTest::mouseClick(w->button(c.button), Qt::LeftButton);
            QTest::mouseClick(w->button("okButton"), Qt::LeftButton);
        });
        EXPECT_TRUE(unmarked);
        EXPECT_EQ(current, 0) << "the row keeps the keyboard's place";
        EXPECT_EQ(noQuestion.opened, 0);
        const auto after = dravelin::testing::snapshot(dir);
        ASSERT_EQ(after.size(), untouched.size());
        for (const auto& [name, bytes] : untouched)
            EXPECT_TRUE(after.at(name) == bytes) << name << " changed";
    }
}

TEST_F(TradeScreenTest, EscapeClosesAsOkAndKeepsWhatWasDone) {
    BoxSeen sellQuestion, sellNotice;
    bool closed = false;
    openTrade([&](Ttradeform* w) {
        answerBox("yes", &sellQuestion, 0, [&] { answerBox("yes", &sellNotice); });
        QTest::mouseClick(w->button("sellButton"), Qt::LeftButton);
        const dravelin::testing::MustNotOpen noQuestion("infoform");
        QTest::keyClick(w, Qt::Key_Escape);
        closed = !w->isVisible();
        if (!closed)
            QTest::mouseClick(w->button("okButton"), Qt::LeftButton);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(sellNotice.text, "Hráč byl umístěn na trh!");
    // The window's game state reached the game as with "OK".
    EXPECT_EQ(main->session().game().state.saleListCount, 1);
    EXPECT_EQ(loadGameState(dir / "main.sav").saleListCount, 1);
}

} // namespace
} // namespace dravelin::screens
