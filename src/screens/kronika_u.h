// The chronicle "Kronika" (Tkronikaform): the archived seasons (one opens its
// tables, scorers, winners and results by round), the running season's
// results by round, the club's matches with their reports and the
// head-to-head record against a club, and the records. Its pages only show
// what day/chronicle.h reads.
#pragma once

#include "day/chronicle.h"
#include "records/playerids.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextBrowser;

namespace dravelin::screens {

class Tkronikaform : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTabs[4] = {"Sezóny", "Výsledky", "Zápasy klubu", "Rekordy"};

    explicit Tkronikaform(QWidget* parent = nullptr);
    ~Tkronikaform() override;

    // Reads the chronicle of the game; a damaged file is thrown before
    // anything shows.
    void prepare(Game& game);
    void run(Game& game);

    QTabWidget* tabs() const { return tabs_; }
    QTableWidget* seasons() const { return seasons_; }
    // The season page: the part of the chosen season shown, and the page.
    QComboBox* seasonPart() const { return seasonPart_; }
    QTextBrowser* seasonPage() const { return seasonPage_; }
    QComboBox* resultsRound() const { return resultsRound_; }
    QTextBrowser* resultsPage() const { return resultsPage_; }
    QComboBox* matchSeason() const { return matchSeason_; }
    QComboBox* matchCompetition() const { return matchCompetition_; }
    QComboBox* matchAgainst() const { return matchAgainst_; }
    QListWidget* matches() const { return matches_; }
    QTextBrowser* report() const { return report_; }
    QLabel* headToHead() const { return headToHead_; }
    QTextBrowser* records() const { return records_; }
    QPushButton* closeButton() const { return close_; }

    // Opens the season of `row` (from 0) of the seasons' list on its page.
    void openSeason(int row);
    // The career card of a player named on the season page, which its
    // scorers' and goalkeepers' names open.
    void openCard(PlayerId player);
    class Tkartaform* card() const {
        return card_;
    }
    // Where a card that cannot be read says why.
    void setMessages(std::function<void(const QString&)> message) { message_ = std::move(message); }

private:
    void fillSeasonPage();
    void fillResults();
    void fillMatches();
    void showReport(int row);

    QTabWidget* tabs_;
    QTableWidget* seasons_;
    QComboBox* seasonPart_;
    QTextBrowser* seasonPage_;
    QComboBox* resultsRound_;
    QTextBrowser* resultsPage_;
    QComboBox* matchSeason_;
    QComboBox* matchCompetition_;
    QComboBox* matchAgainst_;
    QListWidget* matches_;
    QTextBrowser* report_;
    QLabel* headToHead_;
    QTextBrowser* records_;
    QPushButton* close_;

    std::unique_ptr<ChronicleView> view_;
    Game* game_ = nullptr;
    class Tkartaform* card_ = nullptr;
    std::function<void(const QString&)> message_;
    int runningYear_ = 0;
    int openedYear_ = -1;         // the season on the season page
    std::vector<int> resultDays_; // the running season's days of the results' list
    std::vector<ClubMatch> shown_;
};

} // namespace dravelin::screens
