// The new-game screen "Nová hra".
#pragma once

#include "session/newgame.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace dravelin::screens {

class Tinfoform;

class Tnewform : public QDialog {
    Q_OBJECT
public:
    // Every game built here reseeds `rnd`: from `seed` when there is one,
    // else from the clock.
    Tnewform(const ProgramFolder& program, GameRandom& rnd, std::optional<std::uint64_t> seed,
             UserInterface& ui, Tinfoform* info, QWidget* parent = nullptr);
    // Shows the screen for a slot; true when a game was built.
    bool run(int slot, bool overwrite);
    // Fills the screen for a slot without showing it.
    void prepare(int slot, bool overwrite);

    QLineEdit* gameName() const { return gameName_; }
    QLineEdit* managerName() const { return managerName_; }
    QRadioButton* league(int l) const { return l == 1 ? league1_ : league2_; }
    QListWidget* clubs() const { return clubs_; }
    // The note shown when a typed character was refused.
    QLabel* refusal() const { return refusal_; }
    // The OK button's action: builds the game.
    void build();

protected:
    // A new text size: the figures keep room for their longest text.
    void changeEvent(QEvent* event) override;

private:
    void fitFiguresToFont();
    void fillClubs();
    void showClub();
    ProgramFolder program_;
    GameRandom& rnd_;
    std::optional<std::uint64_t> seed_;
    UserInterface& ui_;
    Tinfoform* info_;
    QLineEdit *gameName_, *managerName_;
    QRadioButton *league1_, *league2_;
    QListWidget* clubs_;
    QLabel *money_, *capacity_, *refusal_;
    std::vector<NewGameClub> clubList_;
    int slot_ = 0;
    bool overwrite_ = false;
    bool built_ = false;
};

} // namespace dravelin::screens
