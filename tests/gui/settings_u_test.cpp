// The settings window "Nastavení": reached by its key and from the saved-games
// menu, kept per user in the test's own settings folder, left alone by
// "Zrušit", and fitting the main screen with its list of keys.
#include "screens/menu_u.h"
#include "screens/settings.h"
#include "screens/settings_u.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTableWidget>

namespace dravelin::screens {
namespace {

using testing::click;
using testing::whenModal;

class Settings : public testing::MainScreenTest {
protected:
    // A click on a tick box's box, as the player ticks it.
    static void tick(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
};

TEST_F(Settings, KeyNOpensTheWindowAndOkKeepsWhatWasTicked) {
    fx.newGame(0, 2, 3, 21);
    ASSERT_TRUE(main->loadChosenSlot());
    EXPECT_FALSE(UserSettings::dayNews()) << "the game's own way by default";
    EXPECT_FALSE(UserSettings::matchStory());
    bool quickLockedFirst = false;
    whenModal("settingsform", [&](QWidget* w) {
        auto* s = static_cast<Tsettingsform*>(w);
        EXPECT_EQ(s->windowTitle(), "Nastavení");
        EXPECT_FALSE(s->dayNewsBox()->isChecked());
        quickLockedFirst = !s->quickStoryBox()->isEnabled();
        tick(s->dayNewsBox());
        tick(s->matchStoryBox());
        tick(s->quickStoryBox()); // quick by default: now normal
        testing::press(s, Qt::Key_Return);
    });
    QTest::keyClick(main.get(), Qt::Key_N);
    EXPECT_TRUE(quickLockedFirst) << "the pace belongs to the story";
    EXPECT_TRUE(UserSettings::dayNews());
    EXPECT_TRUE(UserSettings::matchStory());
    EXPECT_FALSE(UserSettings::quickStory());
    EXPECT_EQ(main->session().game().state.day, 0) << "the key played no day";
    // Kept in the test's own folder, not the developer's.
    const QString file = UserSettings::fileName();
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_FALSE(file.startsWith(QDir::homePath() + "/.config")) << file.toStdString();

    // Opened again it shows them; "Zrušit" leaves them as they are.
    bool shownTicked = false;
    whenModal("settingsform", [&](QWidget* w) {
        auto* s = static_cast<Tsettingsform*>(w);
        shownTicked = s->dayNewsBox()->isChecked() && s->matchStoryBox()->isChecked() &&
                      !s->quickStoryBox()->isChecked();
        tick(s->dayNewsBox());
        click(s->cancelButton());
    });
    QTest::keyClick(main.get(), Qt::Key_N);
    EXPECT_TRUE(shownTicked);
    EXPECT_TRUE(UserSettings::dayNews()) << "Zrušit changed nothing";
}

TEST_F(Settings, TheSavedGamesMenuOpensItAndItFitsTheScreenWithEveryKey) {
    fx.newGame(0, 2, 3, 21);
    ASSERT_TRUE(main->loadChosenSlot());
    bool opened = false;
    whenModal("menuform", [&](QWidget* m) {
        auto* menu = static_cast<Tmenuform*>(m);
        whenModal("settingsform", [&](QWidget* w) {
            auto* s = static_cast<Tsettingsform*>(w);
            opened = true;
            const QRect screen = main->geometry();
            EXPECT_TRUE(screen.contains(s->frameGeometry()))
                << s->width() << "×" << s->height() << " on 800×600";
            QTableWidget* keys = s->keyTable();
            EXPECT_EQ(keys->rowCount(), static_cast<int>(Tsettingsform::keys().size()));
            QStringList screens;
            for (int r = 0; r < keys->rowCount(); ++r)
                if (!screens.contains(keys->item(r, 0)->text()))
                    screens << keys->item(r, 0)->text();
            for (const char* name : {"Hlavní obrazovka", "Otázka", "Zápas", "Sestava"})
                EXPECT_TRUE(screens.contains(name)) << name;
            // No text is cut: each column is as wide as its widest text.
            for (int r = 0; r < keys->rowCount(); ++r)
                for (int c = 0; c + 1 < keys->columnCount(); ++c)
                    EXPECT_GE(keys->columnWidth(c),
                              keys->fontMetrics().horizontalAdvance(keys->item(r, c)->text()))
                        << keys->item(r, c)->text().toStdString();
            testing::press(s, Qt::Key_Escape);
        });
        click(menu->settingsButton());
        click(menu->backButton());
    });
    click(main->findChild<QLabel*>("menuControl"));
    EXPECT_TRUE(opened);
    EXPECT_FALSE(UserSettings::dayNews()) << "Escape kept nothing";
}

} // namespace
} // namespace dravelin::screens
