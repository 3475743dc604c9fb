// The line-up editor's model.
#include "match/lineup_editor.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

namespace dravelin {
namespace {

using testing::makePlayer;

// The order matters as well as the mix: indices 0 and 1 are goalkeepers, 2 to 7 defenders, 8 to 13
// midfielders and 14 to 17 forwards, and a test below reaches Obr1 as s[2]. Each outfield line has
// more players than the tests' formations ask for, so a box stays empty here only because nobody
// was chosen for it.
std::vector<TPlayer> squad() {
    std::vector<TPlayer> s{makePlayer(Line::Goalkeeper, 60, 55, "Brankář"),
                           makePlayer(Line::Goalkeeper, 40, 40, "Náhradní")};
    for (int i = 1; i <= 6; ++i)
        s.push_back(makePlayer(Line::Defender, 50, 50, ("Obr" + std::to_string(i)).c_str()));
    for (int i = 1; i <= 6; ++i)
        s.push_back(makePlayer(Line::Midfielder, 50, 50, ("Zál" + std::to_string(i)).c_str()));
    for (int i = 1; i <= 4; ++i)
        s.push_back(makePlayer(Line::Forward, 50, 50, ("Út" + std::to_string(i)).c_str()));
    return s;
}

TClub clubWith(const char* formation) {
    TClub c;
    c.formation.set(formation);
    return c;
}

// Selects the automatic line-up for the formation and opens the editor on it.
LineupEditor open(const char* formation, std::vector<TPlayer> s, int d = kDomestic) {
    const TClub c = clubWith(formation);
    // Selecting comes first because the editor takes its starting choices from the selected
    // players. The same d goes to both, so they agree on who may play. s is a by-value copy, so
    // the caller's squad keeps its order and marks.
    sortAndSelect(s, clubFormation(c), d);
    return LineupEditor(c, s, d);
}

TEST(LineupEditor, EntriesAndChoicesFollowTheSquad) {
    const LineupEditor e = open("4-3-3", squad());
    EXPECT_EQ(e.formationText(), "4-3-3");
    ASSERT_EQ(e.entries(LineupEditor::kGoalkeeperBox).size(), 2u);
    EXPECT_EQ(e.entries(LineupEditor::kGoalkeeperBox)[0], "Brankář, Jan (57)") << "(60 + 55) div 2";
    EXPECT_EQ(e.choice(LineupEditor::kGoalkeeperBox), 0);
    // A choice is a zero-based place in the box's list, and -1 means empty. Each box starts on a
    // different player: D1 on entry 0, D4 on entry 3.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(e.choice(LineupEditor::kFirstDefenceBox + k), k);
    EXPECT_EQ(e.choice(LineupEditor::kFirstDefenceBox + 4), -1)
        << "a fifth defender was not picked";
    EXPECT_FALSE(e.boxVisible(LineupEditor::kFirstDefenceBox + 4));
    EXPECT_TRUE(e.boxVisible(LineupEditor::kFirstAttackBox + 2));
    EXPECT_FALSE(e.validate().has_value());
    const auto pitch = e.pitch();
    // The pitch runs from the goalkeeper forwards: 0 is the goalkeeper, 1 to 4 the defenders, 5 to
    // 7 the midfielders and 8 to 10 the forwards.
    ASSERT_EQ(pitch.size(), 11u);
    EXPECT_EQ(pitch[0].text, "Brankář") << "the text up to the first comma";
    EXPECT_EQ(pitch[0].centreX, 24 + 325 / 2);
    EXPECT_EQ(pitch[0].top, 412);
    // 3 forwards: F1 left, F2 right, F3 centre and highest.
    EXPECT_EQ(pitch[8].centreX, 120);
    EXPECT_EQ(pitch[9].centreX, 253);
    EXPECT_EQ(pitch[10].centreX, 24 + 325 / 2);
    // Tops grow downwards, so 64 is near the upper edge and the goalkeeper's 412 near the lower
    // one.
    EXPECT_EQ(pitch[10].top, 64);
}

TEST(LineupEditor, SwitchingTo442HidesTheThirdForward) {
    std::vector<TPlayer> s = squad();
    // This test selects on its own s instead of calling open, which would sort and mark a copy.
    // apply needs the very squad the editor was built from.
    sortAndSelect(s, kFormations[4], kDomestic);
    LineupEditor e(clubWith("4-3-3"), s, kDomestic);
    e.setFormation(3); // 4-4-2
    EXPECT_FALSE(e.boxVisible(LineupEditor::kFirstAttackBox + 2));
    EXPECT_EQ(e.choice(LineupEditor::kFirstAttackBox + 2), 2) << "a hidden box keeps its choice";
    // 4-3-3 filled three midfield boxes with entries 0 to 2, so M4 appears empty. Entry 3 is the
    // next unused midfielder; without him validate would report an incomplete line-up.
    e.choose(LineupEditor::kFirstMidfieldBox + 3, 3);
    ASSERT_FALSE(e.validate().has_value());
    e.apply(s);
    int forwards = 0;
    for (const TPlayer& p : s)
        forwards += p.selected && lineOf(p) == Line::Forward;
    EXPECT_EQ(forwards, 2) << "the player left in F3 is not selected";
    EXPECT_EQ(e.formationText(), "4-4-2");
}

TEST(LineupEditor, SwitchingTo541ShowsEmptyDefenceBoxes) {
    LineupEditor e = open("3-4-3", squad());
    e.setFormation(0); // 5-4-1
    EXPECT_TRUE(e.boxVisible(LineupEditor::kFirstDefenceBox + 3));
    EXPECT_EQ(e.choice(LineupEditor::kFirstDefenceBox + 3), -1);
    // The squad has six defenders, so 5-4-1 can be filled and the empty D4 and D5 are refused.
    EXPECT_EQ(e.validate(), "Sestava není kompletní!");
    // D4 and D5 both hold -1 here, yet two empty boxes do not count as the same player.
    EXPECT_FALSE(e.duplicateWarning());
}

TEST(LineupEditor, DuplicatesCountOnlyBetweenShownBoxes) {
    LineupEditor e = open("5-3-2", squad());
    e.choose(LineupEditor::kFirstDefenceBox + 3, 0); // D4 = D1's player
    EXPECT_EQ(e.validate(), "Některý hráč je zadán vícekrát!");
    EXPECT_TRUE(e.duplicateWarning());
    // Giving D4 its own player back clears the first duplicate, so the next warning can come from
    // D5 alone.
    e.choose(LineupEditor::kFirstDefenceBox + 3, 3);
    e.choose(LineupEditor::kFirstDefenceBox + 4, 0); // D5 = D1's player
    EXPECT_TRUE(e.duplicateWarning());
    e.setFormation(3); // 4-4-2 hides D5
    EXPECT_FALSE(e.duplicateWarning()) << "a hidden D5 is no duplicate";
    // A duplicate is reported before an empty box.
    e.choose(LineupEditor::kFirstMidfieldBox + 3, -1);
    // M4 is now empty and D2 repeats D1's player, so both faults are present and the message shows
    // which one is reported first.
    e.choose(LineupEditor::kFirstDefenceBox + 1, 0);
    EXPECT_EQ(e.validate(), "Některý hráč je zadán vícekrát!");
}

TEST(LineupEditor, SuspendedPlayersMissOnlyFromTheirKindOfMatch) {
    std::vector<TPlayer> s = squad();
    // The status has to be set before open, since selection and the lists are worked out there.
    s[2].status = 201; // Obr1, suspended for a domestic match
    const auto contains = [](const LineupEditor& e, const std::string& surname) {
        // The search includes the comma after the surname, so that Obr1 would not match a longer
        // name such as Obr10. Finding it at position 0 makes this a prefix test.
        for (const auto& entry : e.entries(LineupEditor::kFirstDefenceBox))
            if (entry.rfind(surname + ",", 0) == 0)
                return true;
        return false;
    };
    EXPECT_FALSE(contains(open("4-4-2", s, kDomestic), "Obr1"));
    EXPECT_TRUE(contains(open("4-4-2", s, kEuropean), "Obr1"));
}

// A squad whose lines offer the given numbers of eligible players; each
// line also has one injured player, who is offered nowhere.
std::vector<TPlayer> squadOf(int goalkeepers, int defenders, int midfielders, int forwards) {
    std::vector<TPlayer> s;
    const auto add = [&](Line line, int count, const char* name) {
        for (int i = 0; i < count; ++i)
            s.push_back(makePlayer(line, 50, 50, (name + std::to_string(i + 1)).c_str()));
        // The injured player is rated above the others, so a list that wrongly let him in would be
        // longer than the count given. With 4 defenders the squad holds five defender records but
        // offers four.
        s.push_back(makePlayer(line, 70, 70, "Zraněný", 4));
    };
    add(Line::Goalkeeper, goalkeepers, "Brankář");
    add(Line::Defender, defenders, "Obr");
    add(Line::Midfielder, midfielders, "Zál");
    add(Line::Forward, forwards, "Út");
    return s;
}

// Subtracting this from a box number gives the box's place within its line, counted from 0.
int firstBoxOf(Line line) {
    switch (line) {
    case Line::Goalkeeper:
        return LineupEditor::kGoalkeeperBox;
    case Line::Defender:
        return LineupEditor::kFirstDefenceBox;
    case Line::Midfielder:
        return LineupEditor::kFirstMidfieldBox;
    default:
        return LineupEditor::kFirstAttackBox;
    }
}

TEST(LineupEditor, EmptyBoxesOnlyWhereNoFormationCanBeFilled) {
    struct Case {
        const char* what;
        int goalkeepers, defenders, midfielders, forwards;
        const char* formation;
        std::vector<int> emptied; // shown boxes left empty on top of those the lists cannot fill
        // fits says whether the eligible players can fill at least one formation; accepted says
        // whether validate passes the line-up. Both are true only when the shown boxes are whole.
        bool fits, accepted;
    };
    const int f2 = LineupEditor::kFirstAttackBox + 1, f3 = f2 + 1;
    // An empty box is excused only when no formation fits and the line has run out of players.
    // With 3 + 3 + 3 there are nine outfield players for ten places, so 4-4-2 may leave D4, M4
    // empty. In the last case D1 is emptied too, which makes two gaps where the three defenders
    // explain only one.
    const Case cases[] = {
        {"4 defenders: 5-4-1 leaves D5 empty, 4-4-2 would be whole",
         1,
         4,
         6,
         3,
         "5-4-1",
         {},
         true,
         false},
        {"4 defenders: 4-4-2 is whole", 1, 4, 6, 3, "4-4-2", {}, true, true},
        {"3 defenders: 4-5-1 leaves D4 empty, 3-5-2 would be whole",
         1,
         3,
         5,
         2,
         "4-5-1",
         {},
         true,
         false},
        {"2 forwards: 4-3-3 leaves F3 empty, 4-4-2 would be whole",
         1,
         5,
         5,
         2,
         "4-3-3",
         {},
         true,
         false},
        {"a whole squad with a box emptied by hand", 1, 5, 5, 3, "3-4-3", {f3}, true, false},
        {"no eligible goalkeeper: no formation, the goalkeeper box stays empty",
         0,
         5,
         5,
         3,
         "4-4-2",
         {},
         false,
         true},
        {"3 + 3 + 3 outfield players fill no formation", 1, 3, 3, 3, "4-4-2", {}, false, true},
        {"2 defenders fill no formation: D3 stays empty", 1, 2, 5, 3, "3-4-3", {}, false, true},
        {"no formation, yet a box its line can fill must be filled",
         1,
         3,
         3,
         3,
         "4-4-2",
         {f2},
         false,
         false},
        {"no formation, and a line short of one box refuses another empty one",
         1,
         3,
         3,
         3,
         "4-4-2",
         {LineupEditor::kFirstDefenceBox},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineupEditor e =
            open("4-4-2", squadOf(c.goalkeepers, c.defenders, c.midfielders, c.forwards));
        e.setFormation(formationIndex(c.formation));
        // Each line's boxes from the top of its list, as far as it goes.
        for (int box = 0; box < LineupEditor::kBoxes; ++box) {
            const int place = box - firstBoxOf(LineupEditor::lineOfBox(box));
            // With three defenders D4 has place 3, which is past the list, so it gets -1. Hidden
            // boxes are filled too, which does no harm because validate looks at the shown ones.
            e.choose(box, place < static_cast<int>(e.entries(box).size()) ? place : -1);
        }
        // Emptying has to follow the loop above, which would otherwise fill these boxes again.
        for (int box : c.emptied)
            e.choose(box, -1);
        // The answer depends on the eligible players and not on the current choices: emptying F3
        // by hand leaves it true.
        EXPECT_EQ(e.someFormationFits(), c.fits);
        if (c.accepted)
            EXPECT_EQ(e.validate(), std::nullopt);
        else
            EXPECT_EQ(e.validate(), "Sestava není kompletní!");
    }
}

TEST(LineupEditor, editManagerLineupStoresFormationAndSelection) {
    testing::MiniLeague league(1);
    league.squads[0] = squad();
    league.clubs[0].formation.set("4-4-2");
    league.write();
    struct Picker : HeadlessUi {
        void editLineup(LineupEditor& e) override {
            e.setFormation(6); // 3-4-3
            // 4-4-2 selected two forwards, so F3 becomes visible empty. Entry 3 is a forward not
            // yet in a box, which completes the eleven.
            e.choose(LineupEditor::kFirstAttackBox + 2, 3);
        }
    } ui;
    ScriptedRandom rnd;
    // srovnej works on the league's directory, so the squad and formation must have been written
    // before this call.
    srovnej(league.dir(), 1, 1, kDomestic);
    Game game = league.game(rnd, ui);
    editManagerLineup(game, kDomestic);
    EXPECT_EQ(league.club(1).formation.str(), "3-4-3");
    // The counts are indexed by the numeric value of Line, from goalkeeper 0 to forward 3. The
    // expected 1 + 3 + 4 + 3 makes eleven, so D4 of the old 4-4-2 must have lost his mark.
    int counts[4] = {};
    for (const TPlayer& p : league.squad(1))
        if (p.selected)
            ++counts[static_cast<int>(lineOf(p))];
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 3);
    EXPECT_EQ(counts[2], 4);
    EXPECT_EQ(counts[3], 3);
}

} // namespace
} // namespace dravelin
