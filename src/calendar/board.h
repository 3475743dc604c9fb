// The results board: eight rows of pairings with pages, filled by the same
// rules by every match day. The window only draws the view.
#pragma once

#include "core/ui.h"
#include "records/gamefiles.h"

#include <array>
#include <string>
#include <vector>

namespace dravelin {

enum class NameColour { Default, Green, Red };

struct BoardSide {
    fs::path crest;
    std::string name; // UTF-8 short name
    std::string goals;
    NameColour colour = NameColour::Default;
};

struct BoardRow {
    BoardSide home, away;
    bool byDraw = false; // a level tie that the draw decided
};

// What the board and the day's news say of a tie the draw decided.
inline constexpr const char* kDecidedByDraw = "o postupu rozhodl los";

struct BoardView {
    std::string title = "Ligové kolo";
    std::string button = "OK";
    std::array<BoardRow, 8> rows{};
};

// One pairing of a day as the board shows it.
struct BoardPairing {
    TClub home, away;
    int homeGoals = 0, awayGoals = 0;
    bool showGoals = true;
    int through = 0;     // second legs: 1 home side goes through, 2 away side, 0 none
    bool byDraw = false; // level after the match(es): the draw's goal decided it
};

class ResultsBoard {
public:
    explicit ResultsBoard(const ProgramFolder& program);

    const BoardView& view() const { return view_; }
    void setTitle(const std::string& title) { view_.title = title; }
    void setButton(const std::string& text) { view_.button = text; }
    // Every text emptied and every picture the empty crest.
    void blank();
    void resetColours();
    // Writes pairing i (from 1) into its row; the club with the manager's short
    // name in red, none when that name is empty.
    void fillRow(int i, const BoardPairing& p, const std::string& managerShortName);
    // Fills and shows the day's pairings page by page, eight a page.
    void show(UserInterface& ui, const std::vector<BoardPairing>& pairings,
              const std::string& managerShortName);

    // The same pages for a day that decides each pairing before it fills the
    // next row: start() prepares the board for n pairings, add() fills the
    // next row and shows a full page when more pairings follow, finish()
    // shows the last page.
    void start(int n);
    void add(UserInterface& ui, const BoardPairing& p, const std::string& managerShortName);
    void finish(UserInterface& ui);

private:
    fs::path emptyCrest_;
    fs::path crestOf(const TClub& c) const;
    ProgramFolder program_;
    BoardView view_;
    int pageTotal_ = 0;  // pairings of the day being shown
    int pageFilled_ = 0; // of them already in a row
};

} // namespace dravelin
