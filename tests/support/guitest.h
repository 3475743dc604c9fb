// Widget tests under the offscreen platform, driving the real windows as the
// player does: mouse clicks on their buttons and keys pressed in them.
//
// A modal window runs its own event loop inside exec(), so a test arranges the
// answer BEFORE the action that opens the window:
//
//     testing::answerBox("no", &seen);         // the next question box: "Ne"
//     QTest::mouseClick(menu->newButton(), Qt::LeftButton);
//
// whenModal() polls, inside whatever event loop runs, until the window with
// that objectName (whenOpen<T>: of that type) is the active modal window, then
// acts on it. A window that does not open within the limit fails the test with
// its name, and whatever modal window stands open instead is closed, so that
// the test ends instead of hanging (a test outside MainScreenTest calls
// expectEveryWindowAnswered() at its end). A window that must NOT open is
// watched by a MustNotOpen for as long as that lives.
// Window names: "infoform" (question box; buttons "yes", "no"), "menuform", "newform", "trenform",
// "zapasform", "dkform", "tabform", "lmform", "endyform", "finform", "stadform", "squad",
// "histform", "settingsform", "newsform", "holidayform", "epilogform" (the epilogue
// "Konec kariéry"; button "close"), "fameform", "chooseform" (buttons "ok", "back").
#pragma once

#include "screens/Unit1.h"
#include "screens/info.h"
#include "screens/zapas_u.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace dravelin::testing {

// The waiting pollers, so that none outlives its test.
inline std::vector<QPointer<QTimer>>& pollers() {
    static std::vector<QPointer<QTimer>> list;
    return list;
}

// Fails for every window a test waited for that never opened, and stops the waiting.
inline void expectEveryWindowAnswered() {
    for (const QPointer<QTimer>& t : pollers())
        if (t) {
            if (t->isActive())
                ADD_FAILURE() << "a window the test waited for (" << t->objectName().toStdString()
                              << ") did not open";
            delete t.data();
        }
    pollers().clear();
}

// How long a driver waits for its window: generous, as a build with the
// sanitizers on a loaded machine is slow; ctest's limit of the test is longer.
inline constexpr int kWindowWaitMs = 60000;

namespace detail {

// Closes the active modal window, whatever it is: a dialog is rejected, the
// question box answered with Escape.
inline void closeActiveModal() {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr)
        return;
    if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
    else
        w->close();
}

// Polls, inside whatever event loop runs, until a visible active modal window
// passes `match`, then runs `act` on it. `label` names the window in a failure.
inline void whenActive(const QString& label, std::function<bool(QWidget*)> match,
                       std::function<void(QWidget*)> act, int timeoutMs) {
    auto* timer = new QTimer;
    timer->setObjectName(label);
    pollers().emplace_back(timer);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, label, match, act, timeoutMs] {
        QWidget* w = QApplication::activeModalWidget();
        const bool open = w != nullptr && match(w) && w->isVisible();
        if (!open && clock->elapsed() < timeoutMs)
            return;
        timer->stop(); // deleted by expectEveryWindowAnswered()
        if (!open) {
            ADD_FAILURE() << "the window " << label.toStdString() << " did not open in "
                          << timeoutMs / 1000 << " s"
                          << (w ? ("; open instead: " + w->objectName().toStdString() + " \"" +
                                   w->windowTitle().toStdString() + "\", closed now")
                                : std::string());
            closeActiveModal();
            return;
        }
        act(w);
    });
    timer->start(2);
}

} // namespace detail

// Runs `act` on the window `name` once it is the active modal window.
inline void whenModal(const QString& name, std::function<void(QWidget*)> act,
                      int timeoutMs = kWindowWaitMs) {
    detail::whenActive(
        name, [name](QWidget* w) { return w->objectName() == name; }, std::move(act), timeoutMs);
}

// The same for a window known by its type, handed to `act` as that type.
template <class T> void whenOpen(std::function<void(T*)> act, int timeoutMs = kWindowWaitMs) {
    detail::whenActive(
        T::staticMetaObject.className(), [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
        [act](QWidget* w) { act(static_cast<T*>(w)); }, timeoutMs);
}

// Watches, for as long as it lives, for the window `name` that must not open:
// should it open at any moment, early or late, the test fails and `close`
// (by default: Escape or reject) closes it, so that it cannot hang the test.
class MustNotOpen {
public:
    explicit MustNotOpen(QString name, std::function<void(QWidget*)> close = {}) {
        QObject::connect(&timer_, &QTimer::timeout, [this, name, close] {
            QWidget* w = QApplication::activeModalWidget();
            if (w == nullptr || w->objectName() != name || !w->isVisible())
                return;
            ++opened;
            ADD_FAILURE() << "the window " << name.toStdString() << " opened: \""
                          << w->windowTitle().toStdString() << "\""
                          << (name == "infoform"
                                  ? " " + w->findChild<QLabel*>("text")->text().toStdString()
                                  : std::string());
            if (close)
                close(w);
            else
                detail::closeActiveModal();
        });
        timer_.start(2);
    }
    MustNotOpen(const MustNotOpen&) = delete;
    MustNotOpen& operator=(const MustNotOpen&) = delete;
    int opened = 0;

private:
    QTimer timer_;
};

// A mouse click in the middle of a widget, as the player makes it.
inline void click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// A key pressed and released in a window: it goes to the window's focused
// widget, as a real key does.
inline void press(QWidget* window, int key) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

// Types a text into a widget key by key; unlike QTest::keyClicks it takes
// any character, Czech letters included.
inline void type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &up);
    }
}

