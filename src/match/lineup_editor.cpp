/*
 * Models the manual choice of a line-up: squad slots become list entries per line, boxes hold
 * indexes into those lists, and the chosen entries end up as selected flags. The constructor
 * builds the lists and prefills the boxes; setFormation then changes only which boxes are shown,
 * and validate, pitch and apply pass over hidden ones. editManagerLineup runs the whole path. It
 * reads the squad once for the editor and again for storing, so the squad's order in the files
 * must not change in between.
 */
#include "match/lineup_editor.h"

#include "records/cp1250.h"

namespace dravelin {

namespace {

struct BoxRange {
    int first, count;
};

// The counts are the most that a formation in kFormations asks of the line, which gives 1 + 5 + 5
// + 3 = 14 boxes. Line::None would fall into the attack range, so the constructor skips such
// players before calling this.
BoxRange rangeOf(Line line) {
    switch (line) {
    case Line::Goalkeeper:
        return {LineupEditor::kGoalkeeperBox, 1};
    case Line::Defender:
        return {LineupEditor::kFirstDefenceBox, 5};
    case Line::Midfielder:
        return {LineupEditor::kFirstMidfieldBox, 5};
    default:
        return {LineupEditor::kFirstAttackBox, 3};
    }
}

// Where the names stand on the pitch: centre x and top edge by line size.
constexpr int kMid = 24 + 325 / 2;

} // namespace

LineupEditor::LineupEditor(const TClub& club, const std::vector<TPlayer>& squad, int d) : d_(d) {
    choice_.fill(-1);
    const int fi = formationIndex(club.formation.str());
    formation_ = fi < 0 ? 3 : fi;
    std::array<int, 4> nextBox{};
    // The three per-line arrays grow together, so one entry index fits them all. Entries count the
    // eligible players of one line, slots the whole squad: if slots 0 and 1 hold goalkeepers and
    // slot 2 the first eligible defender, he is defence entry 0 with slot 2.
    for (std::size_t slot = 0; slot < squad.size(); ++slot) {
        const TPlayer& p = squad[slot];
        const Line line = lineOf(p);
        if (line == Line::None || !eligible(p.status, d))
            continue;
        const auto li = static_cast<std::size_t>(line);
        const int entry = static_cast<int>(lists_[li].size());
        lists_[li].push_back(cp1250ToUtf8(p.surname.str() + ", " + p.firstName.str() + " (" +
                                          std::to_string((p.fitness + p.technique) / 2) + ")"));
        listSlots_[li].push_back(static_cast<int>(slot));
        marks_[li].push_back(availabilityText(p.status));
        if (p.selected) {
            const BoxRange r = rangeOf(line);
            if (line == Line::Goalkeeper) {
                choice_[static_cast<std::size_t>(r.first)] = entry; // the last one wins
            } else if (nextBox[li] < r.count) {
                // The limit is the line's box count, not the formation's number: with "4-4-2" and
                // five selected defenders, D5 is filled but hidden, and apply leaves that player
                // out.
                choice_[static_cast<std::size_t>(r.first + nextBox[li]++)] = entry;
            }
        }
    }
}

// An index outside the table is ignored. The choices stay, so a player in a box that gets hidden
// is back when a later formation shows it again.
void LineupEditor::setFormation(int index) {
    if (index >= 0 && index < static_cast<int>(kFormations.size()))
        formation_ = index;
}

Line LineupEditor::lineOfBox(int box) {
    if (box == kGoalkeeperBox)
        return Line::Goalkeeper;
    if (box < kFirstMidfieldBox)
        return Line::Defender;
    if (box < kFirstAttackBox)
        return Line::Midfielder;
    return Line::Forward;
}

bool LineupEditor::boxVisible(int box) const {
    const Formation& f = kFormations[static_cast<std::size_t>(formation_)];
    const Line line = lineOfBox(box);
    // Box 9 gives 9 - 6 + 1 = 4, the fourth midfield place, which "4-4-2" shows and "5-3-2" hides.
    const int k = box - rangeOf(line).first + 1; // 1-based place within its line
    switch (line) {
    case Line::Goalkeeper:
        return true;
    case Line::Defender:
        return k <= f.defenders;
    case Line::Midfielder:
        return k <= f.midfielders;
    default:
        return k <= f.forwards;
    }
}

const std::vector<std::string>& LineupEditor::entries(int box) const {
    return lists_[static_cast<std::size_t>(lineOfBox(box))];
}

const std::vector<std::string>& LineupEditor::marks(int box) const {
    return marks_[static_cast<std::size_t>(lineOfBox(box))];
}

// The -1 of an empty box comes back as -1, so choice(box) can be passed in unchecked.
int LineupEditor::slotOfEntry(int box, int entry) const {
    const std::vector<int>& slots = listSlots_[static_cast<std::size_t>(lineOfBox(box))];
    return entry >= 0 && entry < static_cast<int>(slots.size())
               ? slots[static_cast<std::size_t>(entry)]
               : -1;
}

int LineupEditor::entryOfSlot(int box, int slot) const {
    const std::vector<int>& slots = listSlots_[static_cast<std::size_t>(lineOfBox(box))];
    for (std::size_t e = 0; e < slots.size(); ++e)
        if (slots[e] == slot)
            return static_cast<int>(e);
    return -1;
}

// A bad box number changes nothing, while a bad entry empties the box. Each stored choice is thus
// -1 or a valid index into its box's list, and pitch and apply index the lists relying on that.
void LineupEditor::choose(int box, int entry) {
    if (box < 0 || box >= kBoxes)
        return;
    const int n = static_cast<int>(entries(box).size());
    choice_[static_cast<std::size_t>(box)] = entry >= 0 && entry < n ? entry : -1;
}

// Entry numbers are comparable only within one line, since entry 2 of the defence and entry 2 of
// the midfield are different players. Empty boxes must be left out because they all hold -1 and
// would match each other.
bool LineupEditor::duplicateWarning() const {
    for (int a = 0; a < kBoxes; ++a)
        for (int b = a + 1; b < kBoxes; ++b)
            if (lineOfBox(a) == lineOfBox(b) && boxVisible(a) && boxVisible(b) && choice(a) >= 0 &&
                choice(a) == choice(b))
                return true;
    return false;
}

bool LineupEditor::someFormationFits() const {
    const auto offered = [&](Line line) {
        return static_cast<int>(lists_[static_cast<std::size_t>(line)].size());
    };
    if (offered(Line::Goalkeeper) < 1)
        return false;
    for (const Formation& f : kFormations)
        if (offered(Line::Defender) >= f.defenders && offered(Line::Midfielder) >= f.midfielders &&
            offered(Line::Forward) >= f.forwards)
            return true;
    return false;
}

std::optional<std::string> LineupEditor::validate() const {
    if (duplicateWarning())
        return std::string("Některý hráč je zadán vícekrát!");
    // Every shown box must hold a player as long as one of the formations
    // can be filled whole from the eligible players. A squad that can fill
    // none may leave the boxes its lines cannot fill empty (the others it
    // must fill), so that it never traps the manager in the editor.
    const bool fits = someFormationFits();
    for (int box = 0; box < kBoxes; ++box) {
        if (!boxVisible(box) || choice(box) >= 0)
            continue;
        const int place = box - rangeOf(lineOfBox(box)).first + 1;
        // With no formation fitting and three eligible defenders under "4-4-2", D1 to D3 must be
        // filled, while D4 has place 4 > 3 and may stay empty.
        if (fits || place <= static_cast<int>(entries(box).size()))
            return std::string("Sestava není kompletní!");
    }
    return std::nullopt;
}

std::vector<LineupEditor::PitchName> LineupEditor::pitch() const {
    std::vector<PitchName> out;
    const Formation& f = kFormations[static_cast<std::size_t>(formation_)];
    auto surname = [&](int box) {
        // Reached only after place has found a choice of at least 0; -1 cast to size_t would index
        // far outside the list.
        const std::string& e = entries(box)[static_cast<std::size_t>(choice(box))];
        return e.substr(0, e.find(','));
    };
    auto place = [&](int box, int x, int y) {
        if (boxVisible(box) && choice(box) >= 0)
            out.push_back({box, surname(box), x, y});
    };
    place(kGoalkeeperBox, kMid, 412);
    static const int def5[5][2] = {{80, 312}, {130, 344}, {kMid, 376}, {243, 344}, {293, 312}};
    static const int def4[4][2] = {{80, 312}, {130, 344}, {243, 344}, {293, 312}};
    static const int def3[3][2] = {{130, 344}, {kMid, 376}, {243, 344}};
    static const int mid5[5][2] = {{80, 144}, {130, 192}, {kMid, 248}, {243, 192}, {293, 144}};
    static const int mid4[4][2] = {{80, 144}, {130, 192}, {243, 192}, {293, 144}};
    static const int mid3[3][2] = {{130, 192}, {kMid, 248}, {243, 192}};
    static const int fwd1[1][2] = {{kMid, 64}};
    static const int fwd2[2][2] = {{120, 88}, {253, 88}};
    // The middle spot comes last, so F1 and F2 stand where they do with two forwards.
    static const int fwd3[3][2] = {{120, 88}, {253, 88}, {kMid, 64}}; // F1, F2, F3
    // A count without its own table falls to the last one, so a formation with six defenders would
    // read past the three rows of def3.
    const int(*def)[2] = f.defenders == 5 ? def5 : f.defenders == 4 ? def4 : def3;
    const int(*mid)[2] = f.midfielders == 5 ? mid5 : f.midfielders == 4 ? mid4 : mid3;
    const int(*fwd)[2] = f.forwards == 3 ? fwd3 : f.forwards == 2 ? fwd2 : fwd1;
    for (int k = 0; k < f.defenders; ++k)
        place(kFirstDefenceBox + k, def[k][0], def[k][1]);
    for (int k = 0; k < f.midfielders; ++k)
        place(kFirstMidfieldBox + k, mid[k][0], mid[k][1]);
    for (int k = 0; k < f.forwards; ++k)
        place(kFirstAttackBox + k, fwd[k][0], fwd[k][1]);
    return out;
}

void LineupEditor::apply(std::vector<TPlayer>& squad) const {
    for (TPlayer& p : squad)
        p.selected = 0;
    // Goes from box to entry to slot, so the squad must be in the order the constructor saw.
    for (int box = 0; box < kBoxes; ++box) {
        if (!boxVisible(box) || choice(box) < 0)
            continue;
        const auto li = static_cast<std::size_t>(lineOfBox(box));
        const auto slot =
            static_cast<std::size_t>(listSlots_[li][static_cast<std::size_t>(choice(box))]);
        // Skips a slot that a shorter squad no longer has.
        if (slot < squad.size())
            squad[slot].selected = 1;
    }
}

LineupEditor managerLineupEditor(const Game& game, int d) {
    const TClub club = game.managerClub();
    return LineupEditor(
        club, readSquad(game.files(), game.state.league, game.state.clubIndex, club.playerCount),
        d);
}

// Reads club and squad afresh and alters just the formation and the selected flags, so other
// changes made to these records since the editor was built are kept.
void storeManagerLineup(Game& game, const LineupEditor& editor) {
    const int league = game.state.league;
    const int r = game.state.clubIndex;
    TClub club = readClub(game.files(), league, r);
    std::vector<TPlayer> squad = readSquad(game.files(), league, r, club.playerCount);
    club.formation.set(editor.formationText());
    editor.apply(squad);
    writeClub(game.files(), league, r, club);
    writeSquad(game.files(), league, r, squad);
}

void editManagerLineup(Game& game, int d) {
    LineupEditor editor = managerLineupEditor(game, d);
    game.ui.editLineup(editor);
    storeManagerLineup(game, editor);
}

} // namespace dravelin
