// "Zprávy dne": the messages and the results boards' pages of a day (or of
// the days of a holiday) in one window, the messages first, then a page for
// each board page; one key closes it.
#pragma once

#include "session/session.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace dravelin::screens {

class Tnewsform : public QDialog {
    Q_OBJECT
public:
    explicit Tnewsform(QWidget* parent = nullptr);
    // Fills the window; `caption` heads it ("Den 12", "Dovolená: dny 3–40").
    void render(const DayNews& news, const QString& caption);
    // Shows it modally; Enter, Space or Escape closes it.
    void run(const DayNews& news, const QString& caption);

    QTabWidget* pages() const { return pages_; }
    QListWidget* messages() const { return messages_; }
    QPushButton* closeButton() const { return close_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTabWidget* pages_;
    QListWidget* messages_;
    QPushButton* close_;
    QLabel* caption_;
};

} // namespace dravelin::screens
