// How the game's windows sit and read: centred on the main screen, amounts and
// one-letter words kept on one line in the message boxes, the saved games in
// rows of one height, the retired players' window closed with Enter, the
// new-game screen of one width, the main screen after a failed load, and its
// crest or logo on a day without the manager's match.
#include "records/gamefiles.h"
#include "screens/common.h"
#include "screens/info.h"
#include "screens/menu_u.h"
#include "screens/new_u.h"
#include "screens/qt_ui.h"
#include "session/session.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <cstdlib>
#include <fstream>

namespace dravelin::screens {
namespace {

using testing::answerBox;
using testing::BoxSeen;
using testing::click;
using testing::whenModal;

// A text with its ~ turned into no-break spaces.
QString nbsp(const char* text) {
    return QString::fromUtf8(text).replace('~', QChar(0x00a0));
}

// Each case compares the whole text, so a missing no-break space fails just as one too many does.
// The expected texts are written with ~ because the two kinds of space look alike in an editor.
TEST(KeepTogether, AmountsAndOneLetterWordsAreHeldByNoBreakSpaces) {
    // The spaces held are those before a group of three digits, those before Kč, and those after
    // the one-letter words a, i, k, s, v and z. In the second case a plain space follows
    // 520~000~Kč, so a line may still break there, while a~v~příštích holds as a chain.
    const struct {
        const char* text;
        const char* shown; // ~ for a no-break space
    } cases[] = {
        {"Konto: 2 237 520 000 Kč", "Konto: 2~237~520~000~Kč"},
        {"cena 520 000 Kč a v příštích dnech", "cena 520~000~Kč a~v~příštích dnech"},
        {"V poháru i v lize", "V~poháru i~v~lize"},
        {"Byl jsi vyřazen z poháru ČMFS!", "Byl jsi vyřazen z~poháru ČMFS!"},
        {"(s hráčem) a k tomu", "(s~hráčem) a~k~tomu"},
        // Not digit groups: a score, a year and a round number stay apart.
        {"skóre 2 : 1, rok 2026 a 12 kol", "skóre 2 : 1, rok 2026 a~12 kol"},
        {"1 2 3", "1 2 3"},
        // Not one-letter words: the ends of longer words, other letters.
        {"ahoj v tomto mu a", "ahoj v~tomto mu a"},
        {"b c e", "b c e"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keepTogether(QString::fromUtf8(c.text)), nbsp(c.shown)) << c.text;
}

class Dialogs : public testing::MainScreenTest {
protected:
    // The geometry of a top-level window is in screen coordinates and leaves out the frame, so the
    // two centres can be subtracted directly. Both arguments must be windows: a child widget's
    // geometry is relative to its parent. Integer centres can be a pixel off, so callers compare
    // with a small distance, not with zero.
    static QPoint offCentre(const QWidget* w, const QWidget* on) {
        return w->geometry().center() - on->geometry().center();
    }
};

TEST_F(Dialogs, MessagesOpenInTheMiddleOfTheMainScreenAndKeepAmountsTogether) {
    main->move(40, 30);
    QStringList texts;
    QList<QPoint> offsets;
    for (const char* text :
         {"Krátká zpráva.", "Nabídka klubu za hráče: 2 237 520 000 Kč a v příštích dnech "
                            "přijdou další nabídky, pokud o hráče bude zájem i nadále."}) {
        whenModal("infoform", [&](QWidget* w) {
            texts << w->findChild<QLabel*>("text")->text();
            offsets << offCentre(w, main.get());
            click(w->findChild<QPushButton*>("yes"));
        });
        main->questionBox()->showMessage(QString::fromUtf8(text));
    }
    ASSERT_EQ(offsets.size(), 2);
    for (const QPoint& o : offsets)
        EXPECT_LE(o.manhattanLength(), 4) << o.x() << "," << o.y();
    EXPECT_TRUE(texts[1].contains(nbsp("2~237~520~000~Kč a~v~příštích"))) << texts[1].toStdString();
}

TEST_F(Dialogs, SavedGamesKeepOneRowHeightAndTheNewGameScreenOneWidth) {
    fx.newGame(0, 2, 3, 21);
    fx.newGame(3, 1, 2, 5, "Jan Tester", ""); // saved without a name
    ASSERT_TRUE(main->loadChosenSlot());
    main->move(20, 10);
    std::vector<QRect> rows;
    QPoint menuOffset, formOffset;
    std::vector<int> widths;
    // The handler runs while the menu is open, and the new-game screen opens on top of it. Its own
    // handler is therefore planned before the click on newButton, which comes back only after
    // "back" has closed that screen. The slot choice then returns to 0 before the menu is left.
    whenModal("menuform", [&](QWidget* m) {
        auto* menu = static_cast<Tmenuform*>(m);
        menuOffset = offCentre(m, main.get());
        for (int i = 0; i < kSlots; ++i)
            rows.push_back(menu->slotButton(i)->geometry());
        click(menu->slotButton(5));
        whenModal("newform", [&](QWidget* w) {
            auto* form = static_cast<Tnewform*>(w);
            formOffset = offCentre(w, main.get());
            // Walks through the clubs of both leagues, since a longer club text could widen the
            // layout. The size hint is recorded because it shows what the layout asks for,
            // whatever size the window has now.
            for (int league : {1, 2}) {
                click(form->league(league));
                for (int r = 0; r < form->clubs()->count(); ++r) {
                    form->clubs()->setCurrentRow(r);
                    widths.push_back(w->sizeHint().width());
                }
            }
            click(w->findChild<QPushButton*>("back"));
        });
        click(menu->newButton());
        click(menu->slotButton(0));
        click(menu->backButton());
    });
    click(main->findChild<QLabel*>("menuControl"));
    ASSERT_EQ(rows.size(), std::size_t(kSlots));
    // Slot 3 was saved with an empty name, so its row has no text to give it height. This confirms
    // that the row measured below really is such a row.
    EXPECT_TRUE(main->menu()->slotButton(3)->text().isEmpty());
    for (int i = 1; i < kSlots; ++i) {
        EXPECT_EQ(rows[std::size_t(i)].height(), rows[0].height()) << "row " << i;
        EXPECT_EQ(rows[std::size_t(i)].y() - rows[std::size_t(i) - 1].y(),
                  rows[1].y() - rows[0].y())
            << "row " << i;
    }
    EXPECT_LE(menuOffset.manhattanLength(), 4);
    EXPECT_LE(formOffset.manhattanLength(), 4);
    // The loop below would pass on an empty list, so this first makes sure that enough clubs were
    // visited.
    ASSERT_GT(widths.size(), 20u);
    for (int w : widths)
        EXPECT_EQ(w, widths[0]);
}

TEST_F(Dialogs, EnterClosesTheRetiredPlayersWindow) {
    std::vector<RetiredRow> rows(3);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = {"Josef", "Novák", "Sparta", "Z", 35 + static_cast<int>(i)};
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so each has to be
    // tried.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        bool closed = false;
        QPoint offset;
        whenModal("endyform", [&](QWidget* w) {
            offset = offCentre(w, main.get());
            testing::press(w, key);
            // The result is noted before the fallback click. If the key did nothing, "ok" still
            // closes the window, so showRetired returns and the test fails below instead of
            // hanging.
            closed = !w->isVisible();
            if (!closed)
                click(w->findChild<QPushButton*>("ok"));
        });
        main->ui().showRetired(rows);
        EXPECT_TRUE(closed) << "key " << key;
        EXPECT_LE(offset.manhattanLength(), 4);
    }
}

TEST_F(Dialogs, AFailedLoadLeavesTheLoadedGameChosenInTheMenu) {
    fx.newGame(0, 2, 3, 21);
    ASSERT_TRUE(main->loadChosenSlot());
    // Slot 4: a folder whose main.sav is cut short.
    fs::create_directories(fx.program.slotDir(4));
    std::ofstream(fx.program.slotDir(4) / "main.sav") << "x";
    BoxSeen error;
    // Both answers are planned before the menu is opened: the click on menuControl comes back
    // after the menu and the error box have been dealt with.
    answerBox("yes", &error);
    whenModal("menuform", [](QWidget* m) {
        auto* menu = static_cast<Tmenuform*>(m);
        click(menu->slotButton(4));
        click(menu->loadButton());
    });
    click(main->findChild<QLabel*>("menuControl"));
    EXPECT_TRUE(error.text.contains("main.sav")) << error.text.toStdString();
    // The menu handler chose slot 4, but the load failed. The session must still hold game 0, and
    // the menu's choice must go back from 4 to 0, so that the two agree.
    EXPECT_EQ(main->session().game().state.slotName.str(), "0");
    EXPECT_EQ(main->menu()->chosenSlot(), 0);
    EXPECT_TRUE(main->menu()->slotButton(0)->isChecked());
}

// The crest picture that the main screen shows on the left, as it was scaled there.
QImage shownPicture(const QLabel* l, const fs::path& file) {
    return loadPicture(file)
        .scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .toImage();
}

TEST_F(Dialogs, BreaksShowTheNeutralCrestAndTheLogoStandsOnTheDesignsCentre) {
    fx.newGame(0, 2, 3, 21);
    TGameState state = loadGameState(fx.program.slotDir(0) / "main.sav");
    const struct {
        int day;
        fs::path picture;
    } days[] = {
        {42, fx.program.crestPicture(0)},        // the winter break
        {76, fx.program.crestPicture(0)},        // the season end
        {0, fx.program.clubsDir() / "lm.gif"},   // a European day without the club
        {9, fx.program.clubsDir() / "uefa.gif"}, // a second-league club has no UEFA tie
    };
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)})
        for (const auto& d : days) {
            SCOPED_TRACE("day " + std::to_string(d.day) + " at " + std::to_string(size.width()) +
                         "x" + std::to_string(size.height()));
            main->resize(size);
            state.day = d.day;
            saveGameState(fx.program.slotDir(0) / "main.sav", state);
            ASSERT_TRUE(main->loadChosenSlot());
            const auto* left = main->findChild<QLabel*>("znak1");
            EXPECT_TRUE(left->isVisible());
            EXPECT_FALSE(main->findChild<QLabel*>("znak2")->isVisible());
            EXPECT_FALSE(main->findChild<QLabel*>("Label3")->isVisible());
            EXPECT_EQ(left->pixmap().toImage(), shownPicture(left, d.picture));
            // Centred on 548 of the design, which stands in the middle of the
            // screen: at 1920 × 1080 the design is 1440 wide from x = 240.
            const DesignScale design = DesignScale::of(size);
            EXPECT_LE(std::abs(left->x() + left->width() / 2 - design.x(548)), 1);
        }
}

} // namespace
} // namespace dravelin::screens
