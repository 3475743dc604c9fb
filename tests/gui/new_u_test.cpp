// The new-game screen's text fields take what the game's files can store, and
// the game it builds follows from the main window's seed.
#include "screens/new_u.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

namespace dravelin::screens {
namespace {

class NewGameScreen : public testing::MainScreenTest {};

TEST_F(NewGameScreen, NamesTakeOnlyCharactersTheFilesCanStore) {
    Tnewform* form = main->newGame();
    form->prepare(1, false);
    form->show();
    for (QLineEdit* field : {form->gameName(), form->managerName()}) {
        field->clear();
        testing::type(field, "Jiří Ťuťák");
        EXPECT_EQ(field->text(), "Jiří Ťuťák");
        EXPECT_FALSE(form->refusal()->isVisible());
        testing::type(field, "ø"); // not in the Czech code page
        EXPECT_EQ(field->text(), "Jiří Ťuťák") << "refused, not stored as \"?\"";
        EXPECT_TRUE(form->refusal()->isVisible());
        EXPECT_TRUE(form->refusal()->text().contains("Windows-1250"));
        testing::type(field, "ß"); // German, but in the code page
        EXPECT_EQ(field->text(), "Jiří Ťuťákß");
        EXPECT_FALSE(form->refusal()->isVisible()) << "the next accepted key clears the note";
    }
    form->hide();
}

TEST_F(NewGameScreen, TheWindowsSeedDecidesTheGameItBuilds) {
    // Three main windows over folders of their own, two with the seed of this
    // one and one with another, each building a game through its screen.
    testing::ProgramFixture same, other;
    TForm1 sameMain(same.program, testing::kWindowSeed);
    TForm1 otherMain(other.program, testing::kWindowSeed + 1);
    for (const testing::ProgramFixture* f : {&fx, &same, &other})
        fs::create_directories(f->program.slotDir(1)); // as the menu makes it
    for (TForm1* window : {main.get(), &sameMain, &otherMain}) {
        window->prepareScreen();
        Tnewform* form = window->newGame();
        form->prepare(1, false);
        form->show();
        testing::type(form->gameName(), "Opakovaná");
        testing::type(form->managerName(), "Jan Tester");
        const testing::MustNotOpen error("infoform");
        testing::click(form->findChild<QPushButton*>("ok"));
        ASSERT_FALSE(form->isVisible()) << "the game was built";
    }
    testing::expectSameFiles(fx.program.slotDir(1), same.program.slotDir(1),
                             testing::kSlotFilesOfANewGame);
    EXPECT_TRUE(testing::snapshot(fx.program.slotDir(1)) !=
                testing::snapshot(other.program.slotDir(1)))
        << "another seed builds another game";
}

} // namespace
} // namespace dravelin::screens