// Clicks the button `button` of the modal window `window` once it is open.
inline void clickWhenModal(const QString& window, const QString& button) {
    whenModal(window, [button](QWidget* w) { click(w->findChild<QPushButton*>(button)); });
}

// What a question box showed.
struct BoxSeen {
    QString title, text;
    bool noVisible = false;
    int times = 0;
};

// Answers the next question box with its button "yes" or "no", or with a key
// (Qt::Key_Escape) when `button` is empty, and records what it showed; `then`
// runs right after, e.g. to answer the box that this answer opens.
inline void answerBox(const QString& button, BoxSeen* seen = nullptr, int key = 0,
                      std::function<void()> then = {}) {
    whenModal("infoform", [button, seen, key, then](QWidget* w) {
        if (seen) {
            seen->title = w->windowTitle();
            seen->text = w->findChild<QLabel*>("text")->text();
            seen->noVisible = w->findChild<QPushButton*>("no")->isVisible();
            ++seen->times;
        }
        if (button.isEmpty())
            press(w, key);
        else
            click(w->findChild<QPushButton*>(button));
        if (then)
            then();
    });
}

// Answers every window that a day of the game can open, while it lives,
// through the window's own buttons, as a patient player would: questions "no"
// (or "yes" with answerYes), the line-up editor "OK", the match screen's
// button twice, the results board, the group tables and the tables "OK", the
// retired players Escape, the day's news "OK". `first` may take a window before it does (true:
// taken). `seen` notes every window answered: "title | text" of a question
// box, the title of the others.
class Autopilot {
public:
    bool answerYes = false;
    std::function<bool(QWidget*)> first;
    int lineups = 0, matches = 0, boards = 0, retired = 0, news = 0;
    QStringList messages; // "title: text" of every question box
    QStringList seen;

    Autopilot() { schedule(); }
    ~Autopilot() { *alive_ = false; }
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

private:
    // One shot at a time, each scheduling the next before it acts, so that
    // the pilot keeps answering inside the windows its clicks open.
    void schedule() {
        QTimer::singleShot(2, [this, alive = alive_] {
            if (*alive) {
                schedule();
                act();
            }
        });
    }
    void act() {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || !w->isVisible())
            return;
        if (first && first(w))
            return;
        const QString name = w->objectName();
        const auto button = [w](const char* b) { click(w->findChild<QPushButton*>(b)); };
        if (name == "infoform") {
            const QString text = w->findChild<QLabel*>("text")->text();
            messages << w->windowTitle() + ": " + text;
            seen << w->windowTitle() + " | " + text;
            button(answerYes || !w->findChild<QPushButton*>("no")->isVisible() ? "yes" : "no");
            return;
        }
        seen << w->windowTitle();
        if (name == "trenform") {
            ++lineups;
            button("ok");
        } else if (name == "zapasform") {
            if (auto* z = qobject_cast<screens::Tzapasform*>(w); z && z->revealed())
                ++matches;
            click(w->findChild<QPushButton*>("button"));
        } else if (name == "dkform") {
            ++boards;
            button("Button1");
        } else if (name == "lmform") {
            button("Button1");
        } else if (name == "tabform") {
            button("ok");
        } else if (name == "endyform") {
            ++retired;
            press(w, Qt::Key_Escape);
        } else if (name == "newsform") {
            ++news;
            button("close");
        } else if (name == "epilogform") {
            button("close");
        } else {
            seen.removeLast();
        }
    }
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The main screen at 800 × 600 over a program folder of its own, its days
// seeded with kWindowSeed.
class MainScreenTest : public ::testing::Test {
protected:
    ProgramFixture fx;
    std::unique_ptr<screens::TForm1> main;

    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        main = std::make_unique<screens::TForm1>(fx.program, kWindowSeed);
        main->resize(800, 600);
        main->show();
        main->prepareScreen();
    }
    void TearDown() override {
        expectEveryWindowAnswered();
        main.reset();
    }
};

} // namespace dravelin::testing
