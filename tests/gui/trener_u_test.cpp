// The line-up editor window, opened by the game before the manager's match
// and confirmed with its own widgets: what it shows when "OK" is clicked is
// what the club's files hold afterwards.
#include "match/lineup_editor.h"
#include "records/gamefiles.h"
#include "screens/trener_u.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QSet>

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
        writeSquad(game().dir(), game().state.league, game().state.clubIndex, s);
    }
    Game& game() { return main->session().game(); }
    std::vector<TPlayer> squad() {
        const TClub c = game().managerClub();
        return readSquad(game().dir(), game().state.league, game().state.clubIndex, c.playerCount);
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

TEST_F(LineupEditorWindow, AFormationChangeLeavesAWholeLineupThatOkStores) {
    QStringList onScreen;
    QString formation;
    whenModal("trenform", [&](QWidget* w) {
        auto* t = static_cast<Ttrenform*>(w);
        // The club played 3-5-2; the player picks "5-4-1" with the keyboard.
        QComboBox* list = t->formationList();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        formation = list->currentText();
        // D4 and D5 are new: each holds a defender, none of them twice.
        QStringList defence;
        for (int b = LineupEditor::kFirstDefenceBox; b < LineupEditor::kFirstMidfieldBox; ++b) {
            EXPECT_TRUE(t->box(b)->isVisibleTo(t)) << "box " << b;
            EXPECT_GE(t->box(b)->currentIndex(), 0) << "box " << b;
            defence << t->box(b)->currentText();
        }
        defence.removeDuplicates();
        EXPECT_EQ(defence.size(), 5);
        onScreen = shown(t);
        refuseless(w);
    });
    editManagerLineup(game(), kDomestic);
    EXPECT_EQ(formation, "5-4-1");
    EXPECT_EQ(onScreen.size(), 11);
    EXPECT_EQ(QStringList(QSet<QString>(onScreen.begin(), onScreen.end()).values()).size(), 11);
    EXPECT_EQ(stored(), onScreen);
    EXPECT_EQ(game().managerClub().formation.str(), "5-4-1");
}

// Picks an entry in a box's open list with the keys, as the player does.
void pick(QComboBox* box, int entry) {
    box->setFocus();
    box->showPopup();
    QAbstractItemView* view = box->view();
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
}

TEST_F(LineupEditorWindow, APlayerPickedFromAnotherBoxSwapsPlacesAndTheCloseButtonActsAsOk) {
    QString first, second;
    QStringList onScreen;
    whenModal("trenform", [&](QWidget* w) {
        auto* t = static_cast<Ttrenform*>(w);
        QComboBox* d1 = t->box(LineupEditor::kFirstDefenceBox);
        QComboBox* d2 = t->box(LineupEditor::kFirstDefenceBox + 1);
        first = d1->currentText();
        second = d2->currentText();
        ASSERT_NE(first, second);
        pick(d1, d2->currentIndex()); // D2's player into D1
        EXPECT_EQ(d1->currentText(), second);
        EXPECT_EQ(d2->currentText(), first) << "D1's player went to D2";
        onScreen = shown(t);
        refuseless(w, [w] { w->close(); });
    });
    editManagerLineup(game(), kDomestic);
    EXPECT_EQ(onScreen.size(), 11);
    EXPECT_EQ(stored(), onScreen);
    EXPECT_TRUE(onScreen.contains(first.section(',', 0, 0)));
    EXPECT_TRUE(onScreen.contains(second.section(',', 0, 0)));
}

TEST_F(LineupEditorWindow, EscapeKeepsTheLineupTheEditorOpenedWith) {
    const QStringList automatic = stored();
    bool closed = false;
    whenModal("trenform", [&](QWidget* w) {
        auto* t = static_cast<Ttrenform*>(w);
        QTest::keyClick(t->formationList(), Qt::Key_Home); // 5-4-1
        pick(t->box(LineupEditor::kFirstDefenceBox),
             t->box(LineupEditor::kFirstDefenceBox + 4)->currentIndex());
        const testing::MustNotOpen noMessage("infoform");
        testing::press(w, Qt::Key_Escape);
        closed = !w->isVisible();
        if (w->isVisible())
            static_cast<QDialog*>(w)->done(QDialog::Accepted);
    });
    editManagerLineup(game(), kDomestic);
    EXPECT_TRUE(closed) << "Escape closes the editor";
    EXPECT_EQ(stored(), automatic);
    EXPECT_EQ(game().managerClub().formation.str(), "3-5-2");
}

} // namespace
} // namespace dravelin::screens
