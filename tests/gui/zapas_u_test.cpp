// The match screen: long club names, and no way out but its button.
#include "screens/access.h"
#include "screens/zapas_u.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QKeyEvent>

namespace dravelin::screens {
namespace {

// Each test gets a fixture and a screen of its own. A test takes the fixed report, changes it
// where needed, hands it to prepare and then shows the screen; the outcome is read from the child
// labels, revealed() and isVisible().
class MatchScreen : public ::testing::Test {
protected:
    testing::ProgramFixture fx;
    // Must stay below fx: members are built in order of declaration and destroyed in reverse, and
    // this one is built from fx.program.
    Tzapasform screen{fx.program};
    MatchReport report() const {
        MatchReport r;
        r.title = "pohár UEFA";
        r.stadium = "Stadion Na Výšinách";
        r.crowd = "( 12000 diváků )";
        r.homeName = "FK Přeštice-Horšovský Týn 1921"; // 30 characters
        r.awayName = "Žďár";
        r.homeCrest = fx.program.crestPicture(1);
        r.awayCrest = fx.program.crestPicture(2);
        r.homeGoals = 1;
        r.homeScorers = {{10, "10. Jan Novák"}};
        return r;
    }
};

TEST_F(MatchScreen, AThirtyCharacterClubNameIsShownWhole) {
    const MatchReport r = report();
    // Counted as QString units. The std::string holds UTF-8, where the five accented letters take
    // two bytes each, so its own size() would be 35.
    ASSERT_EQ(QString::fromStdString(r.homeName).size(), 30);
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        screen.resize(size);
        screen.prepare(r);
        screen.show();
        const auto* name = screen.findChild<QLabel*>("homeName");
        EXPECT_EQ(name->text(), QString::fromStdString(r.homeName)) << size.width();
        // A label keeps its full text() even when too narrow to draw it, so the text is also
        // measured in the label's own font.
        EXPECT_LE(QFontMetrics(name->font()).horizontalAdvance(name->text()), name->width());
        EXPECT_FALSE(name->geometry().intersects(screen.findChild<QLabel*>("score")->geometry()))
            << size.width();
        // A short name keeps the full size.
        EXPECT_GE(screen.findChild<QLabel*>("awayName")->font().pixelSize(),
                  name->font().pixelSize());
        screen.hide();
    }
}

TEST_F(MatchScreen, ItsButtonGetsPastTheRevealAndEscapeCloses) {
    screen.resize(800, 600);
    screen.prepare(report());
    screen.show();
    EXPECT_FALSE(screen.close()) << "Alt+F4 or the close box";
    EXPECT_TRUE(screen.isVisible());
    EXPECT_FALSE(screen.revealed());
    // The last argument marks the event as an auto-repeat, which is how a held key differs from a
    // fresh press.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(&screen, &held);
    EXPECT_FALSE(screen.revealed()) << "a key held down from before does not press";
    auto* button = screen.findChild<QPushButton*>("button");
    EXPECT_EQ(button->text(), "Hrát");
    testing::click(button);
    EXPECT_TRUE(screen.revealed());
    EXPECT_EQ(button->text(), "OK");
    // Even after the reveal a plain close is refused; the Space press below is what leaves the
    // screen.
    screen.close();
    EXPECT_TRUE(screen.isVisible());
    testing::press(&screen, Qt::Key_Space);
    EXPECT_FALSE(screen.isVisible());
    // Escape closes at once, before the reveal as well.
    screen.prepare(report());
    screen.show();
    testing::press(&screen, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
}

} // namespace
} // namespace dravelin::screens

namespace dravelin::screens {
namespace {

TEST_F(MatchScreen, TheRevealIsReadOutWithTheScoreAndTheScorersMinutes) {
    MatchReport r = report();
    r.awayGoals = 2;
    // Given out of order, 77 before 12; the sentence expected below has them by minute, so it
    // cannot simply follow the list.
    r.awayScorers = {{77, "77. Petr Malý"}, {12, "12. Adam Dlouhý"}};
    screen.resize(800, 600);
    screen.prepare(r);
    screen.show();
    auto* line = screen.findChild<QLabel*>("announcement");
    ASSERT_NE(line, nullptr);
    // The title "pohár UEFA" is read with a capital, and the crowd "( 12000 diváků )" without its
    // brackets.
    EXPECT_EQ(accessibleName(line), "Pohár UEFA: FK Přeštice-Horšovský Týn 1921 – Žďár. Stadion "
                                    "Na Výšinách, 12000 diváků. Tlačítko: Hrát (mezerník).");
    screen.press();
    EXPECT_EQ(accessibleName(line),
              "Výsledek: FK Přeštice-Horšovský Týn 1921 1:2 Žďár. Góly domácích: 10. Jan Novák. "
              "Góly hostů: 12. Adam Dlouhý, 77. Petr Malý. Tlačítko: OK (mezerník).");
    EXPECT_EQ(screen.accessibleDescription(), accessibleName(line));
    screen.press();
}

} // namespace
} // namespace dravelin::screens
