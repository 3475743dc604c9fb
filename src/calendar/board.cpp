/*
 * Turns a day's pairings into pages of eight rows in one shared view and hands that view to the
 * user interface page by page. A day runs as start(), one add() per pairing, then finish(); show()
 * does this for a ready list. The page counters set by start() decide when add() shows a page.
 */
#include "calendar/board.h"

#include "records/cp1250.h"

namespace dravelin {

ResultsBoard::ResultsBoard(const ProgramFolder& program)
    : emptyCrest_(program.crestPicture(0)), program_(program) {
    blank();
}

fs::path ResultsBoard::crestOf(const TClub& c) const {
    return program_.crestPicture(c.crest);
}

// Leaves the colours, title and button as they were; resetColours() handles the colours.
void ResultsBoard::blank() {
    for (BoardRow& r : view_.rows) {
        r.byDraw = false;
        for (BoardSide* s : {&r.home, &r.away}) {
            s->crest = emptyCrest_;
            s->name.clear();
            s->goals.clear();
        }
    }
}

void ResultsBoard::resetColours() {
    for (BoardRow& r : view_.rows) {
        r.home.colour = NameColour::Default;
        r.away.colour = NameColour::Default;
    }
}

void ResultsBoard::fillRow(int i, const BoardPairing& p, const std::string& managerShortName) {
    BoardRow& row = view_.rows[static_cast<std::size_t>((i - 1) % 8)];
    const auto fill = [&](BoardSide& side, const TClub& club, int goals, bool through) {
        side.crest = crestOf(club);
        side.name = cp1250ToUtf8(club.shortName.str());
        side.goals = p.showGoals ? std::to_string(goals) : std::string();
        side.colour = through ? NameColour::Green : NameColour::Default;
        // Comes last so that red wins over the green of a side going through.
        if (!managerShortName.empty() && club.shortName.sameText(managerShortName))
            side.colour = NameColour::Red;
    };
    fill(row.home, p.home, p.homeGoals, p.through == 1);
    fill(row.away, p.away, p.awayGoals, p.through == 2);
    row.byDraw = p.byDraw;
}

void ResultsBoard::show(UserInterface& ui, const std::vector<BoardPairing>& pairings,
                        const std::string& managerShortName) {
    start(static_cast<int>(pairings.size()));
    for (const BoardPairing& p : pairings)
        add(ui, p, managerShortName);
    finish(ui);
}

void ResultsBoard::start(int n) {
    pageTotal_ = n;
    pageFilled_ = 0;
    // With eight or more pairings the first page overwrites all the rows, so only a shorter day
    // needs old ones cleared.
    if (n < 8)
        blank();
    if (n > 8)
        view_.button = "Další";
}

void ResultsBoard::add(UserInterface& ui, const BoardPairing& p,
                       const std::string& managerShortName) {
    const int i = ++pageFilled_;
    fillRow(i, p, managerShortName);
    // The last page is left to finish(), so 16 pairings show one page here, not two. With 20,
    // pages go out at 8 and 16; after 16 only 4 remain, so the button changes and the rows are
    // emptied.
    if (i % 8 == 0 && i < pageTotal_) {
        ui.showBoard(view_);
        if (pageTotal_ - i <= 8) {
            view_.button = "OK";
            blank();
        }
    }
}

void ResultsBoard::finish(UserInterface& ui) {
    ui.showBoard(view_);
}

} // namespace dravelin
