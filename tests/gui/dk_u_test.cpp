// The domestic cup screen: "Statistiky" / "pohár ČMFS" on the main screen
// opens the results board, whose pages are turned with its own button.
#include "calendar/calendar.h"
#include "screens/Unit1.h"
#include "screens/dk_u.h"
#include "screens/info.h"
#include "screens/qt_ui.h"
#include "session/session.h"
#include "support/gamefixture.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace dravelin::screens {
namespace {

struct Page {
    QString title, button;
    QStringList names, goals; // rows 1..8: home, away
    bool allNormalColour = true;
};

class CupScreenTest : public ::testing::Test {
protected:
    testing::ProgramFixture fx;
    std::unique_ptr<TForm1> main;

    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        fx.newGame(0, 2, 1, 5);
    }
    // Plays slot 0 without windows, seeded, up to the start of `day`.
    void playHeadlessTo(int day) {
        GameRandom rnd(8);
        HeadlessUi ui;
        Session s(fx.program, rnd, ui);
        s.loadSlot(0);
        while (s.game().state.day < day)
            s.playDay();
    }
    void openMainScreen() {
        main = std::make_unique<TForm1>(fx.program, testing::kWindowSeed);
        main->resize(800, 600);
        main->show();
        main->prepareScreen();
        ASSERT_TRUE(main->loadChosenSlot());
    }
    // Clicks "pohár ČMFS" in the "Statistiky" list and reads every board page,
    // pressing the board's button to go on.
    std::vector<Page> openCupScreen() {
        std::vector<Page> pages;
        QTimer pager;
        pager.setInterval(5);
        QObject::connect(&pager, &QTimer::timeout, [&] {
            auto* board = qobject_cast<Tdkform*>(QApplication::activeModalWidget());
            if (board == nullptr || !board->isVisible())
                return;
            Page p;
            p.title = board->findChild<QLabel*>("title")->text();
            auto* button = board->findChild<QPushButton*>("Button1");
            p.button = button->text();
            for (int row = 0; row < 8; ++row)
                for (const int first : {2 * row + 1, 2 * row + 17}) {
                    auto* name = board->findChild<QLabel*>(QString("Label%1").arg(first));
                    p.names << name->text();
                    p.goals << board->findChild<QLabel*>(QString("Label%1").arg(first + 1))->text();
                    p.allNormalColour &= name->styleSheet().contains("#f0f0f0");
                }
            pages.push_back(p);
            QTest::mouseClick(button, Qt::LeftButton);
        });
        pager.start();
        main->menuEntryClick(4);
        QListWidget* popup = main->popup();
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->item(2)->text(), "pohár ČMFS");
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                          popup->visualItemRect(popup->item(2)).center());
        pager.stop();
        return pages;
    }
    std::string shortName(std::int32_t code) {
        return cp1250ToUtf8(
            readClub(fx.program.slotDir(0), code / 100, code % 100).shortName.str());
    }
};

TEST_F(CupScreenTest, DayThreeShowsTheSecondRoundOnFourPages) {
    playHeadlessTo(3);
    openMainScreen();
    const TGameState st = main->session().game().state;
    ASSERT_EQ(st.day, 3);
    const std::vector<Page> pages = openCupScreen();
    ASSERT_EQ(pages.size(), 4u);
    for (std::size_t p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(pages[p].title, "2.kolo poháru ČMFS");
        EXPECT_EQ(pages[p].button, p < 3 ? "Další" : "OK");
        EXPECT_TRUE(pages[p].allNormalColour) << "no red, no green on the cup screen";
        for (const QString& g : pages[p].goals)
            EXPECT_EQ(g, "") << "goals only for a played final";
        for (int i = 0; i < 8; ++i) {
            const TCupTie& t = st.cupTies[p * 8 + static_cast<std::size_t>(i)];
            EXPECT_EQ(pages[p].names[2 * i].toStdString(), shortName(t.home));
            EXPECT_EQ(pages[p].names[2 * i + 1].toStdString(), shortName(t.away));
        }
    }
    EXPECT_FALSE(main->popup()->isVisible());
}

// The cup screen shows a board of its own: the league day after it keeps the
// league's title on its results board.
TEST_F(CupScreenTest, ALeagueDayAfterTheCupScreenShowsLeagueResults) {
    playHeadlessTo(4);
    ASSERT_EQ(calendarDay(4)->kind, DayKind::League);
    openMainScreen();
    ASSERT_EQ(main->session().game().state.day, 4);
    const std::vector<Page> pages = openCupScreen();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back().title, "2.kolo poháru ČMFS");
    // The play control plays the league day through its windows: the
    // line-up, the match and the results board.
    testing::Autopilot pilot;
    testing::click(main->findChild<QLabel*>("Image9"));
    ASSERT_EQ(main->session().game().state.day, 5);
    EXPECT_EQ(pilot.matches, 1);
    EXPECT_EQ(pilot.boards, 1);
    Tdkform* board = main->board();
    EXPECT_EQ(board->findChild<QLabel*>("title")->text(), "Ligové výsledky");
    EXPECT_EQ(board->windowTitle(), "Ligové výsledky");
}

