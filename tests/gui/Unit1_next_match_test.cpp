// "Play to my next match" on the main screen: the key and the control play on
// to the manager's match day and stop before it, the caption and the progress
// display follow the days, and Escape stops after the current day.
#include "screens/Unit1.h"
#include "screens/dk_u.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace dravelin::screens {
namespace {

class NextMatchScreen : public ::testing::Test {
protected:
    testing::ProgramFixture fx;
    std::unique_ptr<TForm1> main;
    // Answers every window of the days played on the way, the boards of the
    // manager's competitions closed with their button.
    std::unique_ptr<testing::Autopilot> pilot;

    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        main = std::make_unique<TForm1>(fx.program, testing::kWindowSeed);
        main->resize(800, 600);
        main->show();
        main->prepareScreen();
        pilot = std::make_unique<testing::Autopilot>();
    }
    void TearDown() override {
        // With this seed no day on the way to the first match stops the
        // skip with a message or a retirement.
        EXPECT_TRUE(pilot->messages.isEmpty()) << pilot->messages.join("\n").toStdString();
        EXPECT_EQ(pilot->retired, 0);
        pilot.reset();
        main.reset();
    }

    QLabel* label(const char* name) const { return main->findChild<QLabel*>(name); }
    int day() const { return main->session().game().state.day; }
};

TEST_F(NextMatchScreen, KeyAndControlPlayOnToTheManagersMatchDay) {
    QLabel* control = label("nextMatch");
    EXPECT_FALSE(control->isVisible()) << "no game loaded yet";
    fx.newGame(0, 1, 4, 11);
    ASSERT_TRUE(main->loadChosenSlot());
    ASSERT_TRUE(control->isVisible());
    EXPECT_EQ(label("Label6")->text(), "1.předkolo Ligy mistrů");

    QTest::keyClick(main.get(), Qt::Key_Z);
    EXPECT_EQ(day(), 4);
    EXPECT_EQ(label("Label6")->text(), "1.ligové kolo");
    EXPECT_TRUE(label("Label8")->text().startsWith("Doma ") ||
                label("Label8")->text().startsWith("Venku "));
    EXPECT_TRUE(label("Label3")->isVisible()) << "the crests of his match";
    EXPECT_FALSE(main->findChild<QWidget*>("skipPanel")->isVisible());
    EXPECT_FALSE(main->skipping());

    // On his match day the control plays nothing: the match is his to start.
    QTest::mouseClick(control, Qt::LeftButton);
    EXPECT_EQ(day(), 4);
    EXPECT_EQ(label("Label6")->text(), "1.ligové kolo");
}

TEST_F(NextMatchScreen, EscapeStopsAfterTheCurrentDayWithTheProgressShown) {
    fx.newGame(0, 1, 4, 11);
    ASSERT_TRUE(main->loadChosenSlot());
    bool panelShown = false;
    QString caption, progress;
    int barValue = -1, barMaximum = -1;
    std::vector<QString> cutTexts; // of those the panel shows, the ones cut off
    // Arrives once the first day has been played.
    QTimer::singleShot(0, [&] {
        panelShown = main->findChild<QWidget*>("skipPanel")->isVisible();
        caption = label("Label6")->text();
        progress = label("skipText")->text();
        barValue = main->findChild<QProgressBar*>("skipBar")->value();
        barMaximum = main->findChild<QProgressBar*>("skipBar")->maximum();
        // The room of the panel's text: the panel's inside, less the bar
        // where the bar stands in the same row.
        QLabel* text = label("skipText");
        const QWidget* panel = main->findChild<QWidget*>("skipPanel");
        const QWidget* bar = main->findChild<QProgressBar*>("skipBar");
        const QMargins m = panel->layout()->contentsMargins();
        int room = panel->contentsRect().width() - m.left() - m.right();
        if (bar->geometry().top() < text->geometry().bottom() &&
            text->geometry().top() < bar->geometry().bottom())
            room -= bar->width() + panel->layout()->spacing();
        for (const QString& t : {QString("Hraje se do dalšího zápasu (Esc zastaví)"), progress})
            if (text->fontMetrics().horizontalAdvance(t) > room)
                cutTexts.push_back(t);
        QTest::keyClick(main.get(), Qt::Key_Escape);
    });
    QTest::mouseClick(label("nextMatch"), Qt::LeftButton);
    EXPECT_EQ(day(), 1);
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(caption, "odvety 1.předkola Ligy mistrů");
    EXPECT_EQ(progress, "Odehráno dní: 1 (Esc zastaví)");
    EXPECT_EQ(barValue, 1);
    EXPECT_EQ(barMaximum, 4);
    EXPECT_TRUE(cutTexts.empty()) << "cut off at 800 × 600: " << cutTexts.front().toStdString();
    EXPECT_FALSE(main->findChild<QWidget*>("skipPanel")->isVisible());

    // Started again, it goes on to the match.
    QTest::keyClick(main.get(), Qt::Key_Z);
    EXPECT_EQ(day(), 4);
}

} // namespace
} // namespace dravelin::screens
