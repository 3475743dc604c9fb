// The line-up editor window, opened by the game before the manager's match
// and confirmed with its own widgets: what it shows when "OK" is clicked is
// what the club's files hold afterwards.
#include "match/lineup_editor.h"
#include "records/gamefiles.h"
#include "screens/trener_u.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace dravelin::screens {
namespace {

using testing::click;
using testing::whenModal;

class LineupEditorWindow : public testing::MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        fx.newGame(0, 1, 4, 11); // SK Sezany, 3-5-2
        ASSERT_TRUE(main->loadChosenSlot());
        // The automatic line-up, as the match makes it before the editor opens.
        std::vector<TPlayer> s = squad();
        sortAndSelect(s, clubFormation(game().managerClub()), kDomestic);
        writeSquad(game().files(), game().state.league, game().state.clubIndex, s);
    }
    Game& game() { return main->session().game(); }
    std::vector<TPlayer> squad() {
        const TClub c = game().managerClub();
        return readSquad(game().files(), game().state.league, game().state.clubIndex,
                         c.playerCount);
    }
    // The surnames the shown boxes hold, line by line in box order.
    static QStringList shown(Ttrenform* w) {
        QStringList names;
        for (int b = 0; b < LineupEditor::kBoxes; ++b) {
            QComboBox* box = w->box(b);
            if (box->isVisibleTo(w) && box->currentIndex() >= 0)
                names << box->currentText().section(',', 0, 0);
        }
        names.sort();
        return names;
    }
    // "OK" on a line-up that must be accepted; a refusal fails the test and
    // still lets the editor go.
    static void refuseless(QWidget* w, const std::function<void()>& ok = {}) {
        const testing::MustNotOpen refusal(
            "infoform", [](QWidget* box) { click(box->findChild<QPushButton*>("yes")); });
        if (ok)
            ok();
        else
            click(w->findChild<QPushButton*>("ok"));
        if (w->isVisible())
            static_cast<QDialog*>(w)->done(QDialog::Accepted);
    }
    QStringList stored() {
        QStringList names;
        for (const TPlayer& p : squad())
            if (p.selected)
                names << QString::fromStdString(cp1250ToUtf8(p.surname.str()));
        names.sort();
        return names;
    }
};

TEST_F(LineupEditorWindow, OkStoresTheAutomaticLineupUnchanged) {
    const TClub club = game().managerClub();
    const QStringList automatic = stored();
    ASSERT_EQ(automatic.size(), 11);
    QStringList onScreen;
    whenModal("trenform", [&](QWidget* w) {
        onScreen = shown(static_cast<Ttrenform*>(w));
        refuseless(w);
    });
    editManagerLineup(game(), kDomestic);
    EXPECT_EQ(onScreen, automatic);
    EXPECT_EQ(stored(), automatic);
    EXPECT_EQ(game().managerClub().formation.str(), club.formation.str());
}

TEST_F(LineupEditorWindow, OkStoresTheChangedFormationAndLineupAsShown) {
    QStringList onScreen;
    QString formation;
    whenModal("trenform", [&](QWidget* w) {
        auto* t = static_cast<Ttrenform*>(w);
        // The formation list: the player picks another one with the keyboard.
        QComboBox* list = t->formationList();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home); // "5-4-1"
        formation = list->currentText();
        // The club played 3-5-2: D4 and D5 are new and empty. The player
        // picks the k-th player of the line's list in the line's k-th box.
        for (int b = 0; b < LineupEditor::kBoxes; ++b) {
            QComboBox* box = t->box(b);
            if (!box->isVisibleTo(t))
                continue;
            const Line line = LineupEditor::lineOfBox(b);
            int k = 0;
            for (int o = 0; o < b; ++o)
                k += LineupEditor::lineOfBox(o) == line && t->box(o)->isVisibleTo(t);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Home);
            for (int i = 0; i < k; ++i)
                QTest::keyClick(box, Qt::Key_Down);
            EXPECT_EQ(box->currentIndex(), k) << "box " << b;
        }
        onScreen = shown(t);
        refuseless(w);
    });
    editManagerLineup(game(), kDomestic);
    EXPECT_EQ(formation, "5-4-1");
    EXPECT_EQ(onScreen.size(), 11);
    EXPECT_EQ(stored(), onScreen);
    EXPECT_EQ(game().managerClub().formation.str(), "5-4-1");
}

TEST_F(LineupEditorWindow, AnIncompleteLineupIsRefusedAndTheCloseButtonActsAsOk) {
    testing::BoxSeen refusal;
    QStringList onScreen;
    whenModal("trenform", [&](QWidget* w) {
        auto* t = static_cast<Ttrenform*>(w);
        QTest::keyClick(t->formationList(), Qt::Key_Home); // 5-4-1: D4, D5 empty
        testing::answerBox("yes", &refusal);
        w->close(); // refused like "OK": the message, and the editor stays
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(t->formationList(), Qt::Key_End); // 3-4-3
        QTest::keyClick(t->formationList(), Qt::Key_Up);  // back to 3-5-2
        testing::press(w, Qt::Key_Escape);                // does nothing
        EXPECT_TRUE(w->isVisible());
        onScreen = shown(t);
        refuseless(w, [w] { w->close(); });
    });
    editManagerLineup(game(), kDomestic);
    EXPECT_EQ(refusal.text, "Sestava není kompletní!");
    EXPECT_EQ(stored(), onScreen);
    EXPECT_EQ(onScreen.size(), 11);
    EXPECT_EQ(game().managerClub().formation.str(), "3-5-2");
}

} // namespace
} // namespace dravelin::screens