TEST_F(CupScreenTest, TheFinalShowsItsScoreOnlyOnceItHasBeenPlayed) {
    for (const int day : {73, 74}) {
        SCOPED_TRACE(day);
        TGameState st = loadGameState(fx.program.slotDir(0) / "main.sav");
        st.day = day;
        st.cupTies[0] = TCupTie{103, 321, 2, 1, {}};
        saveGameState(fx.program.slotDir(0) / "main.sav", st);
        openMainScreen();
        const std::vector<Page> pages = openCupScreen();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].title, "finále poháru ČMFS");
        EXPECT_EQ(pages[0].button, "OK");
        EXPECT_EQ(pages[0].names[0].toStdString(), shortName(103));
        EXPECT_EQ(pages[0].names[1].toStdString(), shortName(321));
        EXPECT_EQ(pages[0].goals[0], day == 74 ? "2" : "");
        EXPECT_EQ(pages[0].goals[1], day == 74 ? "1" : "");
        for (int i = 2; i < 16; ++i)
            EXPECT_EQ(pages[0].names[i], "") << "blanked below the final";
    }
}

TEST_F(CupScreenTest, ADamagedTieIsReportedInsteadOfShown) {
    // Loading refuses such a main.sav; a tie can only go wrong in memory.
    openMainScreen();
    main->session().game().state.cupTies[5].away = 470;
    testing::BoxSeen error;
    testing::answerBox("yes", &error);
    const std::vector<Page> pages = openCupScreen();
    testing::expectEveryWindowAnswered();
    EXPECT_TRUE(pages.empty());
    EXPECT_NE(error.text.indexOf("neplatný kód klubu 470"), -1) << error.text.toStdString();
}

TEST_F(CupScreenTest, MoneyShownByTheRulesReachesTheMainScreen) {
    openMainScreen();
    main->ui().showMoney(" 1 100 000 Kč");
    EXPECT_EQ(main->findChild<QLabel*>("money")->text(), "1 100 000 Kč")
        << "standing alone, the amount has no space before it";
}

TEST_F(CupScreenTest, EscapeOrTheCloseBoxEndsABoardOfSeveralPages) {
    playHeadlessTo(2);
    openMainScreen();
    const auto day = [&] { return main->session().game().state.day; };
    ASSERT_EQ(day(), 2);
    // The cup screen's six pages: Escape on the first ends them all, and
    // the next opening shows them from the start again.
    for (const int pagesWanted : {1, 6}) {
        int pages = 0;
        QTimer pager;
        pager.setInterval(5);
        QObject::connect(&pager, &QTimer::timeout, [&] {
            auto* board = qobject_cast<Tdkform*>(QApplication::activeModalWidget());
            if (board == nullptr || !board->isVisible())
                return;
            ++pages;
            if (pagesWanted == 1)
                testing::press(board, Qt::Key_Escape);
            else
                testing::click(board->findChild<QPushButton*>("Button1"));
        });
        pager.start();
        main->Button9Click();
        pager.stop();
        EXPECT_EQ(pages, pagesWanted);
    }
    // The first cup round played: its board is ended with the close box on
    // its second page; the day ends, and the next day shows its boards.
    QStringList cupPages;
    {
        testing::Autopilot pilot;
        pilot.first = [&](QWidget* w) {
            if (w->objectName() != "dkform" || !w->windowTitle().contains("1.kolo poháru ČMFS"))
                return false;
            cupPages << w->findChild<QPushButton*>("Button1")->text();
            if (cupPages.size() == 2)
                w->close();
            else
                testing::click(w->findChild<QPushButton*>("Button1"));
            return true;
        };
        testing::click(main->findChild<QLabel*>("Image9"));
    }
    EXPECT_EQ(cupPages, QStringList({"Další", "Další"}));
    EXPECT_EQ(day(), 3);
    testing::Autopilot pilot;
    testing::click(main->findChild<QLabel*>("Image9"));
    EXPECT_EQ(day(), 4);
    EXPECT_GT(pilot.boards, 0) << "the next day's boards are shown";
}

// Every page of the results board stands where the first one stood, the
// board's first showing (before the window manager framed it) and a page
// with empty rows included, so that its button stays under the pointer.
TEST_F(CupScreenTest, TheBoardKeepsItsGeometryOnEveryPage) {
    openMainScreen();
    struct Seen {
        QString title;
        int emptyRows = 0;
        QRect window, button;
    };
    std::vector<Seen> pages;
    const auto text = [](const QRect& r) {
        return QString("%1,%2 %3x%4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    };
    testing::Autopilot pilot;
    pilot.first = [&](QWidget* w) {
        auto* board = qobject_cast<Tdkform*>(w);
        if (board == nullptr)
            return false;
        auto* button = board->findChild<QPushButton*>("Button1");
        Seen p{board->windowTitle(), 0, board->geometry(),
               QRect(button->mapToGlobal(QPoint(0, 0)), button->size())};
        for (int row = 0; row < 8; ++row)
            p.emptyRows +=
                board->findChild<QLabel*>(QString("Label%1").arg(2 * row + 1))->text().isEmpty();
        pages.push_back(p);
        testing::click(button);
        return true;
    };
    // Days 0 and 1: the first qualifying round of the Champions League and
    // its second legs, each a full page and a page of one pairing.
    for (int day = 0; day < 2; ++day)
        testing::click(main->findChild<QLabel*>("Image9"));
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[1].emptyRows, 7);
    for (const Seen& p : pages) {
        SCOPED_TRACE(p.title.toStdString() + ", empty rows " + std::to_string(p.emptyRows));
        EXPECT_EQ(p.window, pages[0].window) << text(p.window) << " / " << text(pages[0].window);
        EXPECT_EQ(p.button, pages[0].button) << text(p.button) << " / " << text(pages[0].button);
    }
}

} // namespace
} // namespace dravelin::screens
