// The settings window "Nastavení": the player's own settings (kept per user,
// see settings.h), the look (looks.h) and the keys of every screen.
#pragma once

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace dravelin::screens {

class Tsettingsform : public QDialog {
    Q_OBJECT
public:
    explicit Tsettingsform(QWidget* parent = nullptr);

    // Shows the window with the settings as they are kept; "OK" keeps what
    // the player set (true), "Zrušit" or Escape leaves them (false).
    bool run();

    // The keys of the screens: screen, key, what it does.
    struct Key {
        const char* screen;
        const char* key;
        const char* action;
    };
    static const std::vector<Key>& keys();

    QCheckBox* dayNewsBox() const { return dayNews_; }
    QCheckBox* matchStoryBox() const { return matchStory_; }
    QCheckBox* quickStoryBox() const { return quickStory_; }
    // The look: the text size (100, 125, 150 %) and the high contrast.
    QComboBox* textSizeBox() const { return textSize_; }
    QCheckBox* contrastBox() const { return contrast_; }
    QTableWidget* keyTable() const { return keys_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    // Where a group of settings of another screen joins the window, above
    // the keys.
    QVBoxLayout* groups() const { return groups_; }

private:
    void load();
    void keep();
    QVBoxLayout* groups_;
    QCheckBox *dayNews_, *matchStory_, *quickStory_;
    QComboBox* textSize_;
    QCheckBox* contrast_;
    QTableWidget* keys_;
    QPushButton *ok_, *cancel_;
};

} // namespace dravelin::screens
