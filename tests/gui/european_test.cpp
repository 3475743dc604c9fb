// The European result screens opened from "Statistiky": the UEFA Cup and
// Champions League knock-out views on the results board and the group window.
#include "competitions/groups.h"
#include "records/cp1250.h"
#include "screens/Unit1.h"
#include "screens/dk_u.h"
#include "screens/lm_u.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace dravelin::screens {
namespace {

using testing::bytesOf;

class EuropeanScreens : public ::testing::Test {
protected:
    testing::ProgramFixture fx;
    std::unique_ptr<TForm1> main;

    // The slot is created but not loaded here. Each test first changes main.sav through edit(),
    // which then loads it. Quitting on the last closed window is switched off, since Qt would
    // otherwise end the application when a test's windows close.
    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        fx.newGame(0, 1, 6, 12);
        main = std::make_unique<TForm1>(fx.program, testing::kWindowSeed);
        main->resize(800, 600);
        main->show();
        main->prepareScreen();
    }
    fs::path mainSav() const { return fx.program.slotDir(0) / "main.sav"; }
    TClub club(std::int32_t code) const {
        // The thousands give readClub's second argument and the rest its third: 6083 becomes 6 and
        // 83. This split suits the four-digit codes used in this file; the domestic cup tests
        // split their three-digit codes at the hundreds.
        return readClub(fx.program.slotDir(0), code / 1000, code % 1000);
    }
    // Changes the saved game state before it is loaded.
    void edit(const std::function<void(TGameState&)>& change) {
        TGameState st = loadGameState(mainSav());
        change(st);
        saveGameState(mainSav(), st);
        // A failed assertion in a helper leaves the helper, not the test that called it, so the
        // test's later checks still run.
        ASSERT_TRUE(main->loadChosenSlot());
    }
    // Clicks "Statistiky" and the pop-up row; `onWindow` runs on every modal
    // window that opens (its number from 0) and must close it.
    void openStatistics(int row, const std::function<void(QWidget*, int)>& onWindow) {
        main->menuEntryClick(4);
        QListWidget* popup = main->popup();
        ASSERT_TRUE(popup->isVisible());
        // The click on the pop-up row below does not return while a modal window is open. The
        // timer keeps firing inside that window's event loop, and this is how onWindow gets its
        // turn.
        QTimer poll;
        poll.setInterval(5);
        // Counts calls of onWindow, not separate windows: a board is handed over once for each
        // page, so six pages give the numbers 0 to 5. The handler should press the button once per
        // call, or pages would be skipped.
        int n = 0;
        // A handler's click can process events and let the timer fire again. The flag keeps such a
        // tick from handing over a window while the previous call is still running.
        bool busy = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (w == nullptr || busy)
                return;
            busy = true;
            onWindow(w, n++);
            busy = false;
        });
        poll.start();
        const QRect r = popup->visualItemRect(popup->item(row));
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, r.center());
        poll.stop();
    }
};

QString text(QWidget* w, const char* name) {
    auto* l = w->findChild<QLabel*>(name);
    // A missing label gives a text that no test expects, so a wrong name shows up as a failed
    // comparison instead of a null pointer access.
    return l ? l->text() : QString("<none>");
}

