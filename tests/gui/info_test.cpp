// The question box answered through its own buttons and keys.
#include "screens/common.h"
#include "screens/info.h"
#include "session/saveslock.h"
#include "support/guitest.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QTest>

namespace dravelin::screens {
namespace {

using testing::click;
using testing::whenModal;

// How the player closes the box.
enum class Way { Yes, No, Escape, CloseButton, Enter, TabThenEnter, Mnemonic };

void closeBox(QWidget* box, Way way) {
    // Keys, a mnemonic above all, reach the box once it is the active
    // window, as they reach it for the player.
    if (way != Way::Yes && way != Way::No && way != Way::CloseButton) {
        box->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }))
            << "the box never became the active window";
    }
    switch (way) {
    case Way::Yes:
        click(box->findChild<QPushButton*>("yes"));
        break;
    case Way::No:
        click(box->findChild<QPushButton*>("no"));
        break;
    case Way::Escape:
        testing::press(box, Qt::Key_Escape);
        break;
    case Way::CloseButton:
        box->close();
        break;
    case Way::Enter:
        testing::press(box, Qt::Key_Return);
        break;
    case Way::TabThenEnter:
        testing::press(box, Qt::Key_Tab);
        testing::press(box, Qt::Key_Enter);
        break;
    case Way::Mnemonic:
        QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
        break;
    }
    // A way that leaves the box open fails here instead of hanging the test.
    if (!QTest::qWaitFor([box] { return !box->isVisible(); })) {
        ADD_FAILURE() << "the box stayed open after the way " << static_cast<int>(way);
        static_cast<QDialog*>(box)->done(0);
    }
}

TEST(QuestionBox, OnlyTheYesButtonAnswersYes) {
    const struct {
        Way way;
        bool yes;
        int result;
    } cases[] = {
        {Way::Yes, true, 1},
        {Way::No, false, 2},
        {Way::Escape, false, 2},
        {Way::CloseButton, false, 2},
        // Enter says no: "Ano" needs the player to move there or use Alt+A.
        {Way::Enter, false, 2},
        {Way::TabThenEnter, true, 1},
        {Way::Mnemonic, true, 1},
    };
    Tinfoform box;
    for (const auto& c : cases) {
        QString title, yesText;
        bool noShown = false;
        whenModal("infoform", [&](QWidget* w) {
            title = w->windowTitle();
            yesText = w->findChild<QPushButton*>("yes")->text();
            noShown = w->findChild<QPushButton*>("no")->isVisible();
            closeBox(w, c.way);
        });
        const bool answer = box.ask("Chceš opravdu skončit?");
        EXPECT_EQ(answer, c.yes) << static_cast<int>(c.way);
        EXPECT_EQ(box.result(), c.result) << static_cast<int>(c.way);
        EXPECT_EQ(title, "Otázka");
        EXPECT_EQ(QString(yesText).remove('&'), "Ano");
        EXPECT_TRUE(noShown);
        // Back to a message box afterwards.
        EXPECT_EQ(box.windowTitle(), "Informace");
        EXPECT_FALSE(box.findChild<QPushButton*>("no")->isVisibleTo(&box));
    }
    testing::expectEveryWindowAnswered();
}

TEST(QuestionBox, AMessageIsConfirmedHoweverItIsClosed) {
    Tinfoform box;
    for (const Way way : {Way::Yes, Way::Escape, Way::CloseButton, Way::Enter}) {
        box.setResult(2); // a "no" given earlier
        QString text;
        bool noShown = true;
        whenModal("infoform", [&](QWidget* w) {
            text = w->findChild<QLabel*>("text")->text();
            noShown = w->findChild<QPushButton*>("no")->isVisible();
            closeBox(w, way);
        });
        box.showMessage("Sestava není kompletní!");
        EXPECT_EQ(text, "Sestava není kompletní!");
        EXPECT_FALSE(noShown);
        EXPECT_EQ(box.result(), 1) << static_cast<int>(way);
    }
    testing::expectEveryWindowAnswered();
}

TEST(SingleCopy, ASecondStartSaysTheGameRunsInsteadOfVanishing) {
    testing::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "Dravelin.lock").string());
    QLockFile first(path);
    ASSERT_TRUE(takeSingleCopyLock(first)); // no box: nothing else runs

    QLockFile second(path);
    QString text;
    whenModal("infoform", [&](QWidget* w) {
        text = w->findChild<QLabel*>("text")->text();
        testing::press(w, Qt::Key_Return);
    });
    EXPECT_FALSE(takeSingleCopyLock(second));
    EXPECT_EQ(text, keepTogether(QString::fromUtf8(kAlreadyRunning)));

    // Once the first copy has gone, the next start runs.
    first.unlock();
    EXPECT_TRUE(takeSingleCopyLock(second));
    testing::expectEveryWindowAnswered();
}

} // namespace
} // namespace dravelin::screens
