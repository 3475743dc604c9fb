// The match's story: goals at their minutes with the running score, the half
// time that follows from the minutes, and a wording fixed by the day, the
// clubs and the minute.
#include "match/story.h"

#include <gtest/gtest.h>

#include <set>

namespace dravelin {
namespace {

MatchReport reportOf(std::vector<GoalLine> home, std::vector<GoalLine> away) {
    MatchReport r;
    r.year = 2001;
    r.day = 12;
    r.homeCode = 101;
    r.awayCode = 107;
    r.homeGoals = static_cast<int>(home.size());
    r.awayGoals = static_cast<int>(away.size());
    r.homeScorers = std::move(home);
    r.awayScorers = std::move(away);
    return r;
}

// A story line in short: "12 g0 1:0" (a goal of side 0), "45 HT 1:0", "90 END 2:1".
std::string shortOf(const StoryLine& l) {
    std::string s = std::to_string(l.minute) + " ";
    switch (l.what) {
    case StoryWhat::Goal:
        s += "g" + std::to_string(l.side);
        break;
    case StoryWhat::HalfTime:
        s += "HT";
        break;
    case StoryWhat::End:
        s += "END";
        break;
    }
    return s + " " + std::to_string(l.home) + ":" + std::to_string(l.away);
}

TEST(MatchStory, GoalsAtTheirMinutesWithTheRunningScoreAndTheHalfTimeBetween) {
    struct Case {
        const char* what;
        std::vector<GoalLine> home, away;
        std::vector<std::string> story;
    };
    const Case cases[] = {
        {"no goal", {}, {}, {"45 HT 0:0", "90 END 0:0"}},
        {"drawn out of order",
         {{75, "75. A"}, {12, "12. B"}, {40, "40. C"}},
         {},
         {"12 g0 1:0", "40 g0 2:0", "45 HT 2:0", "75 g0 3:0", "90 END 3:0"}},
        {"a goal in the 45th minute belongs to the first half",
         {{45, "45. A"}},
         {{46, "46. B"}},
         {"45 g0 1:0", "45 HT 1:0", "46 g1 1:1", "90 END 1:1"}},
        {"both sides in one minute: home first",
         {{30, "30. A"}},
         {{30, "30. B"}, {10, "10. C"}},
         {"10 g1 0:1", "30 g0 1:1", "30 g1 1:2", "45 HT 1:2", "90 END 1:2"}},
        {"all in the second half",
         {{89, "89. A"}},
         {{46, "46. B"}, {88, "88. C"}},
         {"45 HT 0:0", "46 g1 0:1", "88 g1 0:2", "89 g0 1:2", "90 END 1:2"}},
    };
    for (const Case& c : cases) {
        const auto story = matchStory(reportOf(c.home, c.away));
        std::vector<std::string> got;
        for (const StoryLine& l : story)
            got.push_back(shortOf(l));
        EXPECT_EQ(got, c.story) << c.what;
        EXPECT_EQ(story.back().text, "Konec zápasu") << c.what;
        for (const StoryLine& l : story) {
            if (l.what == StoryWhat::HalfTime) {
                EXPECT_EQ(l.text,
                          "Poločas " + std::to_string(l.home) + ":" + std::to_string(l.away))
                    << c.what;
            }
        }
    }
}

TEST(MatchStory, EachGoalNamesItsScorerAndItsPlaceAmongTheSidesLines) {
    // Two goals of one side in one minute keep the order the match drew them.
    const auto story = matchStory(reportOf({{20, "20. Jan Novák"}, {20, "20. Petr Malý"}},
                                           {{5, "5. Adam Dlouhý"}, {5, "5. "}}));
    ASSERT_EQ(story.size(), 6u);
    const struct {
        int side, sideGoal;
        std::string scorer, score;
    } goals[] = {{1, 0, "Adam Dlouhý", "0:1"},
                 {1, 1, "", "0:2"},
                 {0, 0, "Jan Novák", "1:2"},
                 {0, 1, "Petr Malý", "2:2"}};
    for (std::size_t i = 0; i < 4; ++i) {
        const StoryLine& l = story[i];
        EXPECT_EQ(l.side, goals[i].side) << i;
        EXPECT_EQ(l.sideGoal, goals[i].sideGoal) << i;
        if (!goals[i].scorer.empty()) {
            EXPECT_NE(l.text.find(goals[i].scorer), std::string::npos) << l.text;
        }
        EXPECT_NE(l.text.find(goals[i].score), std::string::npos) << l.text;
    }
    // A goal nobody could score is told without a name.
    EXPECT_TRUE(story[1].text == "Hosté zvyšují na 0:2." ||
                story[1].text == "Gól! Míč je v síti, 0:2.")
        << story[1].text;
}

TEST(MatchStory, TheWordingIsFixedByTheDayTheClubsAndTheMinute) {
    const MatchReport base = reportOf({{10, "10. Jan Novák"}}, {});
    EXPECT_EQ(matchStory(base)[0].text, matchStory(base)[0].text);
    // Over the minutes of one match every wording of a leading goal is met.
    std::set<std::string> seen;
    for (int minute = 1; minute <= 89; ++minute)
        seen.insert(goalWording(storyHash(2001, 12, 101, 107, minute), "Jan Novák", true, 1, 0));
    EXPECT_EQ(seen.size(), 6u);
    // Another day, another pair of clubs or another year tells some minute
    // otherwise; the same five numbers always give the same hash.
    const auto differs = [](int year, int day, int home, int away) {
        for (int minute = 1; minute <= 89; ++minute)
            if (storyHash(year, day, home, away, minute) % 6 !=
                storyHash(2001, 12, 101, 107, minute) % 6)
                return true;
        return false;
    };
    EXPECT_TRUE(differs(2001, 13, 101, 107));
    EXPECT_TRUE(differs(2001, 12, 102, 107));
    EXPECT_TRUE(differs(2001, 12, 101, 108));
    EXPECT_TRUE(differs(2002, 12, 101, 107));
    EXPECT_FALSE(differs(2001, 12, 101, 107));
    EXPECT_NE(storyHash(2001, 12, 101, 107, 10), storyHash(2001, 12, 107, 101, 10))
        << "home and away are not interchangeable";
}

TEST(MatchStory, AMatchUsesEveryWordingOnceBeforeItRepeatsOne) {
    // One scorer extends the lead five times: five goals of one kind, told in
    // five different ways (the score and the name taken out).
    std::vector<GoalLine> home;
    for (int minute : {10, 20, 30, 40, 50, 60, 70, 80})
        home.push_back({minute, std::to_string(minute) + ". Jan Novák"});
    const auto story = matchStory(reportOf(home, {}));
    std::vector<std::string> extends;
    for (const StoryLine& l : story) {
        if (l.what != StoryWhat::Goal || l.home < 2)
            continue;
        std::string t = l.text;
        t.erase(t.find(std::to_string(l.home) + ":0"), 3);
        extends.push_back(t);
    }
    ASSERT_EQ(extends.size(), 7u);
    const std::set<std::string> firstFive(extends.begin(), extends.begin() + 5);
    EXPECT_EQ(firstFive.size(), 5u) << "no wording twice among the first goals";
    EXPECT_EQ(story, matchStory(reportOf(home, {}))) << "and the same every time";
}

TEST(MatchStory, NoWordingContradictsTheScore) {
    // For the side that scored: the words that would misstate the score.
    struct Case {
        bool homeScored;
        int home, away;
        std::vector<std::string> wrong;
    };
    const std::vector<std::string> lead{"vede", "vedení", "Vedoucí"};
    const std::vector<std::string> level{"vyrovnává", "Vyrovnáno", "srovnává"};
    const std::vector<std::string> more{"zvyšuje", "zvyšují", "odskakují", "přidává"};
    const std::vector<std::string> less{"snižuje", "snižují", "koriguje"};
    const auto join = [](std::initializer_list<std::vector<std::string>> lists) {
        std::vector<std::string> all;
        for (const auto& l : lists)
            all.insert(all.end(), l.begin(), l.end());
        return all;
    };
    const Case cases[] = {
        {true, 1, 0, join({level, more, less})},  // takes the lead
        {false, 1, 1, join({lead, more, less})},  // levels
        {true, 3, 1, join({lead, level, less})},  // extends the lead
        {false, 3, 1, join({lead, level, more})}, // pulls one back
    };
    for (const Case& c : cases) {
        for (std::uint32_t hash = 0; hash < 12; ++hash) {
            for (const std::string& scorer : {std::string("Jan Novák"), std::string()}) {
                const std::string text = goalWording(hash, scorer, c.homeScored, c.home, c.away);
                EXPECT_NE(text.find(std::to_string(c.home) + ":" + std::to_string(c.away)),
                          std::string::npos)
                    << text;
                for (const std::string& w : c.wrong)
                    EXPECT_EQ(text.find(w), std::string::npos) << text;
                // The side named is the side that scored.
                const auto other = c.homeScored
                                       ? std::vector<std::string>{"Hosté", "hosté", "hosty"}
                                       : std::vector<std::string>{"Domácí", "domácí"};
                for (const std::string& w : other)
                    EXPECT_EQ(text.find(w), std::string::npos) << text;
            }
        }
    }
}

} // namespace
} // namespace dravelin
