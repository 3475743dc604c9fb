// The installed game's screens: started from an installed prefix whose files
// may not be written, it keeps its saves in the player's own data folder and
// builds a new game there through the menu and the new-game screen.
// Run by install_test.sh with DRAVELIN_PREFIX and XDG_DATA_HOME set.
#include "records/gamefiles.h"
#include "screens/Unit1.h"
#include "screens/menu_u.h"
#include "screens/new_u.h"
#include "session/places.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdlib>

namespace dravelin::screens {
namespace {

TEST(InstalledGame, BuildsANewGameInTheUsersSavesFolder) {
    const char* prefix = std::getenv("DRAVELIN_PREFIX");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    ASSERT_TRUE(prefix && xdg) << "needs DRAVELIN_PREFIX and XDG_DATA_HOME";
    const ProgramFolder program = locateGame(fs::path(prefix) / "bin", UserEnvironment::current());
    EXPECT_EQ(program.dataDir(), fs::path(prefix) / "share" / "dravelin" / "data");
    EXPECT_EQ(program.savesDir(), fs::path(xdg) / "dravelin" / "saves");

    QApplication::setQuitOnLastWindowClosed(false);
    TForm1 main(program, 1);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    Tmenuform* menu = main.menu();
    Tnewform* newGame = main.newGame();
    QString chosenClub;
    QTimer::singleShot(0, [&] {
        menu->slotButton(2)->click();
        // The new-game screen opens modally from "Nová hra".
        QTimer::singleShot(0, [&] {
            newGame->gameName()->setText("Z balíčku");
            newGame->managerName()->setText("Jiří Čermák");
            newGame->league(2)->click();
            newGame->clubs()->setCurrentRow(4);
            chosenClub = newGame->clubs()->currentItem()->text();
            for (QPushButton* b : newGame->findChildren<QPushButton*>())
                if (b->text() == "OK")
                    b->click();
        });
        menu->newButton()->click();
    });
    EXPECT_EQ(menu->run(false), Tmenuform::Outcome::Load);
    ASSERT_TRUE(main.loadChosenSlot());
    EXPECT_TRUE(fs::exists(program.slotDir(2) / "main.sav"));
    EXPECT_EQ(readSlots(program.slotsFile()).size(), 1u);
    EXPECT_EQ(main.findChild<QLabel*>("manager")->text(), "Jiří Čermák");
    EXPECT_FALSE(chosenClub.isEmpty());
    EXPECT_EQ(main.findChild<QLabel*>("title")->text(), chosenClub);
}

} // namespace
} // namespace dravelin::screens

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
