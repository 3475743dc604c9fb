// The saved-games menu "MENU": ten slots, "Nová hra", "Nahrát hru", "Konec"
// and "Zpět".
#pragma once

#include "session/slots.h"

#include <QDialog>

#include <array>
#include <functional>

class QPushButton;
class QRadioButton;

namespace dravelin::screens {

class Tinfoform;
class Tnewform;

class Tmenuform : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { Load, Quit };

    // quit closes the main screen; it returns false when the player answered
    // "no" to the closing question.
    Tmenuform(const ProgramFolder& program, Tinfoform* info, Tnewform* newGame,
              std::function<bool()> quit, QWidget* parent = nullptr);

    // Shows the menu modally; "Zpět" is usable only when backEnabled.
    Outcome run(bool backEnabled);
    int chosenSlot() const { return slot_; }
    // Chooses a slot as a click on its row does (the game that stays loaded
    // after another one failed to load).
    void setChosenSlot(int slot);
    void refreshCaptions();
    // What the button "Nastavení" opens.
    void setSettingsAction(std::function<void()> open) { openSettings_ = std::move(open); }

    QPushButton* newButton() const { return newGame_; }
    QPushButton* loadButton() const { return load_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* settingsButton() const { return settings_; }
    QRadioButton* slotButton(int i) const { return slots_[static_cast<std::size_t>(i)]; }

private:
    void newGameClicked();
    void loadClicked();
    ProgramFolder program_;
    Tinfoform* info_;
    Tnewform* newForm_;
    std::function<bool()> quitMain_;
    std::array<QRadioButton*, kSlots> slots_{};
    std::function<void()> openSettings_;
    QPushButton *newGame_, *load_, *settings_, *quit_, *back_;
    int slot_ = 0;
    Outcome outcome_ = Outcome::Load;
};

} // namespace dravelin::screens
