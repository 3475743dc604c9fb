// A user interface without a display: it answers every question on its own
// (no, unless told otherwise), confirms line-ups as they stand (unless told a
// line-up to set) and skips the screens, keeping what it was shown for the
// tests.
#pragma once

#include "core/ui.h"

#include <functional>
#include <string>
#include <vector>

namespace dravelin {

class HeadlessUi : public UserInterface {
public:
    struct Message {
        std::string title, text;
    };

    bool answerYes = false; // answer to every question
    bool keepBoards = true; // keep copies of the board pages shown
    std::vector<Message> messages;
    std::vector<std::string> questions;
    std::vector<std::string> moneyShown;     // texts of the money display, in order
    std::vector<std::string> questionTitles; // the title of each question
    std::vector<BoardView> boards;
    std::vector<RetiredRow> retired;
    std::vector<GroupPage> groupPages;
    int matchesShown = 0;
    int lineupsEdited = 0;
    int tablesShown = 0;
    int progressSteps = 0;
    int progressMaximum = 0;
    // When set, receives every message and question as it happens, one line
    // each: "Title: text", a question followed by " -> ano" or " -> ne".
    std::function<void(const std::string& line)> echo;
    // When set, answers the line-up editor in place of confirming the line-up
    // as it stands: it sets the editor's formation and choices, and throws
    // when the editor refuses them, which abandons the match and its day.
    std::function<void(LineupEditor& editor)> answerLineup;

    HeadlessUi();
    ~HeadlessUi() override;

    void message(const std::string& text, const std::string& title) override;
    bool ask(const std::string& text, const std::string& title = "Otázka") override;
    void showMoney(const std::string& text) override;
    void editLineup(LineupEditor& editor) override;
    void showMatch(const MatchReport& report) override;
    void showBoard(const BoardView& board) override;
    void showTables(const LeagueTables& tables) override;
    void showGroups(const GroupPage& page) override;
    void showRetired(const std::vector<RetiredRow>& rows) override;
    void progressStart(int maximum) override;
    void progressStep() override;
    void progressEnd() override;
};

} // namespace dravelin