void press(QWidget* w) {
    auto* b = w->findChild<QPushButton*>("Button1");
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

TEST_F(EuropeanScreens, UefaCupScreenPagesThroughTheRoundWithFirstLegGoals) {
    // Day 20: the first round (48 ties) after its first legs.
    edit([](TGameState& st) {
        st.day = 20;
        // Tie i pairs clubs 6001 + 2i and 6002 + 2i, so every row can be recognised by its club
        // codes. The 48 ties fill six pages of eight; the first tie alone gets goals.
        for (std::size_t i = 0; i < 48; ++i) {
            TTwoLegTie& t = st.uefaTies[i];
            t.first = {static_cast<std::int32_t>(6001 + 2 * i),
                       static_cast<std::int32_t>(6002 + 2 * i),
                       0,
                       0,
                       {}};
        }
        st.uefaTies[0].first.homeGoals = 3;
        st.uefaTies[0].first.awayGoals = 1;
    });
    // Taken after edit() has written the file, so a difference at the end could come only from
    // what happened while the screen was open.
    const auto before = bytesOf(mainSav());
    std::vector<QString> titles, buttons;
    QString firstHome, firstAway, firstGoals, lastPageSecondRow;
    openStatistics(3, [&](QWidget* w, int page) {
        EXPECT_EQ(w, main->board());
        titles.push_back(w->windowTitle());
        buttons.push_back(w->findChild<QPushButton*>("Button1")->text());
        if (page == 0) {
            // Home names stand in the odd labels 1 to 15 and away names in 17 to 31, each followed
            // by the label with that side's goals. Label1, Label2, Label17 and Label18 therefore
            // make up the first row.
            firstHome = text(w, "Label1");
            firstAway = text(w, "Label17");
            firstGoals = text(w, "Label2") + ":" + text(w, "Label18");
        }
        // Page 5 begins with tie 40, so its second row is tie 41, whose home club is 6001 + 82 =
        // 6083.
        if (page == 5)
            lastPageSecondRow = text(w, "Label3");
        press(w);
    });
    // Must come before the indexed checks below, which rely on six pages.
    ASSERT_EQ(titles.size(), 6u);
    for (const QString& t : titles)
        EXPECT_EQ(t, "1.kolo poháru UEFA");
    EXPECT_EQ(buttons.front(), "Další");
    EXPECT_EQ(buttons[4], "Další");
    EXPECT_EQ(buttons.back(), "OK");
    EXPECT_EQ(firstHome.toStdString(), cp1250ToUtf8(club(6001).shortName.str()));
    EXPECT_EQ(firstAway.toStdString(), cp1250ToUtf8(club(6002).shortName.str()));
    EXPECT_EQ(firstGoals, "3:1");
    EXPECT_EQ(lastPageSecondRow.toStdString(), cp1250ToUtf8(club(6083).shortName.str()));
    EXPECT_EQ(bytesOf(mainSav()), before) << "the screen only reads";
}

TEST_F(EuropeanScreens, ChampionsLeagueKnockoutViewOnTheBoard) {
    // Day 60: the quarter-finals after their first legs, on one blanked page;
    // day 57 shows the same ties before the first legs, without goals.
    for (int day : {60, 57}) {
        // The same ties with 2:0 are saved for both days, so the day alone decides whether the
        // goals are shown.
        edit([day](TGameState& st) {
            st.day = day;
            for (std::size_t i = 0; i < 4; ++i)
                st.clTies[i].first = {static_cast<std::int32_t>(4001 + 2 * i),
                                      static_cast<std::int32_t>(4002 + 2 * i),
                                      2,
                                      0,
                                      {}};
        });
        QString title, goals, emptyRow, button;
        int windows = 0;
        openStatistics(4, [&](QWidget* w, int) {
            ++windows;
            title = w->windowTitle();
            // Label8 and Label24 hold the goals of the fourth row, the last tie. Labels 9, 25 and
            // 10 belong to the fifth row, the first that must be blank. Without goals the joined
            // text is just ":".
            goals = text(w, "Label8") + ":" + text(w, "Label24");
            emptyRow = text(w, "Label9") + text(w, "Label25") + text(w, "Label10");
            button = w->findChild<QPushButton*>("Button1")->text();
            press(w);
        });
        EXPECT_EQ(windows, 1) << day;
        EXPECT_EQ(title, "čtvrtfinále Ligy mistrů") << day;
        EXPECT_EQ(goals, day == 60 ? "2:0" : ":") << day;
        EXPECT_EQ(emptyRow, "") << day;
        EXPECT_EQ(button, "OK") << day;
    }
}

TEST_F(EuropeanScreens, GroupWindowShowsThePlayedMatchDaysOfBothHalves) {
    // Day 27 of the first stage: match days 17, 20, 22 and 26 are played, the
    // goals stored for days 5 and 6 are left from before and must not count.
    edit([](TGameState& st) {
        st.day = 27;
        for (std::size_t g = 0; g < 8; ++g) {
            // Each group takes four codes in a row: group 1 has 6001 to 6004 and group 5 starts at
            // 6017. The pattern counts positions from 1, hence the - 1 when a code is made from
            // it.
            const std::int32_t base = static_cast<std::int32_t>(6001 + 4 * g);
            for (std::size_t b = 0; b < 6; ++b)
                for (std::size_t j = 0; j < 2; ++j) {
                    TCupTie& m = st.clGroups[g][b][j];
                    m.home = base + kGroupPattern[b][j].home - 1;
                    m.away = base + kGroupPattern[b][j].away - 1;
                    // Every home side wins 2:0 (group 1, day 1, first match 5:0).
                    m.homeGoals = b < 4 ? 2 : 9;
                    // Each club plays once on a match day, so the 9:9 results of the two unplayed
                    // days would add 18 to both sides of its score: 7:4 would turn into 25:22.
                    m.awayGoals = b < 4 ? 0 : 9;
                }
        }
        st.clGroups[0][0][0].homeGoals = 5;
    });
    // The texts are copied while a page is open, because the button then puts other groups into
    // the same headings and grids.
    struct Seen {
        QString button, heading1, heading4, name, country, score, points, lastScore;
    };
    std::vector<Seen> pages;
    openStatistics(4, [&](QWidget* w, int) {
        EXPECT_EQ(w, main->groups());
        auto* lm = static_cast<Tlmform*>(w);
        Seen s;
        s.button = lm->button()->text();
        s.heading1 = lm->heading(0)->text();
        s.heading4 = lm->heading(3)->text();
        QTableWidget* g = lm->grid(0);
        s.name = g->item(0, 0)->text();
        s.country = g->item(0, 1)->text();
        s.score = g->item(0, 2)->text();
        s.points = g->item(0, 3)->text();
        s.lastScore = g->item(3, 2)->text();
        pages.push_back(s);
        QTest::mouseClick(lm->button(), Qt::LeftButton);
    });
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].button, "Další skupiny");
    EXPECT_EQ(pages[0].heading1, "Skupina 1");
    EXPECT_EQ(pages[0].heading4, "Skupina 4");
    // Group 1: all on 6 points; position 1 (code 6001) leads on difference.
    EXPECT_EQ(pages[0].name.toStdString(), cp1250ToUtf8(club(6001).name.str()));
    EXPECT_EQ(pages[0].country.toStdString(), cp1250ToUtf8(club(6001).country.str()));
    // Club 6001 won at home 5:0 and 2:0 and lost twice away 0:2, which makes 7:4 and two wins of 3
    // points. Its first opponent has 0:5 and 0:2 against two wins of 2:0, so 4:7 and also 6
    // points, and comes last.
    EXPECT_EQ(pages[0].score, "7:4");
    EXPECT_EQ(pages[0].points, "6");
    EXPECT_EQ(pages[0].lastScore, "4:7") << "position 2 lost 5:0 on day 1";
    EXPECT_EQ(pages[1].button, "OK");
    EXPECT_EQ(pages[1].heading1, "Skupina 5");
    EXPECT_EQ(pages[1].name.toStdString(), cp1250ToUtf8(club(6017).name.str()));
    EXPECT_EQ(pages[1].score, "4:4") << "equal clubs keep the order of match day 1";
}

