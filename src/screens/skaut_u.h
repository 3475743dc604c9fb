// The scout status screen "Skaut" (Tskautform): a full-screen picture with the
// title, what the scout is doing, a picture button that cancels his task and
// one that closes the screen.
#pragma once

#include "records/gamefiles.h"
#include "transfers/scout.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace dravelin::screens {

class Tskautform : public QDialog {
    Q_OBJECT
public:
    Tskautform(const ProgramFolder& program, QWidget* parent = nullptr);
    // Shows the screen modally for the game state in memory; a task cancelled
    // while it was open ends when it closes.
    void run(TGameState& state);
    // The screen filled for `state` (pictures loaded), not yet shown.
    void prepare(TGameState& state);
    QLabel* text() const { return text_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* closeButton() const { return close_; }

public slots:
    void reject() override; // Escape and the close box close as the button does

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutAll();
    void closeScreen();
    ProgramFolder program_;
    std::unique_ptr<ScoutStatus> status_;
    QLabel *backgroundLabel_, *title_, *text_;
    QPushButton *cancel_, *close_;
};

} // namespace dravelin::screens
