/*
 * Stands in for the user: calls are recorded or counted in public members, and questions and
 * line-ups are answered from settings the owner makes beforehand. Nothing here clears the recorded
 * lists, so they grow over the object's lifetime.
 */
#include "session/headless_ui.h"

#include "calendar/board.h"
#include "calendar/tables.h"
#include "competitions/european_view.h"
#include "match/hra.h"
#include "match/lineup_editor.h"

namespace dravelin {

HeadlessUi::HeadlessUi() = default;
HeadlessUi::~HeadlessUi() = default;

namespace {
// A text of the question box on one line.
std::string oneLine(std::string text) {
    // Replaces character by character, so "\r\n" becomes two spaces.
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}
} // namespace

void HeadlessUi::message(const std::string& text, const std::string& title) {
    messages.push_back({title, text});
    if (echo)
        echo(oneLine(title) + ": " + oneLine(text));
}

bool HeadlessUi::ask(const std::string& text, const std::string& title) {
    // Entry i here belongs to entry i of questionTitles. The echoed line carries a fixed word
    // instead of the title.
    questions.push_back(text);
    questionTitles.push_back(title);
    if (echo)
        echo("Otázka: " + oneLine(text) + (answerYes ? " -> ano" : " -> ne"));
    return answerYes;
}

void HeadlessUi::showMoney(const std::string& text) {
    moneyShown.push_back(text);
}

void HeadlessUi::editLineup(LineupEditor& editor) {
    // Counted before the callback, so an edit that throws is included.
    ++lineupsEdited;
    if (answerLineup)
        answerLineup(editor);
}

void HeadlessUi::showMatch(const MatchReport&) {
    ++matchesShown;
}

void HeadlessUi::showBoard(const BoardView& board) {
    if (keepBoards)
        boards.push_back(board);
}

void HeadlessUi::showTables(const LeagueTables&) {
    ++tablesShown;
}

void HeadlessUi::showGroups(const GroupPage& page) {
    groupPages.push_back(page);
}

void HeadlessUi::showRetired(const std::vector<RetiredRow>& rows) {
    retired.insert(retired.end(), rows.begin(), rows.end());
}

void HeadlessUi::progressStart(int maximum) {
    progressMaximum = maximum;
    // The count covers only the latest progress run, and stays readable after progressEnd().
    progressSteps = 0;
}

void HeadlessUi::progressStep() {
    ++progressSteps;
}

void HeadlessUi::progressEnd() {}

} // namespace dravelin
