// The stadium screen "Stadion" (Tstadform): the name and the size of a new
// stadium. It closes with "OK" only, once the stadium is built.
#pragma once

#include "finance/finance.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace dravelin::screens {

class Tstadform : public QDialog {
    Q_OBJECT
public:
    explicit Tstadform(QWidget* parent = nullptr);

    // Fills the screen: the current stadium name and the choice of sizes.
    // `build` builds the stadium and throws std::invalid_argument with the
    // player's message when the choice cannot be built.
    void prepare(const QString& name, const NewStadiumChoice& choice,
                 std::function<void(const std::string& nameUtf8, int thousands)> build);

    QLineEdit* name() const { return name_; }
    QSpinBox* thousands() const { return thousands_; }
    QLabel* konto() const { return konto_; }
    QLabel* hint() const { return hint_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void reject() override {} // Escape and the window's close: the screen stays

private:
    void okClick();
    void showKonto();

    NewStadiumChoice choice_;
    std::function<void(const std::string&, int)> build_;
    QLineEdit* name_;
    QSpinBox* thousands_;
    QLabel *konto_, *hint_;
    QPushButton* ok_;
};

} // namespace dravelin::screens
