// The finance screen "Finance" (Tfinform): the stadium with its purchases,
// the ticket prices, the account of the last match and the sale of the
// stadium for a new one.
#pragma once

#include "finance/finance.h"
#include "session/session.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace dravelin::screens {

class Tchartform;
class Tinfoform;
class Tstadform;

class Tfinform : public QDialog {
    Q_OBJECT
public:
    Tfinform(const ProgramFolder& program, Tinfoform* info, QWidget* parent = nullptr);

    // Opens the screen on the manager's club of the session's game and
    // returns once it was closed: by its close button, or by Escape or the
    // close box, which do what the close button does. The close and the
    // build of a new stadium each write as one unit of work of the session.
    // An error while opening is thrown before anything shows.
    void run(Session& session);
    // Fills the screen without showing it (for pictures of the screen).
    void prepare(const Game& game);

    QSpinBox* places() const { return places_; }
    QSpinBox* seats() const { return seats_; }
    QSpinBox* ticket() const { return ticket_; }
    QSpinBox* euroTicket() const { return euroTicket_; }
    QPushButton* roofDown() const { return roofDown_; }
    QPushButton* roofUp() const { return roofUp_; }
    QProgressBar* roofBar() const { return roofBar_; }
    QCheckBox* lights() const { return lights_; }
    QPushButton* newStadiumButton() const { return newStadium_; }
    QPushButton* closeButton() const { return close_; }
    Tstadform* stadium() const { return stad_; }
    // "Vývoj konta": the running season's account as a chart.
    QPushButton* balanceButton() const { return balance_; }
    Tchartform* charts() const { return charts_; }
    // The pages "Stadion", "Hospodaření" and "Sezóna".
    QTabWidget* tabs() const { return tabs_; }
    // "Sezóna": the running and the last season's money by kind, a column
    // each, with the sum and the account's change; under it what the book
    // does not hold.
    QTableWidget* season() const { return season_; }
    QLabel* seasonNote() const { return seasonNote_; }

protected:
    // Escape and the window's own close do what the close button does: it
    // applies the purchases, and there is no leaving without them.
    void reject() override {
        if (session_ != nullptr)
            closeClick();
        else
            QDialog::reject();
    }

private:
    void render();
    void renderSeason();
    void showPicture();
    void closeClick();
    void newStadiumClick();
    template <class F> void guarded(F&& action);
    FinanceDesk::UnitOfWork unit();

    ProgramFolder program_;
    Tinfoform* info_;
    Tstadform* stad_;
    Tchartform* charts_;
    const Game* game_ = nullptr; // the game the screen was prepared for
    Session* session_ = nullptr; // while run() shows the screen
    std::optional<FinanceDesk> desk_;
    bool rendering_ = false;

    QLabel *title_, *picture_, *capacity_, *seatsText_, *placesPrice_, *seatsPrice_, *roofPrice_,
        *lightsPrice_, *attendance_;
    QLabel *gate_, *stalls_, *upkeep_, *salaries_, *total_, *uefa_;
    QLabel* purchases_;
    QTabWidget* tabs_;
    QTableWidget* season_;
    QLabel* seasonNote_;
    QSpinBox *places_, *seats_, *ticket_, *euroTicket_;
    QPushButton *roofDown_, *roofUp_, *newStadium_, *close_, *balance_;
    QProgressBar* roofBar_;
    QCheckBox* lights_;
};

} // namespace dravelin::screens