TEST_F(EuropeanScreens, SecondStageShowsFourGroupsBeforeItsFirstMatchDay) {
    edit([](TGameState& st) {
        st.day = 34;
        for (std::size_t g = 0; g < 8; ++g)
            for (std::size_t b = 0; b < 6; ++b)
                for (std::size_t j = 0; j < 2; ++j) {
                    TCupTie& m = st.clGroups[g][b][j];
                    m.home = static_cast<std::int32_t>(5001 + 4 * g) + kGroupPattern[b][j].home - 1;
                    m.away = static_cast<std::int32_t>(5001 + 4 * g) + kGroupPattern[b][j].away - 1;
                    // These goals must not reach the new tables. If the screen counted them before
                    // the first match day, the rows would differ from "0:0 0".
                    m.homeGoals = 3; // the first stage's goals, still stored
                }
    });
    std::vector<QString> buttons, scores, headings;
    openStatistics(4, [&](QWidget* w, int) {
        auto* lm = static_cast<Tlmform*>(w);
        buttons.push_back(lm->button()->text());
        headings.push_back(lm->heading(3)->text());
        for (int r = 0; r < 4; ++r)
            scores.push_back(lm->grid(3)->item(r, 2)->text() + " " +
                             lm->grid(3)->item(r, 3)->text());
        QTest::mouseClick(lm->button(), Qt::LeftButton);
    });
    // One entry means one page: the second stage has four groups, although all eight stored groups
    // were filled above.
    EXPECT_EQ(buttons, std::vector<QString>{"OK"});
    EXPECT_EQ(headings, std::vector<QString>{"Skupina 4"});
    EXPECT_EQ(scores, std::vector<QString>(4, "0:0 0"));
}

} // namespace
} // namespace dravelin::screens
