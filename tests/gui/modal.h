// Driving modal windows from a test: a step runs once the window is the
// active modal one, and the question box is answered with its own buttons.
#pragma once

#include "screens/info.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace dravelin::screens::testing {

// Runs `step` as soon as a visible W is the active modal window (polled).
template <class W> void whenModal(std::function<void(W*)> step, int tries = 400) {
    QTimer::singleShot(5, [step, tries] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (w && w->isVisible())
            step(w);
        else if (tries > 0)
            whenModal<W>(step, tries - 1);
        else
            ADD_FAILURE() << "no modal " << W::staticMetaObject.className() << " appeared";
    });
}

struct BoxSeen {
    QString text, title;
};

// Clicks `button` ("yes" for OK/Ano, "no" for Ne) of the next question box
// and remembers what it said; `then` runs right after the click.
inline void answerNextBox(const char* button, BoxSeen* seen = nullptr,
                          std::function<void()> then = {}) {
    whenModal<Tinfoform>([=](Tinfoform* box) {
        if (seen)
            *seen = {box->findChild<QLabel*>("text")->text(), box->windowTitle()};
        QTest::mouseClick(box->findChild<QPushButton*>(button), Qt::LeftButton);
        if (then)
            then();
    });
}

} // namespace dravelin::screens::testing
