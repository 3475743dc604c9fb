// "Hledat hráče": every player of the world in one sortable table, filtered
// as the player types, and, in its second form, the shortlist "Sledovaní
// hráči". From a marked player the window opens the transfer window on his
// club, sends the scout, follows him, compares two players side by side and
// opens his career card where the chronicle gives one. The window draws the
// core's PlayerFinder; what its buttons do outside it the opener decides.
#pragma once

#include "transfers/finder.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace dravelin::screens {

// The table's rows: players of the finder, or the shortlist's entries.
class FinderModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The finder's columns and the date of the latest report.
    static constexpr int kReportColumn = kFinderColumns;
    static constexpr int kColumns = kFinderColumns + 1;

    explicit FinderModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    // Rows of players (indices into the finder's players).
    void showPlayers(const PlayerFinder* finder, std::vector<int> rows);
    // Rows of the shortlist, in its order.
    void showShortlist(const PlayerFinder* finder);
    // The player of a row, or -1 (a retired player of the shortlist).
    int playerAt(int row) const;
    int rows() const { return static_cast<int>(rows_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    const PlayerFinder* finder_ = nullptr;
    std::vector<int> rows_; // players, or for the shortlist its entries
    bool shortlist_ = false;
};

class Thledatform : public QDialog {
    Q_OBJECT
public:
    // What the window's buttons do outside it; the opener fills them in.
    struct Actions {
        // "Do okna Obchod": the transfer window on the player's club with him
        // marked.
        std::function<void(const FoundPlayer&)> openTrade;
        // "Poslat skauta": the scout's task, by the transfer window's rule.
        std::function<void(const FoundPlayer&)> scout;
        // "Kariéra hráče": the career card of the chronicle. Left empty while
        // the game has no chronicle, and then the button is not shown.
        std::function<void(const FoundPlayer&)> careerCard;
        // A file error of an action, for the message box.
        std::function<void(const QString&)> showError;
    };
    enum class Mode { Finder, Shortlist };

    explicit Thledatform(QWidget* parent = nullptr);
    ~Thledatform() override;

    // Reads the world of the game's files and shows it; `run` then waits
    // until the window is closed.
    void open(Store& files, const TGameState& state, Mode mode, Actions actions);
    void run(Store& files, const TGameState& state, Mode mode, Actions actions);
    // Reads the files again (after a purchase), keeping the filters.
    void reload();

    Mode mode() const { return mode_; }
    const PlayerFinder& finder() const { return *finder_; }
    FinderModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    // The filters as the widgets hold them.
    FinderFilter filter() const;
    // Applies the filters and the sort (what typing in a filter does).
    void applyFilters();
    // Sorts by a column as a click on its heading does (a second click the
    // other way).
    void sortBy(int column);

private:
    void buildFilters(QGridLayout* grid);
    std::vector<const FoundPlayer*> marked() const;
    const FoundPlayer* markedOne();
    void updateButtons();
    void follow();
    void unfollow();
    void compare();
    template <class F> void guarded(F&& f);

    Store* files_ = nullptr;
    TGameState state_;
    Mode mode_ = Mode::Finder;
    Actions actions_;
    std::unique_ptr<PlayerFinder> finder_;
    FinderModel* model_;
    QTableView* table_;
    QLabel *title_, *count_, *filterNote_;
    QWidget* filters_;
    QComboBox *position_, *league_;
    QSpinBox *ageMin_, *ageMax_;
    QLineEdit *nationality_, *club_, *name_, *priceMin_, *priceMax_;
    QPushButton *trade_, *scout_, *follow_, *unfollow_, *compare_, *career_, *close_;
    std::optional<FinderColumn> sortColumn_;
    bool descending_ = false;
};

// Two players side by side: the table's columns and their latest reports.
class Tporovnaniform : public QDialog {
    Q_OBJECT
public:
    Tporovnaniform(const PlayerFinder& finder, const FoundPlayer& a, const FoundPlayer& b,
                   QWidget* parent);
};

} // namespace dravelin::screens
