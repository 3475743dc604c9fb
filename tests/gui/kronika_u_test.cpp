// The chronicle "Kronika", the last row of "Statistiky", on a game that has
// played its first season.
#include "screens/Unit1.h"
#include "screens/karta_u.h"
#include "screens/kronika_u.h"
#include "screens/lcd.h"
#include "support/gamefixture.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

namespace dravelin::screens {
namespace {

// A game of slot 0 after its first season and the next season's first days.
void playFirstSeason(testing::ProgramFixture& fx) {
    fx.newGame(0, 1, 6, 8);
    GameRandom rnd(12);
    HeadlessUi ui;
    ui.answerYes = true;
    ui.keepBoards = false;
    // The session lives only as long as this function. The main window later loads slot 0 by
    // itself, so whatever these days produce must reach it through what the fixture keeps, not
    // through this object.
    Session s(fx.program, rnd, ui);
    s.loadSlot(0);
    // The length matters to the checks below: 80 days must close exactly one season, for the
    // single row in the list, and reach far enough into the next one that its results page has
    // scores.
    for (int d = 0; d < 80; ++d)
        s.playDay();
}

TEST(KronikaScreen, ItsPagesShowTheSeasonsResultsMatchesAndRecords) {
    // By default Qt ends the application once the last visible window is closed, which would
    // disturb the event loops that the later windows run in.
    QApplication::setQuitOnLastWindowClosed(false);
    testing::ProgramFixture fx;
    playFirstSeason(fx);
    TForm1 main(fx.program, testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    ASSERT_TRUE(main.loadChosenSlot());
    // Taken after the slot is loaded and before the chronicle opens, so the comparison at the end
    // covers only what happens in between.
    const testing::Files before = testing::snapshot(main.session().game().folder.dir());

    int seasons = 0, matches = 0;
    QString seasonPage, resultsPage, seasonResults, report, headToHead, records, tabs;
    QString firstLink, cardHeading;
    int cardSeasons = 0;
    // Only registered here; it runs when Enter in the popup opens the chronicle. It copies
    // everything into the locals above because the window is closed at its end, and the checks
    // stand outside since an ASSERT in a lambda would leave only the lambda.
    testing::whenOpen<Tkronikaform>([&](Tkronikaform* k) {
        for (int i = 0; i < k->tabs()->count(); ++i)
            tabs += k->tabs()->tabText(i) + "|";
        seasons = k->seasons()->rowCount();
        seasonPage = k->seasonPage()->toPlainText();
        // A scorer's name opens his career card, by keyboard: Tab to the
        // first name that is a link, Enter.
        testing::whenOpen<Tkartaform>([&](Tkartaform* c) {
            cardHeading = c->heading()->text();
            cardSeasons = c->grid()->rowCount();
            QTest::mouseClick(c->closeButton(), Qt::LeftButton);
        });
        k->seasonPage()->setFocus();
        QTest::keyClick(k->seasonPage(), Qt::Key_Tab);
        // QTextBrowser selects the link that Tab moves to, so the selection is the scorer's name.
        // It is read before Enter follows the link.
        firstLink = k->seasonPage()->textCursor().selectedText();
        QTest::keyClick(k->seasonPage(), Qt::Key_Return);
        // The same browser now shows another part of the season, so its text is read a second
        // time; the scorers' page is already kept in seasonPage.
        k->seasonPart()->setCurrentIndex(3);
        seasonResults = k->seasonPage()->toPlainText();
        // The pages follow by keyboard: Ctrl+Tab to the running season's results.
        QTest::keyClick(k->tabs(), Qt::Key_Tab, Qt::ControlModifier);
        resultsPage = k->resultsPage()->toPlainText();
        k->tabs()->setCurrentIndex(2);
        matches = k->matches()->count();
        // The count and the report are read before an opponent is chosen below, so they belong to
        // the list as it first appears.
        report = k->report()->toPlainText();
        k->matchAgainst()->setCurrentIndex(1);
        headToHead = k->headToHead()->text();
        k->tabs()->setCurrentIndex(3);
        records = k->records()->toPlainText();
        QTest::mouseClick(k->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(main.menuEntry(4), Qt::LeftButton); // "Statistiky"
    ASSERT_TRUE(main.popup()->isVisible());
    // An ASSERT, because item(5) gives null when there are fewer than six rows and the next line
    // would dereference it.
    ASSERT_EQ(main.popup()->count(), 6);
    EXPECT_EQ(main.popup()->item(5)->text(), "Kronika");
    main.popup()->setCurrentRow(5);
    QTest::keyClick(main.popup(), Qt::Key_Return);

    EXPECT_FALSE(main.chronicle()->isVisible());
    // The order counts as well as the names: the step above picks its pages by index, 2 for the
    // matches and 3 for the records.
    EXPECT_EQ(tabs, "Sezóny|Výsledky|Zápasy klubu|Rekordy|");
    EXPECT_EQ(seasons, 1);
    EXPECT_TRUE(seasonPage.contains("Sezóna 2000/2001")) << seasonPage.toStdString();
    EXPECT_TRUE(seasonPage.contains("Střelci"));
    // The first link is the first scorer of the first league.
    ASSERT_FALSE(firstLink.isEmpty());
    // The link must stand between the two headings. A missing "Brankáři" gives -1, which no
    // position is below, so that check fails too; an empty link would be found at 0, hence the
    // ASSERT before.
    const qsizetype scorers = seasonPage.indexOf("Střelci");
    EXPECT_GT(seasonPage.indexOf(firstLink), scorers) << firstLink.toStdString();
    EXPECT_LT(seasonPage.indexOf(firstLink), seasonPage.indexOf("Brankáři", scorers));
    EXPECT_TRUE(cardHeading.contains(firstLink)) << cardHeading.toStdString();
    EXPECT_GE(cardSeasons, 1) << "his archived season at least";
    EXPECT_TRUE(seasonResults.contains("1. liga, 30. kolo"))
        << seasonResults.left(200).toStdString();
    EXPECT_TRUE(seasonResults.contains("finále poháru ČMFS"));
    EXPECT_TRUE(resultsPage.contains(QRegularExpression("\\d+:\\d+")) &&
                !resultsPage.contains("nehrálo"))
        << "the running season's last day: " << resultsPage.toStdString();
    EXPECT_GT(matches, 30);
    EXPECT_TRUE(report.contains("Trenér: ")) << report.toStdString();
    EXPECT_TRUE(report.contains("diváků"));
    EXPECT_TRUE(headToHead.startsWith("Vzájemná bilance s ")) << headToHead.toStdString();
    EXPECT_TRUE(records.contains("Rekordní návštěva:"));
    EXPECT_EQ(testing::snapshot(main.session().game().folder.dir()), before)
        << "the chronicle only reads";
    testing::expectEveryWindowAnswered();
}

} // namespace
} // namespace dravelin::screens
