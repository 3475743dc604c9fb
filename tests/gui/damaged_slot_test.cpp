// The saved-games menu with one damaged slot: it still lists every game,
// loading the damaged one shows the message naming the file, and the other
// slot loads.
#include "screens/Unit1.h"
#include "screens/info.h"
#include "screens/menu_u.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace dravelin::screens {
namespace {

TEST(DamagedSlot, MenuListsItRefusesItWithTheFileAndLoadsTheOther) {
    QApplication::setQuitOnLastWindowClosed(false);
    testing::ProgramFixture fx;
    fx.newGame(1, 1, 3, 5, "Jan", "Poškozená");
    fx.newGame(2, 2, 7, 6, "Petr", "Zdravá");
    fs::resize_file(fx.program.slotDir(1) / "1liga.sav", 1000);
    TForm1 main(fx.program, testing::kWindowSeed);
    main.resize(800, 600);
    main.show();
    main.prepareScreen();
    Tmenuform* menu = main.menu();

    // The player picks the damaged slot and presses "Nahrát hru".
    QStringList captions;
    testing::whenModal("menuform", [&](QWidget*) {
        for (int i = 0; i < kSlots; ++i)
            captions << menu->slotButton(i)->text();
        menu->slotButton(1)->click();
        menu->loadButton()->click();
    });
    ASSERT_EQ(menu->run(false), Tmenuform::Outcome::Load);
    EXPECT_EQ(captions[1], "Poškozená");
    EXPECT_EQ(captions[2], "Zdravá");
    // The start sequence loads the chosen slot; the message box waits for
    // its own button.
    QString shown;
    testing::whenModal("infoform", [&](QWidget* box) {
        for (QLabel* l : box->findChildren<QLabel*>())
            shown += l->text();
        const auto buttons = box->findChildren<QPushButton*>();
        for (QPushButton* b : buttons)
            if (b->isVisible()) {
                b->click();
                break;
            }
    });
    EXPECT_FALSE(main.loadChosenSlot());
    EXPECT_TRUE(shown.contains("1liga.sav")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Chyba souboru")) << shown.toStdString();
    EXPECT_FALSE(main.session().loaded());

    // Back in the menu, the other game loads.
    testing::whenModal("menuform", [&](QWidget*) {
        menu->slotButton(2)->click();
        menu->loadButton()->click();
    });
    ASSERT_EQ(menu->run(false), Tmenuform::Outcome::Load);
    ASSERT_TRUE(main.loadChosenSlot());
    EXPECT_EQ(main.session().game().state.slotName.str(), "2");
    EXPECT_EQ(main.findChild<QLabel*>("manager")->text(), "Petr");
    testing::expectEveryWindowAnswered();
}

} // namespace
} // namespace dravelin::screens
