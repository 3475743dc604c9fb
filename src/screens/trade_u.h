// The transfer window "Obchod" (Ttradeform): the manager's squad on the left,
// the league and club choice with that club's squad on the right, and the
// five buttons between them. The window draws the core's TradeWindow and
// passes the clicks back; it closes only with "OK".
#pragma once

#include "core/ui.h"
#include "records/gamefiles.h"
#include "records/playerids.h"
#include "transfers/trade.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace dravelin::screens {

class Thledatform;

class Ttradeform : public QDialog {
    Q_OBJECT
public:
    // `showError` reports a file error of an action in the message box.
    Ttradeform(UserInterface& ui, std::function<void(const QString&)> showError,
               QWidget* parent = nullptr);
    ~Ttradeform() override;

    // What "OK" does with the window's result (the session writes it as one
    // unit of work); a file error it throws is shown and the window closes.
    using Confirm = std::function<void(const TradeWindow&)>;
    // Opens the window modally on the game's files; returns after "OK".
    // With `mark`, the window opens on that player's club with him marked.
    void run(Store& files, const QString& clubName, const QString& gameName, Confirm confirm,
             std::optional<PlayerPlace> mark = std::nullopt);
    // Shows the club of another league's or club's player with him marked.
    void markPlayer(int league, int club, int slot);
    // "HLEDAT HRÁČE": the finder over the window's files; a player chosen
    // there with "Do okna Obchod" is marked here.
    void findClick();
    Thledatform* finder() const { return finder_; }
    // Activation: the model reads main.sav and the lists are filled.
    void activate(Store& files, const QString& clubName, const QString& gameName);

    QListWidget* ownList() const { return ownList_; }
    QListWidget* theirList() const { return theirList_; }
    QComboBox* leagueBox() const { return leagueBox_; }
    QComboBox* clubBox() const { return clubBox_; }
    QPushButton* button(const char* name) const;

public slots:
    // Escape and the close box close as "OK" does: every buy, sale and
    // exchange was already done with its own question, and "OK" only keeps
    // the window's game state and closes.
    void reject() override;

private:
    void okClick();
    void fillAll();
    void fillClubs();
    void fillTheirs();
    template <class F> void action(F&& f);

    UserInterface& ui_;
    std::function<void(const QString&)> showError_;
    std::unique_ptr<TradeWindow> model_;
    Confirm confirm_;
    QLabel *clubName_, *gameName_;
    QListWidget *ownList_, *theirList_;
    QComboBox *leagueBox_, *clubBox_;
    QPushButton *buy_, *sell_, *swap_, *info_, *find_, *ok_;
    Thledatform* finder_;
    Store* files_ = nullptr;
    bool filling_ = false;
};

} // namespace dravelin::screens
