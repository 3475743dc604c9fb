// The saved-games menu "MENU": ten slots, "Nová hra", "Nahrát hru", "Konec"
// and "Zpět".
#pragma once

#include "session/slots.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace dravelin::screens {

class Tinfoform;
class Tnewform;
class Tfameform;

// A short choice of the menu (Tchooseform): a question and a list, "OK" and
// "Zpět". Used for the free slot of a copy and for a backup.
class Tchooseform : public QDialog {
    Q_OBJECT
public:
    explicit Tchooseform(QWidget* parent = nullptr);
    // Shows the choice modally; the row chosen, or none after "Zpět".
    std::optional<int> run(const QString& title, const QString& question, const QStringList& rows);
    QListWidget* list() const { return list_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* backButton() const { return back_; }

private:
    QLabel* question_;
    QListWidget* list_;
    QPushButton *ok_, *back_;
};

class Tmenuform : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { Load, Quit };

    // quit closes the main screen; it returns false when the player answered
    // "no" to the closing question.
    Tmenuform(const ProgramFolder& program, Tinfoform* info, Tnewform* newGame,
              std::function<bool()> quit, QWidget* parent = nullptr);

    // The slot of the game a running session holds (its files are current on
    // the disk, its interrupted days are its own); none at program start.
    void setLoadedSlot(std::optional<int> slot) { loaded_ = slot; }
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
    QPushButton* copyButton() const { return copy_; }
    QPushButton* restoreButton() const { return restore_; }
    QPushButton* fameButton() const { return fame_; }
    Tchooseform* chooser() const { return choose_; }
    Tfameform* hallOfFame() const { return fameForm_; }

protected:
    // A new text size: the rows and buttons take its height.
    void changeEvent(QEvent* event) override;

private:
    void fitToFont();
    void newGameClicked();
    void loadClicked();
    void copyClicked();
    void restoreClicked();
    void fameClicked();
    // The free slots as the chooser lists them; the one chosen, or none.
    std::optional<int> chooseFreeSlot(const QString& title);
    ProgramFolder program_;
    Tinfoform* info_;
    Tnewform* newForm_;
    std::function<bool()> quitMain_;
    std::array<QRadioButton*, kSlots> slots_{};
    std::function<void()> openSettings_;
    QPushButton *newGame_ = nullptr, *load_ = nullptr, *settings_ = nullptr, *quit_ = nullptr,
                *back_ = nullptr, *copy_ = nullptr, *restore_ = nullptr, *fame_ = nullptr;
    Tchooseform* choose_;
    Tfameform* fameForm_;
    SlotList list_;
    std::optional<int> loaded_;
    bool toldRebuilt_ = false;
    int slot_ = 0;
    Outcome outcome_ = Outcome::Load;
};

} // namespace dravelin::screens
