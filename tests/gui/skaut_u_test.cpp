// The scout status screen "Skaut", opened from the main screen's menu entry:
// its texts, the cancel button remembered until closing, and closing.
#include "screens/Unit1.h"
#include "screens/common.h"
#include "screens/lcd.h"
#include "screens/skaut_u.h"
#include "support/gamefixture.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

namespace dravelin::screens {
namespace {

using dravelin::testing::whenOpen;

// Each test gets a new game in slot 0, loaded into a visible main window. It sets the scout fields
// in the live game state, opens the screen through the menu, and checks those fields again once
// the screen has closed.
class ScoutScreenTest : public ::testing::Test {
protected:
    dravelin::testing::ProgramFixture fx;
    std::unique_ptr<TForm1> main;

    // A failed load ends the set-up with a fatal failure, so the test body does not run on a
    // window without a game.
    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        fx.newGame(0, 1, 2, 4);
        main = std::make_unique<TForm1>(fx.program, dravelin::testing::kWindowSeed);
        main->resize(800, 600);
        main->show();
        main->prepareScreen();
        ASSERT_TRUE(main->loadChosenSlot());
    }
    void TearDown() override { dravelin::testing::expectEveryWindowAnswered(); }
    // A reference into the running session, so a test's writes are what the screen finds, and
    // later reads see what the screen left behind.
    TGameState& state() { return main->session().game().state; }
    // Opens "Skaut" with the mouse; `steps` act on the screen.
    void openScout(std::function<void(Tskautform*)> steps) {
        // The steps must be registered before the click that opens the screen. They also have to
        // close it, since the tests read the captured results as soon as this helper returns.
        whenOpen<Tskautform>(steps);
        QTest::mouseClick(main->menuEntry(3), Qt::LeftButton);
    }
};

TEST_F(ScoutScreenTest, CancelIsRememberedUntilTheScreenCloses) {
    state().scoutClub = 4007;
    state().scoutPlayer = dravelin::testing::makePlayer(Line::Midfielder, 50, 60, "Šťastný");
    state().scoutPlayer.firstName.set(cp("Jiří"));
    state().scoutPlayer.age = 27;
    QString shown, afterCancel;
    int codeWhileOpen = -1;
    openScout([&](Tskautform* s) {
        shown = s->text()->text();
        EXPECT_TRUE(s->cancelButton()->isEnabled());
        QTest::mouseClick(s->cancelButton(), Qt::LeftButton);
        afterCancel = s->text()->text();
        EXPECT_FALSE(s->cancelButton()->isEnabled()) << "nothing left to cancel";
        // Read between cancelling and closing: the text and the button have already changed, but
        // the code must still be 4007. It becomes 0 after the close button.
        codeWhileOpen = state().scoutClub;
        QTest::mouseClick(s->closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(shown, "Právě zjišťuji údaje o hráči: Jiří Šťastný(27).");
    EXPECT_EQ(afterCancel, "Nemám zadanou žádnou práci.");
    EXPECT_EQ(codeWhileOpen, 4007);
    EXPECT_EQ(state().scoutClub, 0);
    EXPECT_FALSE(main->scout()->isVisible());
}

TEST_F(ScoutScreenTest, ClosingWithoutCancellingKeepsTheTask) {
    state().scoutClub = 1003;
    state().scoutPlayer = dravelin::testing::makePlayer(Line::Forward, 50, 60, "Novák");
    openScout([&](Tskautform* s) { QTest::mouseClick(s->closeButton(), Qt::LeftButton); });
    EXPECT_EQ(state().scoutClub, 1003);
    // Escape closes as the button does and keeps it too.
    openScout([&](Tskautform* s) { QTest::keyClick(s, Qt::Key_Escape); });
    EXPECT_EQ(state().scoutClub, 1003);
}

TEST_F(ScoutScreenTest, NoTask) {
    ASSERT_EQ(state().scoutClub, 0);
    // Comparing the whole encoded record catches a change in any field of the state, not just in
    // the scout's.
    const auto before = encodeRecord(state());
    QString shown;
    bool cancelOn = true;
    openScout([&](Tskautform* s) {
        shown = s->text()->text();
        cancelOn = s->cancelButton()->isEnabled();
        QTest::mouseClick(s->cancelButton(), Qt::LeftButton); // a click does nothing
        QTest::mouseClick(s->closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(shown, "Nemám zadanou žádnou práci.");
    EXPECT_FALSE(cancelOn) << "no task, nothing to cancel";
    EXPECT_EQ(encodeRecord(state()), before);
}

} // namespace
} // namespace dravelin::screens
