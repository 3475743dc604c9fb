// The windows as a screen reader meets them: every control the keyboard can
// reach has a name and a role that says what it is, the painted controls act
// when the reader presses them, and what changes (a board page, the match's
// score and scorers, a message, the day's account) is read out as text.
#include "screens/access.h"
#include "screens/dk_u.h"
#include "screens/lcd.h"
#include "screens/zapas_u.h"
#include "support/guitest.h"
#include "support/windowtour.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <map>

namespace dravelin::screens {
namespace {

using testing::click;

// The controls of `window` (the window itself included) that the keyboard
// can reach but a screen reader cannot tell: no name, or a role that only
// says "something" (a client area, a pane, a filler).
QStringList unnamedControls(QWidget* window) {
    QStringList faults;
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    for (QWidget* w : all) {
        if (w != window && (w->isWindow() || !w->isVisibleTo(window)))
            continue;
        // The line edit inside a spin box is the spin box's own, as the
        // bus shows it.
        // A widget whose keyboard goes to another (a tab widget's to its
        // tabs) is told by that one.
        if (w->focusPolicy() == Qt::NoFocus || w->objectName().startsWith("qt_") ||
            w->focusProxy() != nullptr)
            continue;
        const QAccessible::Role role = accessibleRole(w);
        const QString name = accessibleName(w).trimmed();
        const bool generic = role == QAccessible::NoRole || role == QAccessible::Client ||
                             role == QAccessible::Pane || role == QAccessible::Whitespace;
        if (name.isEmpty() || generic)
            faults << QString("%1 (%2, role 0x%3, name \"%4\")")
                          .arg(w->objectName(), w->metaObject()->className())
                          .arg(static_cast<int>(role), 0, 16)
                          .arg(name);
    }
    return faults;
}

// What a window's announcement line says.
QString announced(QWidget* window) {
    auto* a = window->findChild<QLabel*>("announcement");
    return a != nullptr ? accessibleName(a) : QString();
}

class Access : public testing::MainScreenTest {};

TEST_F(Access, EveryFocusableControlOfEveryWindowHasANameAndARole) {
    fx.newGame(0, 1, 4, 11);
    std::map<QString, QStringList> faults;
    std::map<QString, QString> said;
    testing::tourEveryWindow(*main, [&](QWidget* w, const QString& name) {
        faults[name] = unnamedControls(w);
        said[name] = announced(w);
    });
    if (HasFatalFailure())
        return;
    faults["Form1"] = unnamedControls(main.get());
    for (const QString& name : testing::kTourWindows)
        EXPECT_TRUE(faults.contains(name)) << name.toStdString() << " opened";
    for (const auto& [name, list] : faults)
        EXPECT_TRUE(list.isEmpty()) << name.toStdString() << ": " << list.join("; ").toStdString();
    // The windows that tell what they show read it out as they open.
    EXPECT_TRUE(said["dkform"].contains(":")) << said["dkform"].toStdString();
    EXPECT_TRUE(said["infoform"].contains("Tlačítk")) << said["infoform"].toStdString();
    EXPECT_TRUE(said["zapasform"].contains("Hrát")) << said["zapasform"].toStdString();
    EXPECT_EQ(
        said["aboutform"],
        "Vítejte ve hře Dravelin, verze 1.41. Dál klávesou Enter, mezerníkem nebo kliknutím.");
}

TEST_F(Access, TheMenuEntriesAndThePlayControlAreControlsThatActWhenPressed) {
    fx.newGame(0, 1, 4, 11);
    main->menu()->setChosenSlot(0);
    ASSERT_TRUE(main->loadChosenSlot());
    EXPECT_TRUE(main->announcement().startsWith("Hra nahrána: "))
        << main->announcement().toStdString();
    const QStringList entries = {"Klub", "Soupiska", "Obchod", "Skaut", "Statistiky", "Historie"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(accessibleRole(main->menuEntry(i)), QAccessible::MenuItem);
        EXPECT_EQ(accessibleName(main->menuEntry(i)), entries[i]);
    }
    const auto press = [](QWidget* w) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(i->actionInterface(), nullptr);
        ASSERT_TRUE(i->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    // "Historie" pressed by the reader opens the history, as a click does.
    bool opened = false;
    testing::whenModal("histform", [&](QWidget* w) {
        opened = true;
        click(w->findChild<QPushButton*>("close"));
    });
    press(main->menuEntry(5));
    EXPECT_TRUE(opened);
    // The play control plays a day, and the day's caption and account are read out.
    auto* play = main->findChild<QLabel*>("Image9");
    EXPECT_EQ(accessibleRole(play), QAccessible::Button);
    EXPECT_EQ(accessibleName(play), "Odehrát další den");
    const int day = main->session().game().state.day;
    {
        testing::Autopilot pilot;
        press(play);
    }
    EXPECT_EQ(main->session().game().state.day, day + 1);
    const QString said = main->announcement();
    EXPECT_TRUE(said.startsWith("Den odehrán. ")) << said.toStdString();
    EXPECT_TRUE(said.contains(spoken(main->findChild<QLabel*>("Label6")->text())));
    EXPECT_TRUE(said.contains("Konto: " + main->findChild<QLabel*>("money")->text() + "."));
    EXPECT_EQ(play->accessibleDescription(), said) << "read with the control that has the keyboard";
}

TEST(SpokenText, CaptionsAreReadAsSentences) {
    const struct {
        const char* caption;
        const char* said;
    } cases[] = {
        {"( 12000 diváků )", "12000 diváků"},
        {"pohár UEFA", "Pohár UEFA"},
        {"odvety předkola poháru UEFA", "Odvety předkola poháru UEFA"},
        {"Čtvrtfinále (odvety)", "Čtvrtfinále (odvety)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spoken(QString::fromUtf8(c.caption)), QString::fromUtf8(c.said)) << c.caption;
}

TEST(BoardText, APageIsReadAsItsPairingsWithScoresAndMarks) {
    BoardView v;
    v.title = "pohár ČMFS";
    v.button = "Další";
    v.rows[0] = {{{}, "Sparta", "2", NameColour::Green}, {{}, "Slavia", "1", NameColour::Default}};
    v.rows[1] = {{{}, "Baník", "", NameColour::Red}, {{}, "Zlín", "", NameColour::Default}};
    EXPECT_EQ(boardPageText(v), "Pohár ČMFS. Sparta (postupuje) 2:1 Slavia. Baník (tvůj klub) – "
                                "Zlín. Tlačítko: Další.");
}

} // namespace
} // namespace dravelin::screens
