// The line-up editor "Sestava": formation list, fourteen choice boxes, the
// pitch, validation and storing. The window only draws this model.
#pragma once

#include "core/game.h"
#include "match/lineup.h"
#include "players/positions.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dravelin {

class LineupEditor {
public:
    // Boxes: 0 goalkeeper, 1..5 defence D1..D5, 6..10 midfield M1..M5, 11..13 attack F1..F3.
    static constexpr int kBoxes = 14;
    static constexpr int kGoalkeeperBox = 0;
    static constexpr int kFirstDefenceBox = 1;
    static constexpr int kFirstMidfieldBox = 6;
    static constexpr int kFirstAttackBox = 11;

    struct PitchName {
        int box;
        std::string text; // UTF-8: the surname, the entry up to its first comma
        int centreX;      // pixels from the window's left edge
        int top;
    };

    LineupEditor(const TClub& club, const std::vector<TPlayer>& squad, int d);

    int formation() const { return formation_; }
    void setFormation(int index);
    bool boxVisible(int box) const;
    static Line lineOfBox(int box);
    // Entries of a box's list (UTF-8), the eligible players of its line in slot order.
    const std::vector<std::string>& entries(int box) const;
    // What keeps each entry's player out of later matches ("stop (n)" for
    // a suspension of the other kind, "konec kariéry"), empty when nothing:
    // the marks the window shows beside the entries.
    const std::vector<std::string>& marks(int box) const;
    // The squad slot (from 0) of an entry of a box's list, and the entry of a
    // slot's player in the list (-1 when the list does not offer him).
    int slotOfEntry(int box, int entry) const;
    int entryOfSlot(int box, int slot) const;
    int choice(int box) const { return choice_[static_cast<std::size_t>(box)]; }
    void choose(int box, int entry); // -1 empties the box

    // The warning that keeps the window open, or nothing when the line-up may be stored.
    std::optional<std::string> validate() const;
    bool duplicateWarning() const; // true when validate() fails on a duplicate
    // True when at least one of the seven formations can be filled whole
    // from the players the lists offer (a goalkeeper included).
    bool someFormationFits() const;
    std::vector<PitchName> pitch() const;

    // Formation text and the players' selected flags as the choices say.
    std::string formationText() const {
        return kFormations[static_cast<std::size_t>(formation_)].text;
    }
    void apply(std::vector<TPlayer>& squad) const;

private:
    int d_;
    int formation_ = 3;
    std::array<std::vector<std::string>, 4> lists_; // per line: entry texts
    std::array<std::vector<int>, 4> listSlots_;     // per line: squad slot of each entry
    std::array<std::vector<std::string>, 4> marks_; // per line: mark of each entry
    std::array<int, kBoxes> choice_{};
};

// The editor on the manager's club and squad as the files hold them, before
// a match of class d.
LineupEditor managerLineupEditor(const Game& game, int d);
// What "OK" stores once the editor has accepted the line-up: the formation
// into the club record, the chosen players of the shown boxes as the club's
// selected players, both written to the club's files.
void storeManagerLineup(Game& game, const LineupEditor& editor);
// Opens the editor for the manager's club before a match of class d and
// stores the confirmed formation and line-up.
void editManagerLineup(Game& game, int d);

} // namespace dravelin
