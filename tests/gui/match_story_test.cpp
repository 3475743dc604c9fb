// The match tells its story (a setting): after "Hrát" a clock runs to 90',
// the goals come at their minutes with the running score, "Poločas" at 45'
// and "Konec zápasu" at the end; any key shows the end at once.
#include "screens/access.h"
#include "screens/settings.h"
#include "screens/zapas_u.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

namespace dravelin::screens {
namespace {

using testing::press;

class MatchStoryScreen : public ::testing::Test {
protected:
    // Must stay above the screen: members are built in the order they are declared, and the screen
    // takes the program from this fixture.
    testing::ProgramFixture fx;
    Tzapasform screen{fx.program};

    // The minutes may come in any order, and each scorer is numbered by his place in the list, not
    // by time. For {75, 12, 40} the home lines are "75. Domácí Hráč1", "12. Domácí Hráč2" and "40.
    // Domácí Hráč3", so a test can tell whether the screen has sorted them.
    MatchReport report(std::vector<int> home, std::vector<int> away) const {
        MatchReport r;
        r.title = "1. liga";
        r.stadium = "Stadion U Mlýna";
        r.crowd = "( 8000 diváků )";
        r.homeName = "Slavoj Žďár";
        r.awayName = "Baník Háj";
        r.homeCrest = fx.program.crestPicture(1);
        r.awayCrest = fx.program.crestPicture(2);
        r.year = 2000;
        r.day = 7;
        r.homeCode = 103;
        r.awayCode = 111;
        const auto lines = [](const std::vector<int>& minutes, const char* who) {
            std::vector<GoalLine> out;
            for (std::size_t i = 0; i < minutes.size(); ++i)
                out.push_back(
                    {minutes[i], std::to_string(minutes[i]) + ". " + who + std::to_string(i + 1)});
            return out;
        };
        // The totals are taken from the same lists as the lines, so the final score and the number
        // of scorers cannot disagree.
        r.homeGoals = static_cast<int>(home.size());
        r.awayGoals = static_cast<int>(away.size());
        r.homeScorers = lines(home, "Domácí Hráč");
        r.awayScorers = lines(away, "Hostující Hráč");
        return r;
    }
    // Opens the screen for `r` with the story on and presses "Hrát"; the
    // clock is stopped, so that the test ticks it by hand.
    void startStory(const MatchReport& r) {
        // Set before the screen is prepared and the button pressed, so the story is on whichever
        // of the two steps reads it.
        UserSettings::setMatchStory(true);
        screen.resize(800, 600);
        screen.prepare(r);
        screen.show();
        testing::click(button());
        // On failure this ASSERT leaves only this helper, with the clock not stopped; the calling
        // test goes on.
        ASSERT_TRUE(screen.storyRunning());
        // Stopping the timer does not end the story: storyRunning() stays true, and tickTo()
        // relies on that.
        screen.storyClock()->stop();
    }
    // Ends at the minute asked for or when the story is over, whichever comes first. A minute
    // already passed makes it do nothing, and the full-time minute plays the match to its end.
    void tickTo(int minute) {
        while (screen.storyRunning() && screen.storyMinute() < minute)
            screen.tick();
    }
    QPushButton* button() const { return screen.findChild<QPushButton*>("button"); }
    QString score() const { return screen.findChild<QLabel*>("score")->text(); }
    // The goal lines shown, one side's.
    QStringList shownLines(const char* side) const {
        // The labels of one side share one object name. findChildren() gives them in the order the
        // parent holds its children, so comparing the result with a sorted list also checks that
        // they are filled in order of time.
        QStringList out;
        for (QLabel* l : screen.findChildren<QLabel*>(side))
            if (l->isVisible())
                out << l->text();
        return out;
    }
    QString announced() const { return accessibleName(screen.findChild<QLabel*>("announcement")); }
};

// The goals of `minutes` up to `m`, as their lines are written, by minute.
QStringList linesUpTo(std::vector<int> minutes, int m, const char* who) {
    QStringList out;
    std::vector<std::pair<int, int>> byMinute; // minute, order drawn
    for (std::size_t i = 0; i < minutes.size(); ++i)
        byMinute.push_back({minutes[i], static_cast<int>(i + 1)});
    // The numbers were given before sorting, so they keep the drawn order, and the stable sort
    // keeps it for goals of one minute too. For {75, 12, 40} up to minute 45 the result is the
    // lines of scorer 2 (12) and scorer 3 (40).
    std::stable_sort(byMinute.begin(), byMinute.end(),
                     [](auto a, auto b) { return a.first < b.first; });
    for (const auto& [minute, n] : byMinute)
        if (minute <= m)
            out << QString("%1. %2%3").arg(minute).arg(who).arg(n);
    return out;
}

TEST_F(MatchStoryScreen, GoalsComeAtTheirMinutesWithTheRunningScoreAndTheHalfTimeScore) {
    struct Case {
        const char* what;
        std::vector<int> home, away;
        const char* halfTime;
    };
    // The last value is the score told at half-time, with minute 45 counted in. In the third case
    // 45 and 3 count but 46 and 60 do not, which gives 1:1; in the last, six of the nine home
    // goals fall by minute 44 and the away goal at 80 comes later, so 6:0.
    const Case cases[] = {
        {"goalless", {}, {}, "0:0"},
        {"drawn out of order, one after the half", {75, 12, 40}, {}, "2:0"},
        {"the 45th minute is the first half's", {45, 60}, {46, 3}, "1:1"},
        {"both in one minute", {30}, {30, 89}, "1:1"},
        {"nine for one side", {1, 9, 18, 27, 36, 44, 50, 70, 88}, {80}, "6:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One screen serves all the cases in turn, so the checks that follow also show that
        // nothing is left from the match before.
        startStory(report(c.home, c.away));
        EXPECT_EQ(score(), "0:0");
        EXPECT_TRUE(shownLines("homeGoal").isEmpty());
        EXPECT_EQ(button()->text(), "Výsledek");
        // Stops one minute short of full time, so that the tick that ends the match can be checked
        // by itself below. The expected lines are worked out anew for every minute, and the score
        // is simply their number.
        for (int m = 1; m < kFullTimeMinute; ++m) {
            tickTo(m);
            const QStringList home = linesUpTo(c.home, m, "Domácí Hráč");
            const QStringList away = linesUpTo(c.away, m, "Hostující Hráč");
            ASSERT_EQ(shownLines("homeGoal"), home) << m;
            ASSERT_EQ(shownLines("awayGoal"), away) << m;
            ASSERT_EQ(score(), QString("%1:%2").arg(home.size()).arg(away.size())) << m;
            ASSERT_EQ(screen.findChild<QLabel*>("clock")->text(), QString("%1'").arg(m));
            // The half-time line has to be the last one told at this minute, so a goal in the 45th
            // must be told before it.
            if (m == kHalfTimeMinute) {
                EXPECT_EQ(screen.toldLines().last(), QString("45'  Poločas ") + c.halfTime);
            }
        }
        EXPECT_FALSE(screen.revealed());
        screen.tick();
        EXPECT_TRUE(screen.revealed()) << "over at 90'";
        EXPECT_FALSE(screen.storyRunning());
        EXPECT_EQ(screen.toldLines().last(), "90'  Konec zápasu");
        EXPECT_EQ(score(), QString("%1:%2").arg(c.home.size()).arg(c.away.size()));
        EXPECT_EQ(button()->text(), "OK");
        // Besides being checked, this closes the screen for the next case.
        press(&screen, Qt::Key_Space);
        EXPECT_FALSE(screen.isVisible());
    }
}

TEST_F(MatchStoryScreen, ItsLinesAreTheMatchsStoryAndAreReadOutAsTheyCome) {
    const MatchReport r = report({12}, {70});
    startStory(r);
    EXPECT_EQ(announced(), "Výkop. Kterákoli klávesa ukáže konec zápasu.");
    tickTo(12);
    // Built separately from the same report. The texts can match the screen's only if the story
    // depends on nothing but the report.
    const std::vector<StoryLine> story = matchStory(r);
    ASSERT_EQ(screen.toldLines().size(), 1);
    EXPECT_EQ(screen.toldLines()[0], "12'  " + QString::fromStdString(story[0].text));
    EXPECT_EQ(announced(), "12. minuta: " + QString::fromStdString(story[0].text));
    EXPECT_TRUE(screen.findChild<QLabel*>("commentary")->isVisible());
    EXPECT_TRUE(screen.findChild<QLabel*>("commentary")->text().contains("Domácí Hráč1"));
    tickTo(kFullTimeMinute);
    // The story holds the half-time and the end as well as the goals, so this match has four
    // lines, at 12, 45, 70 and 90.
    QStringList expected;
    for (const StoryLine& l : story)
        expected << QString("%1'  %2").arg(l.minute).arg(QString::fromStdString(l.text));
    EXPECT_EQ(screen.toldLines(), expected);
    auto* commentary = screen.findChild<QLabel*>("commentary");
    EXPECT_EQ(commentary->accessibleDescription(), expected.join('\n'))
        << "a screen reader has every line";
    EXPECT_EQ(announced(), "Konec zápasu. " + screen.revealText());
    EXPECT_TRUE(announced().contains("1:1"));
    // The same match told again is told the same way.
    const QStringList first = screen.toldLines();
    press(&screen, Qt::Key_Space);
    startStory(r);
    tickTo(kFullTimeMinute);
    EXPECT_EQ(screen.toldLines(), first);
    press(&screen, Qt::Key_Space);
}

TEST_F(MatchStoryScreen, AnyKeyShowsTheEndAtOnceAndTheNextPressCloses) {
    const MatchReport r = report({12, 80}, {50});
    // Includes keys such as A that do nothing on this screen when the story is off.
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Space, Qt::Key_Return, Qt::Key_Down}) {
        SCOPED_TRACE(key);
        startStory(r);
        // startStory() left the clock stopped; it has to run here, or the later check that the key
        // stops it would prove nothing.
        screen.storyClock()->start();
        tickTo(20);
        EXPECT_EQ(score(), "1:0");
        // A modifier alone and a key held from before are no press.
        press(&screen, Qt::Key_Shift);
        // The last argument marks the event as an auto-repeat, which is how Qt reports a key that
        // is held down. sendEvent() delivers it at once and does not take ownership, so it can
        // live on the stack.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", true);
        QApplication::sendEvent(&screen, &held);
        EXPECT_TRUE(screen.storyRunning());
        press(&screen, key);
        EXPECT_TRUE(screen.revealed());
        EXPECT_FALSE(screen.storyClock()->isActive()) << "the clock stops";
        EXPECT_EQ(screen.storyMinute(), kFullTimeMinute);
        EXPECT_EQ(score(), "2:1");
        EXPECT_EQ(shownLines("homeGoal"), QStringList({"12. Domácí Hráč1", "80. Domácí Hráč2"}));
        EXPECT_EQ(shownLines("awayGoal"), QStringList({"50. Hostující Hráč1"}));
        // Three goals at 12, 50 and 80, the half-time and the end make five, although only the
        // first twenty minutes were ticked.
        EXPECT_EQ(screen.toldLines().size(), 5) << "every line told, the end the last";
        EXPECT_EQ(screen.toldLines().last(), "90'  Konec zápasu");
        EXPECT_TRUE(screen.isVisible());
        press(&screen, Qt::Key_Space);
        EXPECT_FALSE(screen.isVisible());
        EXPECT_TRUE(shownLines("homeGoal").isEmpty()) << "cleared for the next match";
    }
    // The button does what a key does; Escape closes at once, as always.
    startStory(r);
    testing::click(button());
    EXPECT_TRUE(screen.revealed());
    testing::click(button());
    EXPECT_FALSE(screen.isVisible());
    startStory(r);
    // Started again so that Escape has a running clock to stop.
    screen.storyClock()->start();
    press(&screen, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_FALSE(screen.storyClock()->isActive());
}

TEST_F(MatchStoryScreen, TheClockRunsToTheEndByItselfAtTheChosenPace) {
    UserSettings::setQuickStory(false);
    startStory(report({3}, {88}));
    // Stopping a QTimer keeps its interval, so the pace can be read although startStory() has
    // stopped it.
    const int normal = screen.storyClock()->interval();
    // The first press jumps to the end and the second closes the screen, leaving it ready for
    // another start.
    press(&screen, Qt::Key_Space);
    press(&screen, Qt::Key_Space);
    UserSettings::setQuickStory(true);
    startStory(report({3}, {88}));
    EXPECT_LT(screen.storyClock()->interval(), normal) << "quick is quicker";
    screen.storyClock()->start();
    // The macro runs the event loop while it waits, which lets the timer tick. It asks for at
    // least minute 3, not exactly 3, because several ticks may pass between two looks.
    QTRY_VERIFY_WITH_TIMEOUT(screen.storyMinute() >= 3, testing::kWindowWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(screen.revealed(), testing::kWindowWaitMs);
    EXPECT_EQ(score(), "1:1");
    EXPECT_EQ(screen.toldLines().last(), "90'  Konec zápasu");
    EXPECT_TRUE(screen.isVisible()) << "the end waits for its press";
    press(&screen, Qt::Key_Space);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(MatchStoryScreen, OffByDefaultTheScreenRevealsInTwoStepsAsBefore) {
    // The other tests of this fixture turn the setting on, so this holds only when each test
    // starts with fresh settings. startStory() is not used below for the same reason: it would
    // turn the story on.
    ASSERT_FALSE(UserSettings::matchStory());
    screen.resize(800, 600);
    screen.prepare(report({12}, {}));
    screen.show();
    press(&screen, Qt::Key_Space);
    EXPECT_TRUE(screen.revealed()) << "the first press reveals";
    EXPECT_FALSE(screen.storyClock()->isActive());
    EXPECT_TRUE(screen.toldLines().isEmpty());
    EXPECT_FALSE(screen.findChild<QLabel*>("clock")->isVisible());
    EXPECT_FALSE(screen.findChild<QLabel*>("commentary")->isVisible());
    EXPECT_EQ(score(), "1:0");
    press(&screen, Qt::Key_A);
    EXPECT_TRUE(screen.isVisible()) << "another key does nothing";
    press(&screen, Qt::Key_Space);
    EXPECT_FALSE(screen.isVisible());
}

// The story in the game: the manager's match told, its end waiting for the
// key that closes it, and the day played on.
class MatchStoryInTheGame : public testing::MainScreenTest {
protected:
    static qsizetype shownOf(QWidget* w, const char* name) {
        const auto lines = w->findChildren<QLabel*>(name);
        return std::count_if(lines.begin(), lines.end(), [](QLabel* l) { return l->isVisible(); });
    }
};

TEST_F(MatchStoryInTheGame, TheManagersMatchIsToldToItsEndAndTheDayGoesOn) {
    fx.newGame(0, 1, 4, 11);
    ASSERT_TRUE(main->loadChosenSlot());
    {
        // In a block of its own, so this autopilot is gone before the second one below is made.
        testing::Autopilot pilot;
        QTest::keyClick(main.get(), Qt::Key_Z); // to his match day
    }
    ASSERT_TRUE(main->session().managerPlaysToday());
    const int day = main->session().game().state.day;
    UserSettings::setMatchStory(true);
    QStringList told;
    QString finalScore;
    // Starts at -1, which no count can give, so a match window that was never seen at its end is
    // not taken for a goalless one.
    int homeLines = -1, awayLines = -1;
    bool sawItRun = false;
    testing::Autopilot pilot;
    // Meets the match window in three states. Before the start Space begins the story; while it
    // runs nothing is pressed, as any key would jump to the end; once revealed, the results are
    // copied and Space closes it. For other windows it returns false and leaves them alone.
    pilot.first = [&](QWidget* w) {
        auto* z = qobject_cast<Tzapasform*>(w);
        if (z == nullptr)
            return false;
        if (z->storyRunning()) {
            sawItRun = true; // the clock runs inside the open window
            return true;
        }
        if (z->revealed()) {
            // Read before the Space below, since that press closes the window and lets the day go
            // on.
            told = z->toldLines();
            finalScore = z->findChild<QLabel*>("score")->text();
            homeLines = static_cast<int>(shownOf(z, "homeGoal"));
            awayLines = static_cast<int>(shownOf(z, "awayGoal"));
        }
        press(z, Qt::Key_Space);
        return true;
    };
    QTest::keyClick(main.get(), Qt::Key_Space);
    EXPECT_GT(main->session().game().state.day, day) << "the day was played";
    EXPECT_TRUE(sawItRun);
    // Even a goalless match has two lines, half-time and end. The ASSERT also keeps last() from
    // being called on an empty list.
    ASSERT_GE(told.size(), 2);
    EXPECT_TRUE(told.last() == "90'  Konec zápasu");
    EXPECT_EQ(told.filter("Poločas").size(), 1);
    EXPECT_EQ(finalScore, QString("%1:%2").arg(homeLines).arg(awayLines));
    // One line for each goal plus those two: a 2:1 result must give five.
    EXPECT_EQ(told.size(), homeLines + awayLines + 2);
}

} // namespace
} // namespace dravelin::screens
