// The question box (Tinfoform): one modal box for messages and yes/no
// questions. Its result stays until the next answer: 1 yes, 2 no. (A game
// that ends without the closing question, the manager dismissed, is the main
// screen's own flag, not a result of this box.) Only the yes
// button answers yes; "Ne", Escape, Enter (unless the player moved to "Ano")
// and the window's close button answer no.
#pragma once

#include <QDialog>

class QLabel;
class QLockFile;
class QPushButton;

namespace dravelin::screens {

class Announcer;

class Tinfoform : public QDialog {
    Q_OBJECT
public:
    explicit Tinfoform(QWidget* parent = nullptr);

    // An information message; returns when confirmed.
    void showMessage(const QString& text, const QString& title = "Informace");
    // A question: true for yes. The title returns to "Informace" afterwards.
    bool ask(const QString& text, const QString& title = "Otázka");
    int result() const { return result_; }
    void setResult(int r) { result_ = r; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int run();
    QLabel* text_;
    QPushButton* yes_;
    QPushButton* no_;
    Announcer* announcer_;
    bool asking_ = false;
    int result_ = 0;
};

// Takes the lock that lets one copy of the game run at a time. When another
// running copy holds it, says so in the question box and returns false.
bool takeSingleCopyLock(QLockFile& lock);

} // namespace dravelin::screens
