/*
 * Turns the report of a played match into timed text lines. matchStory merges both sides' goals by
 * minute, keeps a running score and puts the half-time line between the goals up to the 45th
 * minute and the later ones. For each goal storyHash proposes a wording, matchStory moves on past
 * those already used, and goalWording builds the sentence. The score has to be raised before
 * goalWording is called, because the sentence depends on the score after the goal.
 */
#include "match/story.h"

#include <algorithm>
#include <array>

namespace dravelin {

namespace {

// The score as the story writes it.
std::string scoreText(int home, int away) {
    return std::to_string(home) + ":" + std::to_string(away);
}

// What a goal did for the side that scored it.
enum class Turn { Lead, Extend, Level, Reduce };

// `own` already includes the new goal: 1:1 to 2:1 gives 1, Lead; 2:1 to 3:1 gives 2, Extend; 0:2
// to 1:2 gives -1, Reduce.
Turn turnOf(int own, int other) {
    const int diff = own - other;
    if (diff == 0)
        return Turn::Level;
    if (diff == 1)
        return Turn::Lead; // one ahead after a goal: level before it
    return diff > 1 ? Turn::Extend : Turn::Reduce;
}

// The scorer's name of a goal line: the text after the minute's ". ".
std::string scorerOf(const GoalLine& line) {
    // Cuts at the first ". ", so a later one stays in the name. A line without it gives an empty
    // name, for which goalWording has its own sentences.
    const std::size_t dot = line.text.find(". ");
    return dot == std::string::npos ? std::string() : line.text.substr(dot + 2);
}

} // namespace

std::uint32_t storyHash(int year, int day, std::int32_t homeCode, std::int32_t awayCode,
                        int minute) {
    // FNV-1a over the little-endian bytes of the five numbers, then the
    // final mix of MurmurHash3 so that the low bits vary with every input.
    std::uint32_t h = 2166136261u;
    for (const std::int32_t v : {static_cast<std::int32_t>(year), static_cast<std::int32_t>(day),
                                 homeCode, awayCode, static_cast<std::int32_t>(minute)}) {
        const auto u = static_cast<std::uint32_t>(v);
        // Shifting takes the lowest byte first whatever the machine's byte order, so the hash is
        // the same everywhere.
        for (int shift = 0; shift < 32; shift += 8) {
            h ^= (u >> shift) & 0xffu;
            h *= 16777619u;
        }
    }
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

std::string goalWording(std::uint32_t choice, const std::string& scorer, bool homeScored, int home,
                        int away) {
    const std::string x = scoreText(home, away);
    // The scoring side goes first: an away goal making it 1:2 is turnOf(2, 1), a lead.
    const Turn turn = homeScored ? turnOf(home, away) : turnOf(away, home);
    // The side as the subject ("Domácí vedou") and as the object ("posílá
    // hosty do vedení").
    const std::string side = homeScored ? "Domácí" : "Hosté";
    const std::string sideObject = homeScored ? "domácí" : "hosty";
    if (scorer.empty()) {
        std::string own;
        switch (turn) {
        case Turn::Lead:
            own = side + " jdou do vedení, " + x + ".";
            break;
        case Turn::Extend:
            own = side + " zvyšují na " + x + ".";
            break;
        case Turn::Level:
            own = "Vyrovnáno, " + x + ".";
            break;
        case Turn::Reduce:
            own = side + " snižují na " + x + ".";
            break;
        }
        // Only the parity counts here, so choices 0 and 2 give the same kind of sentence although
        // matchStory marks them as two wordings.
        return choice % 2 == 0 ? own : "Gól! Míč je v síti, " + x + ".";
    }
    const std::string& s = scorer;
    std::array<std::string, kGoalWordings> options;
    switch (turn) {
    case Turn::Lead:
        options = {"Gól! " + s + " posílá " + sideObject + " do vedení, " + x + ".",
                   s + " se trefil a " + (homeScored ? "domácí vedou " : "hosté vedou ") + x + ".",
                   "Vedoucí gól! Skóroval " + s + ", " + x + "."};
        break;
    case Turn::Extend:
        options = {s + " zvyšuje na " + x + ".", "Další gól! " + s + " přidává, " + x + ".",
                   side + " odskakují, skóroval " + s + ", " + x + "."};
        break;
    case Turn::Level:
        options = {s + " vyrovnává na " + x + ".", "Vyrovnáno! Trefil se " + s + ", " + x + ".",
                   s + " srovnává skóre, " + x + "."};
        break;
    case Turn::Reduce:
        options = {s + " snižuje na " + x + ".", s + " koriguje na " + x + ".",
                   side + " snižují, skóroval " + s + ", " + x + "."};
        break;
    }
    // The switch sets options 0 to 2 by the turn; these three suit any goal. Together they must
    // number kGoalWordings: a smaller value would put these indexes out of range, a larger one
    // could pick an empty string.
    options[3] = "Gól! " + s + " se trefil, " + x + ".";
    options[4] = s + " střílí a míč je v síti! " + x + ".";
    options[5] = "Branka! " + s + " nedal brankáři šanci, " + x + ".";
    return options[choice % options.size()];
}

std::vector<StoryLine> matchStory(const MatchReport& r) {
    struct Goal {
        int minute, side, sideGoal;
        std::string scorer;
    };
    std::vector<Goal> goals;
    for (int side = 0; side < 2; ++side) {
        const std::vector<GoalLine>& drawn = side == 0 ? r.homeScorers : r.awayScorers;
        // Never more than the lines drawn, since the copy below takes exactly this many. With 3
        // goals but 2 lines the story tells 2, and its score follows the told goals.
        const int count =
            std::min<int>(side == 0 ? r.homeGoals : r.awayGoals, static_cast<int>(drawn.size()));
        // The cut comes before the sorting, so lines beyond the count are dropped by drawing
        // order, even if their minute is the earliest.
        const std::vector<GoalLine> sorted =
            sortedGoalLines(std::vector<GoalLine>(drawn.begin(), drawn.begin() + count));
        for (int i = 0; i < count; ++i) {
            const GoalLine& g = sorted[static_cast<std::size_t>(i)];
            goals.push_back({g.minute, side, i, scorerOf(g)});
        }
    }
    // By minute; in one minute the home side's goals before the away side's.
    std::stable_sort(goals.begin(), goals.end(),
                     [](const Goal& a, const Goal& b) { return a.minute < b.minute; });

    std::vector<StoryLine> story;
    int home = 0, away = 0;
    bool halfTold = false;
    const auto half = [&] {
        story.push_back({kHalfTimeMinute, StoryWhat::HalfTime, 0, 0, home, away,
                         "Poločas " + scoreText(home, away)});
        halfTold = true;
    };
    // The wordings used so far: a match says each once before it repeats one.
    std::array<bool, kGoalWordings> used{};
    for (const Goal& g : goals) {
        // A goal in the 45th minute still counts towards the half-time score. The test precedes
        // the raising of the score, so at 1:0 a goal in the 50th minute leaves the half-time line
        // at 1:0.
        if (!halfTold && g.minute > kHalfTimeMinute)
            half();
        (g.side == 0 ? home : away) += 1;
        // Must come before the search below, which would never end with all flags set. The seventh
        // goal starts a new round.
        if (std::all_of(used.begin(), used.end(), [](bool u) { return u; }))
            used.fill(false);
        std::uint32_t choice =
            storyHash(r.year, r.day, r.homeCode, r.awayCode, g.minute) % kGoalWordings;
        // Wraps round at the end: a hash choice of 5 with 5 and 0 used moves to 0 and then 1.
        while (used[choice])
            choice = (choice + 1) % kGoalWordings;
        used[choice] = true;
        story.push_back({g.minute, StoryWhat::Goal, g.side, g.sideGoal, home, away,
                         goalWording(choice, g.scorer, g.side == 0, home, away)});
    }
    // Covers a match without a goal after the 45th minute, a goalless one included.
    if (!halfTold)
        half();
    story.push_back({kFullTimeMinute, StoryWhat::End, 0, 0, home, away, "Konec zápasu"});
    return story;
}

} // namespace dravelin
