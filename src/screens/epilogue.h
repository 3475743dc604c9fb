// The epilogue "Konec kariéry" (Tepilogform): after the dismissal, before
// the program closes, the whole career: seasons, club and leagues, places and
// titles, the best and worst season, the biggest purchase and sale, and the
// career chart of the places.
#pragma once

#include "day/career.h"

#include <QDialog>

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

namespace dravelin::screens {

inline constexpr const char* kEpilogueTitle = "Konec kariéry";

class Tepilogform : public QDialog {
    Q_OBJECT
public:
    explicit Tepilogform(QWidget* parent = nullptr);

    // Fills the window from the game's files; an error is thrown before
    // anything shows.
    void prepare(const Game& game);
    void prepare(const CareerSummary& career);
    void run(const Game& game);

    // The facts, one label per line: "Sezóny:", "Klub:", "Ligy:", "Tituly:",
    // "Nejlepší sezóna:", "Nejhorší sezóna:", "Největší nákup:", "Největší prodej:".
    QLabel* fact(int line) const { return facts_.at(static_cast<std::size_t>(line)); }
    static constexpr int kFacts = 8;
    QTableWidget* grid() const { return grid_; }
    QChartView* view() const { return view_; }
    QPushButton* closeButton() const { return close_; }
    QLabel* heading() const { return heading_; }

private:
    QLabel* heading_;
    std::array<QLabel*, kFacts> facts_{};
    QTableWidget* grid_;
    QChartView* view_;
    QPushButton* close_;
};

// The lines of the facts (UTF-8), for the window and for tests.
std::array<std::string, Tepilogform::kFacts> epilogueFacts(const CareerSummary& career);

} // namespace dravelin::screens
