// "Dovolená": the holiday's window, where the player chooses the day to play
// on to and whether offers for his players are answered "Ano".
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace dravelin::screens {

class Tholidayform : public QDialog {
    Q_OBJECT
public:
    explicit Tholidayform(QWidget* parent = nullptr);
    // Asks from the day the calendar stands on; false when the player went
    // back ("Zpět", Escape). The last day offered, and the default, is the
    // season end, which the player then plays himself.
    bool run(int today);
    int toDay() const;
    bool acceptOffers() const;

    QSpinBox* dayBox() const { return day_; }
    QCheckBox* offersBox() const { return offers_; }
    QPushButton* goButton() const { return go_; }
    QPushButton* backButton() const { return back_; }

private:
    QLabel* text_;
    QSpinBox* day_;
    QCheckBox* offers_;
    QPushButton *go_, *back_;
};

} // namespace dravelin::screens
