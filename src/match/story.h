// The match tells its story: what a clock running from the kick-off to 90'
// shows of a match already played. The story only retells the match's report
// (its goals and their minutes); it draws nothing, so the game's random
// source is never touched. The wording of a goal follows from a hash of the
// day, the clubs and the minute: the same match is always told the same way.
#pragma once

#include "match/hra.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dravelin {

inline constexpr int kHalfTimeMinute = 45;
inline constexpr int kFullTimeMinute = 90;

enum class StoryWhat { Goal, HalfTime, End };

// One line of the story, with the score after it.
struct StoryLine {
    int minute = 0; // a goal's minute (1..89), 45 for the half time, 90 for the end
    StoryWhat what = StoryWhat::Goal;
    int side = 0;     // a goal: 0 the home side, 1 the away side
    int sideGoal = 0; // a goal: its place among the side's goals ordered by minute, from 0
    int home = 0;     // the home goals so far
    int away = 0;     // the away goals so far
    std::string text; // UTF-8, without the minute
    bool operator==(const StoryLine&) const = default;
};

// The story of the match: its goals by minute (in one minute the home side's
// first, each side's in the order the match drew them), "Poločas x:y" after
// the goals of the 45th minute, and "Konec zápasu" at 90'.
std::vector<StoryLine> matchStory(const MatchReport& report);

// The hash that picks a goal's wording: of the game's day (year and calendar
// day), the two clubs and the minute.
std::uint32_t storyHash(int year, int day, std::int32_t homeCode, std::int32_t awayCode,
                        int minute);

// How many wordings a goal with a scorer has to choose from.
inline constexpr int kGoalWordings = 6;

// A goal's line: `scorer` (empty when nobody of the side could score it) made
// it `home`:`away`, for the home side when `homeScored`; `choice` picks one of
// the wordings that fit the score. In a story the choice is the goal's hash,
// moved on to the next wording not yet used in the match.
std::string goalWording(std::uint32_t choice, const std::string& scorer, bool homeScored, int home,
                        int away);

} // namespace dravelin
