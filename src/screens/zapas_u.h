// The match screen: first the setting of the manager's match, then, after the
// play button, the score and the goal scorers.
#pragma once

#include "match/hra.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace dravelin::screens {

class Announcer;

class Tzapasform : public QDialog {
    Q_OBJECT
public:
    Tzapasform(const ProgramFolder& program, QWidget* parent = nullptr);
    // Fills the screen for a match; throws the game's I/O error for a missing picture.
    void prepare(const MatchReport& report);
    bool revealed() const { return revealed_; }
    // The play button: the first press reveals, the second closes.
    void press();
    // The revealed score and the scorers with their minutes, as read out.
    QString revealText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The screen closes by its button or by Escape (the score is on the day's
    // board anyway); Alt+F4 and the close box do nothing.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    void layoutAll();
    ProgramFolder program_;
    QPixmap background_, homeCrest_, awayCrest_;
    QLabel *backgroundLabel_, *title_, *stadium_, *crowd_, *homeCrestLabel_, *awayCrestLabel_;
    QLabel *homeName_, *awayName_, *score_, *homeHeading_, *awayHeading_;
    QLabel *homeLineup_, *awayLineup_, *homeCoach_, *awayCoach_;
    QPushButton* button_;                 // "Hrát" before the reveal, "OK" after it
    std::array<QLabel*, 18> goalLines_{}; // 0..8 home, 9..17 away
    std::array<int, 18> minutes_{};
    QString homeNameText_, awayNameText_;
    int homeGoals_ = 0, awayGoals_ = 0;
    bool revealed_ = false;
    Announcer* announcer_;
};

} // namespace dravelin::screens
