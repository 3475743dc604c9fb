// The new-game screen's text fields take what the game's files can store.
#include "screens/new_u.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QLineEdit>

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

} // namespace
} // namespace dravelin::screens
