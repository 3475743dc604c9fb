// Day 76 on the main screen: the final statistics windows and the messages of
// the season end, answered with their own buttons, and the dismissal that
// closes the main window without the closing question.
#include "day/season_end.h"
#include "screens/Unit1.h"
#include "screens/common.h"
#include "screens/info.h"
#include "screens/tab_u.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace dravelin::screens {
namespace {

class SeasonEndScreen : public ::testing::Test {
protected:
    testing::ProgramFixture fx;
    std::unique_ptr<TForm1> main;

    void start(int league, int place) {
        fx.newGame(0, league, 5, 404, "Jiří Šťastný");
        testing::moveToSeasonEnd(fx.program, 0, place);
        QApplication::setQuitOnLastWindowClosed(false);
        main = std::make_unique<TForm1>(fx.program, testing::kWindowSeed);
        main->resize(800, 600);
        main->show();
        main->prepareScreen();
        ASSERT_TRUE(main->loadChosenSlot());
    }
};

TEST_F(SeasonEndScreen, FinalTablesAndMessagesLeadIntoTheNewSeason) {
    start(1, 16);
    const QString club = main->findChild<QLabel*>("title")->text();
    // Every window is answered with its own button, questions with "yes".
    testing::Autopilot driver;
    driver.answerYes = true;
    QTest::keyClick(main.get(), Qt::Key_Space);

    ASSERT_GE(driver.seen.size(), 4);
    EXPECT_EQ(driver.seen[0], "Konečné statistiky 1.ligy");
    EXPECT_EQ(driver.seen[1], "Konečné statistiky 2.ligy");
    EXPECT_TRUE(driver.seen.contains("Informace | " + club + " sestupuje do druhé ligy!"))
        << driver.seen.join("\n").toStdString();
    EXPECT_TRUE(driver.seen.filter("Od sponzorů získáváš").size() == 1);
    EXPECT_EQ(main->tables()->windowTitle(), "Pořadí týmů") << "the caption is set back";
    EXPECT_TRUE(driver.seen.contains("Hráči, kteří ukončili kariéru"))
        << "ageing ends careers: the list follows the season end";
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->session().game().state.day, 0);
    EXPECT_EQ(main->session().game().state.league, 2);
    EXPECT_EQ(main->findChild<QLabel*>("title")->text(), club);
}

TEST_F(SeasonEndScreen, DismissalClosesTheMainWindowWithoutTheQuestion) {
    start(2, 15);
    const auto stateBefore = testing::bytesOf(fx.program.slotDir(0) / "main.sav");
    // Every window is answered with its own button, questions with "yes".
    testing::Autopilot driver;
    driver.answerYes = true;
    QTest::keyClick(main.get(), Qt::Key_Space);

    // The dismissal's message, then the career's epilogue before the window closes.
    ASSERT_GE(driver.seen.size(), 2);
    EXPECT_EQ(driver.seen[driver.seen.size() - 2],
              QString("Ukončení hry | ") + keepTogether(QString::fromUtf8(kDismissalText)));
    EXPECT_EQ(driver.seen.last(), "Konec kariéry");
    EXPECT_TRUE(driver.seen.filter("Otázka").isEmpty()) << "no closing question";
    EXPECT_TRUE(main->dismissed());
    EXPECT_TRUE(main->ending());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(testing::bytesOf(fx.program.slotDir(0) / "main.sav"), stateBefore);
}

} // namespace
} // namespace dravelin::screens
