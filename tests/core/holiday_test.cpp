// "Dovolená", the holiday: it answers as the simulator's headless player does
// (the files come out byte for byte as after the same days played headless),
// gathers what the days told into the news without showing anything, stops
// before the season end and when told to.
#include "session/session.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

namespace dravelin {
namespace {

// The same new game in two program folders, one played headless day by day,
// the other on holiday.
struct TwoGames {
    testing::ProgramFixture headless, holiday;
    TwoGames() {
        headless.newGame(0, 2, 5, 77);
        holiday.newGame(0, 2, 5, 77);
    }
};

// A user interface that fails the test for anything the holiday should
// have kept from the player.
struct NothingShown : HeadlessUi {
    int windows = 0;
    void message(const std::string& t, const std::string& title) override {
        ++windows;
        HeadlessUi::message(t, title);
    }
    bool ask(const std::string& t, const std::string& title) override {
        ++windows;
        return HeadlessUi::ask(t, title);
    }
    void editLineup(LineupEditor& e) override {
        ++windows;
        HeadlessUi::editLineup(e);
    }
    void showMatch(const MatchReport& r) override {
        ++windows;
        HeadlessUi::showMatch(r);
    }
    void showBoard(const BoardView& b) override {
        ++windows;
        HeadlessUi::showBoard(b);
    }
    void showRetired(const std::vector<RetiredRow>& r) override {
        ++windows;
        HeadlessUi::showRetired(r);
    }
};

TEST(Holiday, AnswersAsTheHeadlessPlayerAndShowsNothing) {
    for (const bool accept : {false, true}) {
        TwoGames g;
        constexpr int kToDay = 30;
        GameRandom rndA(5), rndB(5);
        HeadlessUi played;
        played.answerYes = accept;
        Session a(g.headless.program, rndA, played);
        a.loadSlot(0);
        while (a.game().state.day < kToDay)
            a.playDay();
        a.saveState();

        NothingShown shown;
        Session b(g.holiday.program, rndB, shown);
        b.loadSlot(0);
        const Session::Holiday h = b.playHoliday(kToDay, accept);
        b.saveState();

        EXPECT_EQ(shown.windows, 0) << "accept " << accept;
        EXPECT_EQ(h.days, kToDay);
        EXPECT_FALSE(h.cancelled);
        EXPECT_EQ(b.game().state.day, kToDay);
        testing::expectSameFiles(g.headless.program.slotDir(0), g.holiday.program.slotDir(0),
                                 testing::kSlotFilesOfANewGame);
        // The news holds what the headless player was told, in order, the
        // questions with their answers.
        std::vector<std::string> told, gathered;
        for (const HeadlessUi::Message& m : played.messages)
            told.push_back(m.title + ": " + m.text);
        std::size_t questions = 0;
        for (const DayNews::Item& m : h.news.messages) {
            if (questions < played.questions.size() &&
                m.text == answeredText(played.questions[questions], accept)) {
                EXPECT_EQ(m.title, played.questionTitles[questions]);
                ++questions;
            } else if (m.title != kRetiredTitle) {
                gathered.push_back(m.title + ": " + m.text);
            }
        }
        EXPECT_EQ(gathered, told);
        EXPECT_EQ(questions, played.questions.size()) << "every question, answered";
        // The boards of the manager's competitions, every page.
        EXPECT_LE(h.news.boards.size(), played.boards.size());
        EXPECT_GT(h.news.boards.size(), 10u);
    }
}

TEST(Holiday, StopsBeforeTheSeasonEndAndWhenTold) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 3, 12);
    GameRandom rnd(9);
    HeadlessUi ui;
    ui.keepBoards = false;
    Session s(fx.program, rnd, ui);
    s.loadSlot(0);
    int calls = 0;
    const Session::Holiday stopped = s.playHoliday(kHolidayLastDay, false, [&](int played) {
        ++calls;
        EXPECT_EQ(played, calls);
        return played < 4;
    });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.days, 4) << "Escape stops after the current day";
    EXPECT_EQ(s.game().state.day, 4);

    // A day past the season end plays on to it, and leaves it to the player.
    const Session::Holiday h = s.playHoliday(500, false);
    EXPECT_FALSE(h.cancelled);
    EXPECT_EQ(s.game().state.day, kHolidayLastDay);
    EXPECT_EQ(h.days, kHolidayLastDay - 4);
    EXPECT_EQ(s.playHoliday(kHolidayLastDay, false).days, 0) << "nothing left to play";
    EXPECT_EQ(s.playHoliday(10, false).days, 0) << "a day already passed";
}

} // namespace
} // namespace dravelin
