// The finance screen and the stadium screen, opened from the main screen's
// "Klub" and driven through their own widgets.
#include "core/money.h"
#include "screens/Unit1.h"
#include "screens/common.h"
#include "screens/fin_u.h"
#include "screens/info.h"
#include "screens/lcd.h"
#include "screens/stad_u.h"
#include "support/gamefixture.h"
#include "support/guitest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace dravelin::screens {
namespace {

// Drives the finance screen, and the stadium screen reached from it, with simulated clicks and
// keys on a real main window, then checks both the texts shown and the club written to disk. A
// test sets the club up with setStadium, passes its steps to openFinance and afterwards reads the
// club again through club(). The click on "Klub" returns only once the finance screen has closed,
// so steps store what they saw in locals captured by reference and later lines compare them. For
// the same reason a handler for a window has to be registered before the click that opens it.
class FinanceScreenTest : public ::testing::Test {
protected:
    testing::ProgramFixture fx;
    std::unique_ptr<TForm1> main;

    void SetUp() override {
        // Tests close windows one after another in a single process, and closing the last visible
        // one must not end the application.
        QApplication::setQuitOnLastWindowClosed(false);
        fx.newGame(0, 1, 5, 21);
        main = std::make_unique<TForm1>(fx.program, testing::kWindowSeed);
        main->resize(800, 600);
        main->show();
        main->prepareScreen();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a session
        // without a game.
        ASSERT_TRUE(main->loadChosenSlot());
    }
    // Runs after each test of this fixture, so the bodies need no such check of their own.
    void TearDown() override { testing::expectEveryWindowAnswered(); }

