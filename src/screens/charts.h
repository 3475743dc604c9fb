// The chart window (Tchartform): the running season's account day by day,
// opened from "Finance", and the manager's career season by season, opened
// from "Historie". Both are drawn by Qt Charts in the game's gold on green
// and fit the 800 × 600 design.
#pragma once

#include "day/career.h"

#include <QDialog>

#include <optional>

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace dravelin::screens {

class Tchartform : public QDialog {
    Q_OBJECT
public:
    explicit Tchartform(QWidget* parent = nullptr);

    // Fill the window; an error while reading is thrown before anything shows.
    // The chart ends today with `today`, the account after the purchases.
    void prepareBalance(const Game& game, std::optional<std::int64_t> today = std::nullopt);
    void prepareCareer(const Game& game);
    // Fill and show modally.
    void showBalance(const Game& game, std::optional<std::int64_t> today = std::nullopt);
    void showCareer(const Game& game);

    QChartView* view() const { return view_; }
    QChart* chart() const;
    // The line under the chart: what it shows, or that nothing is recorded.
    QLabel* note() const { return note_; }
    QPushButton* closeButton() const { return close_; }
    // "Tabulka" / "Graf": the same numbers as a table, and back to the chart.
    QPushButton* tableButton() const { return tableButton_; }
    QTableWidget* table() const { return table_; }
    bool showsTable() const;

private:
    void setChart(QChart* chart);
    void setTable(const QStringList& header, const std::vector<QStringList>& rows);
    void showTable(bool table);

    QChartView* view_;
    QLabel* note_;
    QPushButton* close_;
    QPushButton* tableButton_;
    QStackedWidget* pages_;
    QTableWidget* table_;
};

// The charts themselves, for the window and for tests.
QChart* balanceChart(const std::vector<BalancePoint>& days);
QChart* careerChart(const std::vector<CareerRow>& seasons);

} // namespace dravelin::screens