    Game& game() { return main->session().game(); }
    // Returns a copy: changing it alters nothing until it goes through writeClub, as in
    // setStadium. Call it again after a screen has closed, as an older copy keeps the old values.
    TClub club() { return game().managerClub(); }
    // Overwrites the stadium and the account of the manager's club. Floodlights are always reset
    // to none, so that a test can buy them again; call this before openFinance, since the screen
    // takes its opening values from the club.
    void setStadium(int capacity, int maxCapacity, int seats, int roof, std::int64_t money) {
        TClub c = club();
        c.capacity = capacity;
        c.maxCapacity = maxCapacity;
        c.seats = seats;
        c.roofPercent = static_cast<std::uint8_t>(roof);
        c.floodlights = 0;
        c.ticketPrice = 2; // below the limit: shown and saved as 5
        c.euroTicketPrice = 100;
        c.money = money;
        writeClub(game().files(), game().state.league, game().state.clubIndex, c);
    }
    // The name must be the object name of a QLabel below w, because the result of findChild is
    // used without a null check.
    QString text(QWidget* w, const char* name) { return w->findChild<QLabel*>(name)->text(); }
    // Clicks "Klub"; `steps` run on the open finance screen.
    void openFinance(std::function<void(Tfinform*)> steps) {
        // The steps are copied into the handler, which runs while the mouse click below is still
        // waiting for the screen to close.
        testing::whenOpen<Tfinform>([steps](Tfinform* f) {
            steps(f);
            if (f->isVisible()) // a failed step must not leave the test waiting
                QTest::mouseClick(f->closeButton(), Qt::LeftButton);
        });
        QTest::mouseClick(main->menuEntry(0), Qt::LeftButton);
    }
    // A click on the check box's own square.
    static void clickBox(QCheckBox* box) {
        // QTest clicks the centre of a widget by default. On a wide check box that point can lie
        // beyond the square and its caption, where the box ignores the mouse.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
};

// The close button applies the purchases; Escape and the window's close box
// close the screen as the close button does, as there is no leaving it
// without them.
TEST_F(FinanceScreenTest, PurchasesAreAppliedByTheCloseButtonEscapeAndTheCloseBox) {
    enum class Way { CloseButton, Escape, CloseBox };
    // Each way out must give the same result, so every pass starts by restoring the stadium and
    // the account that the previous pass changed.
    for (const Way way : {Way::CloseButton, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        setStadium(8000, 20000, 0, 50, 100'000'000);
        openFinance([&](Tfinform* f) {
            EXPECT_EQ(text(f, "heading").left(8), "Stadion ");
            EXPECT_EQ(text(f, "capacity"), "8000 z 20000");
            EXPECT_EQ(f->ticket()->value(), 5);
            // Places: 20 steps of 100; typing does nothing.
            for (int i = 0; i < 20; ++i)
                QTest::keyClick(f->places(), Qt::Key_Up);
            // The 7 must not get into the number: the value stays at the 2000 reached by 20 steps
            // of 100.
            QTest::keyClicks(f->places(), "7");
            EXPECT_EQ(f->places()->value(), 2000);
            EXPECT_EQ(text(f, "placesPrice"), "20 000 000");
            EXPECT_EQ(text(f, "purchases"),
                      "Nákupy celkem: 20 000 000 Kč, konto po nich: 80 000 000 Kč");
            // The roofing bar: never below its opening value.
            QTest::mouseClick(f->roofUp(), Qt::LeftButton);
            QTest::mouseClick(f->roofUp(), Qt::LeftButton);
            // From the opening 50 the bar goes to 51, 52 and back to 51. Of the next two clicks
            // down the first reaches 50 and the second is held there; without the lower bound the
            // bar would read 49.
            QTest::mouseClick(f->roofDown(), Qt::LeftButton);
            EXPECT_EQ(f->roofBar()->value(), 51);
            QTest::mouseClick(f->roofDown(), Qt::LeftButton);
            QTest::mouseClick(f->roofDown(), Qt::LeftButton);
            EXPECT_EQ(f->roofBar()->value(), 50);
            QTest::mouseClick(f->roofUp(), Qt::LeftButton);
            // The charge is for the single point above the opening 50. The 2000 places chosen but
            // not yet bought do not raise it: one point on 8000 places costs the same 80 000 in
            // the negative account test, where no places are added.
            EXPECT_EQ(text(f, "roofPrice"), "80 000");
            QTest::keyClick(f->ticket(), Qt::Key_Up);
            QTest::keyClick(f->euroTicket(), Qt::Key_Down);
            clickBox(f->lights());
            EXPECT_TRUE(f->lights()->isChecked());
            // 20 000 000 for the places, 80 000 for the roof and 10 000 000 for the floodlights.
            // The two ticket prices were changed as well and add nothing.
            EXPECT_EQ(text(f, "purchases"),
                      "Nákupy celkem: 30 080 000 Kč, konto po nich: 69 920 000 Kč");
            if (way == Way::CloseButton)
                QTest::mouseClick(f->closeButton(), Qt::LeftButton);
            else if (way == Way::Escape)
                QTest::keyClick(f, Qt::Key_Escape);
            else
                f->close();
        });
        EXPECT_FALSE(main->finance()->isVisible());
        const TClub c = club();
        EXPECT_EQ(c.capacity, 10000);
        // The added places have no roof, so the share falls although a point was bought: 51 % of
        // 8000 is 4080 covered places, which is 40.8 % of 10 000, cut to 40.
        EXPECT_EQ(c.roofPercent, 40); // 51 × 8000 div 10000
        // One step of the ticket price is 5, counted from the 5 shown and not from the 2 stored.
        EXPECT_EQ(c.ticketPrice, 10);
        EXPECT_EQ(c.euroTicketPrice, 95);
        EXPECT_EQ(c.floodlights, 1);
        const std::int64_t money = 100'000'000 - 80'000 - 20'000'000 - 10'000'000;
        EXPECT_EQ(c.money, money);
        EXPECT_EQ(main->findChild<QLabel*>("money")->text().toStdString(), zobrazKc(money))
            << "the main screen shows the new account";
    }
}

TEST_F(FinanceScreenTest, TheCostOfThePurchasesIsShownBeforeTheyArePaid) {
    // 100 000 000 Kč of places with 65 000 000 Kč on the account: the line
    // says where the account will stand, and nothing stops the purchase.
    setStadium(10000, 30000, 0, 0, 65'000'000);
    // The labels are read while the screen is open, as closing it applies the purchases.
    QString before, after, colour;
    openFinance([&](Tfinform* f) {
        before = text(f, "purchases");
        // 100 steps of 100 are 10 000 places at 10 000 Kč each.
        for (int i = 0; i < 100; ++i)
            QTest::keyClick(f->places(), Qt::Key_Up);
        after = text(f, "purchases");
        colour = f->findChild<QLabel*>("purchases")->styleSheet();
    });
    EXPECT_EQ(before, "Nákupy celkem: 0 Kč, konto po nich: 65 000 000 Kč");
    EXPECT_EQ(after, "Nákupy celkem: 100 000 000 Kč, konto po nich: -35 000 000 Kč");
    EXPECT_TRUE(colour.contains("#ff8070")) << "an account below zero stands out";
    EXPECT_EQ(club().money, -35'000'000);
    EXPECT_EQ(club().capacity, 20000);
}

TEST_F(FinanceScreenTest, NegativeAccountDisablesPlacesAndSeatsOnly) {
    // One koruna below zero is enough to lock the places and the seats.
    setStadium(8000, 20000, 0, 0, -1);
    openFinance([&](Tfinform* f) {
        EXPECT_FALSE(f->places()->isEnabled());
        EXPECT_FALSE(f->seats()->isEnabled());
        EXPECT_TRUE(f->roofUp()->isEnabled());
        EXPECT_TRUE(f->lights()->isEnabled());
        EXPECT_TRUE(f->ticket()->isEnabled());
        EXPECT_FALSE(f->roofDown()->isEnabled()) << "at its lower bound";
        QTest::mouseClick(f->roofUp(), Qt::LeftButton);
        QTest::mouseClick(f->closeButton(), Qt::LeftButton);
    });
    // A debt does not stop the roofing: the point is paid for and the account sinks to -80 001.
    EXPECT_EQ(club().money, -1 - 80'000);
    // The account is still negative on this visit, yet the floodlights can be bought; the next
    // visit finds them built.
    openFinance([&](Tfinform* f) {
        EXPECT_TRUE(f->lights()->isEnabled());
        clickBox(f->lights());
    });
    openFinance([&](Tfinform* f) {
        EXPECT_TRUE(f->lights()->isChecked());
        EXPECT_FALSE(f->lights()->isEnabled()) << "locked once built";
    });
}

TEST_F(FinanceScreenTest, SellingTheStadiumForANewOne) {
    setStadium(18000, 20000, 6000, 100, 3'000'000);
    // Taken before the sale, because club() returns the new stadium's name afterwards.
    const QString oldName = qs(cp1250ToUtf8(club().stadiumName.str()));
    QString question, questionTitle, prefilled, refusal, konto, note;
    bool stadiumStayedOnEscape = false;
    openFinance([&](Tfinform* f) {
        // "no" first: nothing changes.
        testing::whenOpen<Tinfoform>([](Tinfoform* box) {
            QTest::mouseClick(box->findChild<QPushButton*>("no"), Qt::LeftButton);
        });
        QTest::mouseClick(f->newStadiumButton(), Qt::LeftButton);
        EXPECT_EQ(text(f, "capacity"), "18000 z 20000");

        // The handlers are nested in the order the windows open: the question registers the one
        // for the stadium screen before its "yes" is clicked, since that click does not return
        // until the stadium screen is done.
        testing::whenOpen<Tinfoform>([&](Tinfoform* box) {
            question = box->findChild<QLabel*>("text")->text();
            questionTitle = box->windowTitle();
            testing::whenOpen<Tstadform>([&](Tstadform* s) {
                prefilled = s->name()->text();
                note = s->findChild<QLabel*>("note")->text();
                // With the old name selected, the first typed character replaces it.
                s->name()->selectAll();
                testing::type(s->name(), "Nová Ø");
                refusal = s->hint()->text();
                // The refused Ø never entered the field but the space before it did, so this
                // completes "Nová bora".
                testing::type(s->name(), "bora");
                // The field starts at 1 thousand places, so 19 steps make 20.
                for (int i = 0; i < 19; ++i)
                    QTest::keyClick(s->thousands(), Qt::Key_Up);
                konto = s->konto()->text();
                QTest::keyClick(s, Qt::Key_Escape);
                stadiumStayedOnEscape = s->isVisible();
                QTest::mouseClick(s->okButton(), Qt::LeftButton);
            });
            QTest::mouseClick(box->findChild<QPushButton*>("yes"), Qt::LeftButton);
        });
        QTest::mouseClick(f->newStadiumButton(), Qt::LeftButton);
        // Back on the finance screen, activated on the new stadium.
        EXPECT_EQ(text(f, "heading"), "Stadion Nová bora");
        // The 20 thousand chosen are the new upper limit; only 1000 places exist at first, and
        // they have no roof.
        EXPECT_EQ(text(f, "capacity"), "1000 z 20000");
        EXPECT_EQ(f->roofBar()->value(), 0);
        // 140 steps of 100 add 14 000 places to the first 1000, for 140 000 000 Kč.
        for (int i = 0; i < 140; ++i)
            QTest::keyClick(f->places(), Qt::Key_Up);
        QTest::mouseClick(f->closeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(question, "Chceš opravdu prodat stávající stadion za  349 miliónů Kč?");
    EXPECT_EQ(questionTitle, "Otázka");
    EXPECT_EQ(prefilled, oldName);
    EXPECT_EQ(note, "Nový stadion začíná s 1 000 místy, další místa se přikupují.");
    EXPECT_EQ(refusal, qs(kCharacterRefused));
    EXPECT_EQ(konto, "152"); // 352 millions after the sale, 20 thousand places
    EXPECT_TRUE(stadiumStayedOnEscape) << "the stadium screen closes with OK only";
    const TClub c = club();
    EXPECT_EQ(c.stadiumName.str(), cp("Nová bora"));
    EXPECT_EQ(c.maxCapacity, 20000);
    EXPECT_EQ(c.capacity, 15000);
    EXPECT_EQ(c.stadiumPicture.str(), "novy2");
    // In millions, 3 + 349 - 200 - 140 leaves 12. The stadium costs 10 for each thousand of its
    // limit, and the places are paid for on top of that.
    EXPECT_EQ(c.money, 3'000'000 + 349'000'000 - 200'000'000 - 140'000'000);
}

// The page "Sezóna", reached with the keyboard: the running season's kinds
// with their amounts, the sum and the account's change; the purchases of a
// visit appear once applied, a new stadium at once.
TEST_F(FinanceScreenTest, TheSeasonPageShowsWhereTheMoneyWent) {
    // The row of a caption in the table, and its amount this season.
    const auto rowOf = [](QTableWidget* t, const QString& caption) {
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 0)->text() == caption)
                return r;
        // A missing caption is recorded as a failure and row 0 is returned, because the fatal
        // ASSERT macros cannot be used in a lambda that returns a value.
        ADD_FAILURE() << caption.toStdString() << " is not on the page";
        return 0;
    };
    // Column 0 holds the captions, column 1 the running season and column 2 the last one.
    const auto now = [&](QTableWidget* t, const QString& caption) {
        return t->item(rowOf(t, caption), 1)->text();
    };
    QStringList header, captions;
    QString works, sum, change, note, name;
    openFinance([&](Tfinform* f) {
        // There are three pages: two presses lead from the first to "Sezóna", and the third one
        // further down wraps round to "Stadion".
        QTest::keyClick(f->tabs(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(f->tabs(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(f->tabs()->tabText(f->tabs()->currentIndex()), "Sezóna");
        QTableWidget* t = f->season();
        for (int c = 0; c < t->columnCount(); ++c)
            header << t->horizontalHeaderItem(c)->text();
        for (int r = 0; r < t->rowCount(); ++r)
            captions << t->item(r, 0)->text();
        sum = now(t, "Celkem:");
        note = f->seasonNote()->text();
        name = t->accessibleName();
        // Back on "Stadion": 100 places.
        QTest::keyClick(f->tabs(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(f->tabs()->currentIndex(), 0);
        // This single step costs 1 000 000 Kč and is applied when openFinance closes the screen,
        // so the amount is first looked for on the next visit.
        QTest::keyClick(f->places(), Qt::Key_Up);
    });
    EXPECT_EQ(header, (QStringList{"Druh", "Běžící sezóna 2000/2001", "Minulá sezóna"}));
    EXPECT_EQ(captions, (QStringList{"PŘÍJMY", "Vstupné", "Stánkový prodej", "Prodeje hráčů",
                                     "Prodej stadionu", "Prémie z poháru ČMFS", "Dar sponzorů",
                                     "Peníze od UEFA", "VÝDAJE", "Platy hráčů", "Údržba stadionu",
                                     "Nákupy hráčů", "Úpravy stadionu", "Nový stadion",
                                     "Úroky z dluhu", "Celkem:", "Změna konta:"}));
    EXPECT_EQ(sum, "0 Kč");
    EXPECT_EQ(note, "Minulá sezóna: Žádná sezóna ještě neskončila.");
    EXPECT_FALSE(name.isEmpty());

    // Worked out between the visits: after the 100 places have been added to the stadium and
    // before it is sold.
    const std::int64_t offer = FinanceDesk(game()).offerMillions() * 1'000'000;
    QString sale, built;
    openFinance([&](Tfinform* f) {
        f->tabs()->setCurrentIndex(2);
        QTableWidget* t = f->season();
        // These three are read before the sale, which would bring further amounts into the sums.
        works = now(t, "Úpravy stadionu");
        change = now(t, "Změna konta:");
        sum = now(t, "Celkem:");
        EXPECT_EQ(t->item(rowOf(t, "Úpravy stadionu"), 2)->text(), "–") << "no last season";
        // A new stadium of a thousand places is on the page before the
        // screen closes.
        testing::whenOpen<Tinfoform>([&](Tinfoform* box) {
            testing::whenOpen<Tstadform>(
                [&](Tstadform* st) { QTest::mouseClick(st->okButton(), Qt::LeftButton); });
            QTest::mouseClick(box->findChild<QPushButton*>("yes"), Qt::LeftButton);
        });
        QTest::mouseClick(f->newStadiumButton(), Qt::LeftButton);
        sale = now(t, "Prodej stadionu");
        built = now(t, "Nový stadion");
    });
    EXPECT_EQ(works, "-1 000 000 Kč");
    // The works are the only entry of the season so far, so the sum and the change of the account
    // must both equal them.
    EXPECT_EQ(sum, works);
    EXPECT_EQ(change, works);
    // Any space that zobrazKc puts around the amount is cut off, as the table cell holds none.
    EXPECT_EQ(sale, qs(zobrazKc(offer)).trimmed());
    EXPECT_EQ(built, "-10 000 000 Kč");
}

} // namespace
} // namespace dravelin::screens
