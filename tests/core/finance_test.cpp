// The stadium purchases, the sale for a new stadium, the account of the last
// match and its survival across saving and loading the game.
#include "finance/finance.h"
#include "records/diskfault.h"
#include "records/slottransaction.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <gtest/gtest.h>

#include <set>

namespace dravelin {
namespace {

using testing::MiniLeague;

// The prices 50 and 100 differ from the 60 and 120 that order() carries, so a closing that fails
// to store the prices shows up. The 100 million gives the cost checks a known starting balance.
TClub stadium(int capacity, int maxCapacity, int seats, int roof, const char* picture = "stad") {
    TClub c;
    c.capacity = capacity;
    c.maxCapacity = maxCapacity;
    c.seats = seats;
    c.roofPercent = static_cast<std::uint8_t>(roof);
    c.stadiumPicture.set(picture);
    c.ticketPrice = 50;
    c.euroTicketPrice = 100;
    c.money = 100'000'000;
    return c;
}

// Roof, places and seats are amounts to add, not new totals. The two ticket prices are absolute
// values.
StadiumOrder order(int roofPoints, int places, int seats, bool lights = false) {
    return {roofPoints, 60, 120, places, seats, lights};
}

// A unit of work on the game's slot, as the session runs one for a screen.
FinanceDesk::UnitOfWork inUnit(const Game& game) {
    // The game's files are captured by reference, so the game has to outlive the returned
    // function. If writes() throws, commit() is not reached and the exception passes on to the
    // desk's caller.
    return [&files = game.files()](const std::function<void()>& writes) {
        SlotTransaction unit(files);
        writes();
        unit.commit();
    };
}

// Each case closes one order and checks every field the order can touch, so a purchase that leaks
// into another field is caught too.
TEST(Finance, ClosingArithmetic) {
    struct Case {
        const char* what;
        TClub club;
        StadiumOrder order;
        int capacity, seats, roof;
        std::int64_t cost;
        const char* picture;
    };
    // Places cost 10,000 each, seats 5,000, and a roof point costs ten times the old capacity.
    // Added places dilute the roof: 50 % of 8000 is 4000 places, which is 40 % of 10000. In the
    // third case 43 % of 10000 is 4300, and 4300 of 12000 is 35.8 %, cut to 35. The picture moves
    // from novy1 to novy2 above 14,900 places and has reached novy3 at 50,000, even in a single
    // closing.
    const Case cases[] = {
        {"2000 places on 8000 at 50 %: the roofed part keeps its size", stadium(8000, 20000, 0, 50),
         order(0, 2000, 0), 10000, 0, 40, 20'000'000, "stad"},
        {"roof 40 -> 43 on 10000", stadium(10000, 20000, 0, 40), order(3, 0, 0), 10000, 0, 43,
         300'000, "stad"},
        {"roof priced at the capacity before the added places", stadium(10000, 20000, 0, 40),
         order(3, 2000, 0), 12000, 0, 35, 300'000 + 20'000'000, "stad"},
        {"seats", stadium(10000, 20000, 2000, 0), order(0, 0, 500), 10000, 2500, 0, 2'500'000,
         "stad"},
        {"lighting at maxCapacity x 500", stadium(10000, 20000, 0, 0), order(0, 0, 0, true), 10000,
         0, 0, 10'000'000, "stad"},
        {"new stadium grows past 14,900", stadium(1000, 20000, 0, 0, "novy1"), order(0, 14000, 0),
         15000, 0, 0, 140'000'000, "novy2"},
        {"14,900 is not past it", stadium(1000, 20000, 0, 0, "novy1"), order(0, 13900, 0), 14900, 0,
         0, 139'000'000, "novy1"},
        {"both steps in one closing", stadium(1000, 60000, 0, 0, "novy1"), order(0, 49000, 0),
         50000, 0, 0, 490'000'000, "novy3"},
        {"novy2 to novy3", stadium(40000, 60000, 0, 0, "novy2"), order(0, 10000, 0), 50000, 0, 0,
         100'000'000, "novy3"},
        {"an old stadium keeps its picture", stadium(1000, 60000, 0, 0, "stadion03"),
         order(0, 49000, 0), 50000, 0, 0, 490'000'000, "stadion03"},
    };
    for (const Case& c : cases) {
        // The order is applied to a copy, because the cost below is the difference from the
        // untouched case's balance.
        TClub club = c.club;
        applyStadiumOrder(club, c.order, MoneyBook{});
        EXPECT_EQ(club.capacity, c.capacity) << c.what;
        EXPECT_EQ(club.seats, c.seats) << c.what;
        EXPECT_EQ(club.roofPercent, c.roof) << c.what;
        EXPECT_EQ(c.club.money - club.money, c.cost) << c.what;
        EXPECT_EQ(club.stadiumPicture.str(), c.picture) << c.what;
        EXPECT_EQ(club.ticketPrice, 60) << c.what;
        EXPECT_EQ(club.euroTicketPrice, 120) << c.what;
        EXPECT_EQ(club.floodlights, c.order.lights ? 1 : 0) << c.what;
    }
}

TEST(Finance, PurchasesMayTakeTheAccountBelowZero) {
    TClub club = stadium(8000, 20000, 0, 0);
    club.money = 1'000'000;
    applyStadiumOrder(club, order(10, 1000, 1000, true), MoneyBook{});
    // Ten roof points on 8000 places cost 10 * 8000 * 10 = 800,000, and the lighting 20,000 * 500
    // = 10,000,000. The account ends at -24,800,000, and nothing in the order is refused or
    // reduced.
    EXPECT_EQ(club.money, 1'000'000 - 800'000 - 10'000'000 - 5'000'000 - 10'000'000);
}

TEST(Finance, StadiumOffer) {
    struct Case {
        int roof, capacity, maxCapacity, seats;
        std::int64_t millions;
    };
    // The first term is capacity times roof percent divided by 12,500, rounded half to even: 375 *
    // 50 / 12,500 = 1.5 gives 2, and 625 * 50 / 12,500 = 2.5 also gives 2. Rounding halves up
    // would make the 625 case 6 instead of 5. The capacity div 167 term is truncated, so 125
    // places add 0.
    const Case cases[] = {
        {100, 18000, 20000, 6000, 349}, // Round(144) + 80 + 107 + 18
        {50, 375, 0, 0, 4},             // Round(1.5) = 2, + 375 div 167
        {50, 125, 0, 0, 0},             // Round(0.5) = 0: halves to the even neighbour
        {50, 625, 0, 0, 5},             // Round(2.5) = 2, + 3
        {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TClub club = stadium(c.capacity, c.maxCapacity, c.seats, c.roof);
        EXPECT_EQ(stadiumOffer(club), c.millions) << c.roof << " % of " << c.capacity;
    }
    TClub lit = stadium(18000, 20000, 6000, 100);
    lit.floodlights = 1;
    EXPECT_EQ(stadiumOffer(lit), 349) << "lighting adds nothing";
}

TEST(Finance, NewStadiumSizeLimits) {
    // The limit is millions div 10, held between 1 and 150: 355 gives 35, while 9 would give 0 and
    // is raised to 1. Even a negative balance leaves a stadium of one thousand places possible.
    const std::pair<std::int64_t, int> cases[] = {{-40, 1},  {0, 1},      {9, 1},     {10, 1},
                                                  {355, 35}, {1500, 150}, {9000, 150}};
    for (const auto& [millions, most] : cases)
        EXPECT_EQ(newStadiumMaxThousands(millions), most) << millions;
}

TEST(Finance, EuropeanPriceOnTheDaysAfterEuropeanMatches) {
    const std::set<int> days{1,  2,  4,  7,  9,  10, 13, 14, 18, 19, 21, 23, 24,
                             27, 29, 30, 34, 35, 38, 39, 41, 42, 44, 45, 47, 48,
                             51, 52, 54, 55, 58, 59, 63, 64, 68, 70, 72, 75};
    // The loop runs past both ends of the table, so -1, 0, 76 and 77 are checked to be ordinary
    // days as well.
    for (int d = -1; d <= 77; ++d)
        EXPECT_EQ(followsEuropeanDay(d), days.count(d) == 1) << "day " << d;
}

// The expected strings pin the number format too: a space stands before every full group of three
// digits, so 125000 begins with a space and 50000 does not, and a minus sign comes before that
// space.
TEST(Finance, MatchAccount) {
    TClub club = stadium(10000, 20000, 0, 0);
    club.setAttendanceOn(4, 5000);
    club.setAttendanceOn(9, 7000);
    std::vector<TPlayer> squad(3);
    squad[0].salary = 100'000;
    squad[1].salary = 20'000;
    squad[2].salary = 3'456;
    // Home league match on day 4, seen on day 5.
    MatchAccount m = matchAccount(club, squad, 5, 4);
    EXPECT_EQ(m.gate, "5000*50=250000");
    EXPECT_EQ(m.stalls, " 125 000");
    EXPECT_EQ(m.upkeep, "50 000");
    EXPECT_EQ(m.salaries, " 123 456");
    EXPECT_EQ(m.total, " 201 544"); // 5000 × 75 − 123,456 − 50,000
    // Away on day 7: no crowd of the club's own.
    m = matchAccount(club, squad, 8, 7);
    EXPECT_EQ(m.gate, "0*50=0");
    EXPECT_EQ(m.stalls, "0");
    EXPECT_EQ(m.total, "- 173 456");
    // A European home match on day 9 is priced with the European ticket.
    m = matchAccount(club, squad, 10, 9);
    EXPECT_EQ(m.gate, "7000*100=700000");
    // Any other day shows nothing.
    for (const auto& [day, last] : {std::pair{6, 4}, {5, -1}, {0, -1}, {0, 75}}) {
        // The account appears on the day right after the match. In the pair 0 and -1 the day does
        // equal last + 1, so that sum is not enough: a last day of -1 has to count as no match.
        m = matchAccount(club, squad, day, last);
        for (const std::string& line : {m.gate, m.stalls, m.upkeep, m.salaries, m.total})
            EXPECT_EQ(line, "0") << day << "/" << last;
    }
}

TEST(Finance, AverageAttendanceCountsOnlyHomeMatches) {
    TClub club;
    // A club without any home crowd must give 0 and not divide by zero.
    EXPECT_EQ(averageAttendance(club), 0);
    club.setAttendanceOn(1, 1000);
    club.setAttendanceOn(4, 2001);
    club.setAttendanceOn(76, 3000);
    // The divisor is the number of days with a crowd, 3 here. Days at zero are left out, and the
    // quotient is truncated.
    EXPECT_EQ(averageAttendance(club), 2000); // 6001 div 3
}

// The finance screen's model on the manager's club of a small league.
class FinanceDeskTest : public ::testing::Test {
protected:
    MiniLeague league{2};
    GameRandom rnd{1};
    HeadlessUi ui;

    // Copies the stadium fields onto the club at index 1 and keeps its other data. league.write()
    // has to come last, after the squad is set too. A desk built afterwards sees the new values
    // even on a Game that already exists.
    void setClub(const TClub& stadiumPart) {
        TClub& c = league.clubs[1];
        // These members share one type, so a list of member pointers can copy them; the fields of
        // other types follow one by one.
        for (auto f : {&TClub::capacity, &TClub::maxCapacity, &TClub::seats, &TClub::ticketPrice,
                       &TClub::euroTicketPrice})
            c.*f = stadiumPart.*f;
        c.roofPercent = stadiumPart.roofPercent;
        c.floodlights = stadiumPart.floodlights;
        c.money = stadiumPart.money;
        c.stadiumPicture = stadiumPart.stadiumPicture;
        c.stadiumName.set(cp("Na Výsluní"));
        league.squads[1] = {testing::makePlayer(Line::Forward, 50, 50)};
        league.squads[1][0].salary = 10'000;
        league.write();
    }
    // The league counts clubs from 1 here, so club 2 is the entry at index 1 that setClub fills.
    TClub stored() const { return league.club(2); }
};

TEST_F(FinanceDeskTest, ActivationSetsLimitsAndClampsStoredPrices) {
    // Capacity equals maxCapacity, so 8000 - 8000 = 0 places can be added. Seats are limited by
    // the places that exist, 8000 - 3000 = 5000. The prices 2 and 3 lie under the lower limit of
    // 5, so the desk must raise them when it opens.
    TClub c = stadium(8000, 8000, 3000, 30);
    c.ticketPrice = 2;
    c.euroTicketPrice = 3;
    setClub(c);
    Game game = league.game(rnd, ui);
    FinanceDesk desk(game);
    EXPECT_EQ(desk.places().maximum, 0);
    EXPECT_FALSE(desk.places().enabled) << "nothing to add at the limit";
    EXPECT_EQ(desk.seats().maximum, 5000);
    EXPECT_TRUE(desk.seats().enabled);
    EXPECT_EQ(desk.ticket().value, 5);
    EXPECT_EQ(desk.euroTicket().value, 5);
    EXPECT_EQ(desk.roof(), 30);
    const FinanceView v = desk.view();
    EXPECT_EQ(v.title, "Stadion Na Výsluní");
    EXPECT_EQ(v.capacity, "8000 z 8000");
    EXPECT_EQ(v.seats, "3000 z 8000");
    EXPECT_EQ(v.lightsPrice, "4 000 000");
    EXPECT_EQ(v.uefaMoney, "0 Kč");
    // The inputs stay within their limits and move in their steps.
    desk.setSeats(9000);
    EXPECT_EQ(desk.seats().value, 5000);
    desk.setTicket(800);
    EXPECT_EQ(desk.ticket().value, 700);
    desk.setTicket(3);
    EXPECT_EQ(desk.ticket().value, 5);
    desk.setEuroTicket(995);
    // This is a copy of the input. Stepping it up to the limit of 1000 leaves the desk at 995,
    // which is the value saved below.
    StepInput euro = desk.euroTicket();
    euro.up();
    euro.up();
    EXPECT_EQ(euro.value, 1000);
    desk.close(inUnit(game));
    EXPECT_EQ(stored().ticketPrice, 5) << "saved at the nearest limit";
    EXPECT_EQ(stored().euroTicketPrice, 995);
    EXPECT_EQ(stored().seats, 8000);
    // The 5000 added seats cost 5,000 each. The price changes are free.
    EXPECT_EQ(stored().money, c.money - 25'000'000);

    c = stadium(8000, 9000, 8000, 0);
    setClub(c);
    // The game from above is reused: the new desk takes its limits from the club just written,
    // with 9000 - 8000 = 1000 places still to add and no seat left to fit.
    FinanceDesk full(game);
    EXPECT_FALSE(full.seats().enabled) << "every place is a seat";
    EXPECT_TRUE(full.places().enabled);
}

TEST_F(FinanceDeskTest, ThePurchasesLineFollowsTheInputsAndMayGoBelowZero) {
    TClub c = stadium(10000, 20000, 0, 40);
    c.money = 65'000'000;
    setClub(c);
    Game game = league.game(rnd, ui);
    FinanceDesk desk(game);
    // With no input changed the line shows zero purchases and the full balance, so opening the
    // desk costs nothing.
    EXPECT_EQ(desk.view().purchasesLine, "Nákupy celkem: 0 Kč, konto po nich: 65 000 000 Kč");
    desk.setPlaces(10000); // 100 000 000
    desk.setSeats(2000);   // 10 000 000
    // The roof point is priced on the 10,000 places that stand now, although 10,000 more have
    // already been chosen. At 20,000 places it would cost 200,000.
    desk.roofUp();         // 10 000 × 10
    desk.setLights(true);  // 20 000 × 500
    desk.setTicket(200);   // a price costs nothing
    const FinanceView v = desk.view();
    EXPECT_EQ(v.purchases, 100'000'000 + 10'000'000 + 100'000 + 10'000'000);
    EXPECT_EQ(v.balanceAfter, 65'000'000 - v.purchases);
    // Unlike the account lines, this text shows 120 100 000 without a leading space.
    EXPECT_EQ(v.purchasesLine, "Nákupy celkem: 120 100 000 Kč, konto po nich: -55 100 000 Kč");
    // Nothing limits the purchases: the account lands where the line said.
    desk.close(inUnit(game));
    EXPECT_EQ(stored().money, v.balanceAfter);
    EXPECT_EQ(desk.view().purchases, 0) << "the inputs are reset after closing";
}

TEST_F(FinanceDeskTest, RoofBarAndLightingBox) {
    setClub(stadium(10000, 20000, 0, 98));
    Game game = league.game(rnd, ui);
    FinanceDesk desk(game);
    // The roof bar moves between the percentage at opening and 100. Down at 98 does nothing, five
    // steps up stop at 100, and one step down leaves 99. The price is then for one point, 10,000 *
    // 10 = 100,000.
    desk.roofDown();
    EXPECT_EQ(desk.roof(), 98) << "never below the opening value";
    for (int i = 0; i < 5; ++i)
        desk.roofUp();
    EXPECT_EQ(desk.roof(), 100);
    desk.roofDown();
    EXPECT_EQ(desk.view().roofPrice, " 100 000");
    desk.setLights(true);
    desk.close(inUnit(game));
    EXPECT_EQ(stored().roofPercent, 99);
    EXPECT_EQ(stored().floodlights, 1);
    EXPECT_EQ(stored().money, 100'000'000 - 100'000 - 10'000'000);

    FinanceDesk again(game); // lighting built: checked and locked, never paid twice
    EXPECT_TRUE(again.lights());
    EXPECT_TRUE(again.lightsLocked());
    again.setLights(false);
    // Once the lighting is built the box ignores the input, so closing this second desk with no
    // other change leaves the balance as it was.
    EXPECT_TRUE(again.lights());
    again.close(inUnit(game));
    EXPECT_EQ(stored().money, 100'000'000 - 100'000 - 10'000'000);
}

TEST_F(FinanceDeskTest, NegativeAccountAtActivationLocksOnlyPlacesAndSeats) {
    TClub c = stadium(8000, 20000, 0, 0);
    // The balance is positive when the desk opens, which is what counts: places stay enabled
    // although 1000 of them cost 10,000,000. The close leaves -9,950,000 for the next desk.
    c.money = 50'000;
    setClub(c);
    Game game = league.game(rnd, ui);
    FinanceDesk desk(game);
    ASSERT_TRUE(desk.places().enabled);
    desk.setPlaces(1000);
    desk.close(inUnit(game));
    EXPECT_EQ(stored().money, 50'000 - 10'000'000) << "the account may go negative";

    // The lock is decided by the balance this new desk finds. Calls to the locked places and seats
    // are ignored, while roof, lighting and prices still work.
    FinanceDesk poor(game);
    EXPECT_FALSE(poor.places().enabled);
    EXPECT_FALSE(poor.seats().enabled);
    poor.setPlaces(500);
    poor.setSeats(500);
    poor.roofUp();
    poor.setLights(true);
    poor.setTicket(100);
    poor.close(inUnit(game));
    const TClub s = stored();
    EXPECT_EQ(s.capacity, 9000);
    EXPECT_EQ(s.seats, 0);
    EXPECT_EQ(s.roofPercent, 1);
    EXPECT_EQ(s.floodlights, 1);
    EXPECT_EQ(s.ticketPrice, 100);
    // The capacity is 9000 after the first close, so one roof point costs 9000 * 10 = 90,000. The
    // account goes further down, to -20,040,000.
    EXPECT_EQ(s.money, 50'000 - 10'000'000 - 90'000 - 10'000'000);
}

TEST_F(FinanceDeskTest, SaleAndNewStadium) {
    TClub c = stadium(18000, 20000, 6000, 100);
    c.money = 3'000'000;
    setClub(c);
    Game game = league.game(rnd, ui);
    FinanceDesk desk(game);
    // These inputs are still open when the stadium is sold. The sale must not charge for them, as
    // the balance checked after the build shows.
    desk.setSeats(5000);
    desk.roofUp();
    EXPECT_EQ(desk.saleQuestion(), "Chceš opravdu prodat stávající stadion za  349 miliónů Kč?");
    const NewStadiumChoice choice = desk.newStadiumChoice();
    // The 3 million on the account plus the offer of 349 make 352. That allows 352 div 10 = 35
    // thousand places, and 20 thousand cost 200 million, leaving 152.
    EXPECT_EQ(choice.millions, 352);
    EXPECT_EQ(choice.maxThousands, 35);
    EXPECT_EQ(choice.kontoAfter(20), 152);
    // One thousand over the limit of 35 is refused with an exception and not reduced to fit.
    EXPECT_THROW(desk.sellAndBuild("Arena", 36, inUnit(game)), std::invalid_argument);
    // Each name has a character the stadium name cannot take. The size of 20 is allowed, so the
    // refusal is for the name, and the exact message is checked.
    for (const char* name : {"Ørsted", "Stadion 😀"}) {
        try {
            desk.sellAndBuild(name, 20, inUnit(game));
            ADD_FAILURE() << name << " was built";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), kCharacterRefused) << name;
        }
    }
    EXPECT_EQ(stored().capacity, 18000) << "a refused build changes nothing";

    desk.sellAndBuild("Stadion Nový Dvůr pod Horou", 20, inUnit(game));
    TClub s = stored();
    EXPECT_EQ(s.stadiumPicture.str(), "novy1");
    // The limit counts characters and not UTF-8 bytes: the accented letter takes two bytes in the
    // source text but counts once.
    EXPECT_EQ(s.stadiumName.str(), cp("Stadion Nový Dv")) << "cut to 15 characters";
    EXPECT_EQ(s.maxCapacity, 20000);
    EXPECT_EQ(s.capacity, 1000);
    EXPECT_EQ(s.seats, 0);
    EXPECT_EQ(s.roofPercent, 0);
    // This is the 152 million that kontoAfter(20) promised, so the 5000 seats chosen earlier were
    // not paid for.
    EXPECT_EQ(s.money, 3'000'000 + 349'000'000 - 200'000'000);
    // Activated again on the new stadium: the roof bar starts anew, the seats
    // chosen before fit the new limit of 1000 - 0.
    EXPECT_EQ(desk.roof(), 0);
    // The choice of 5000 seats survives the sale but is cut to the new stadium's 1000 places. The
    // next close buys those 1000 along with the added places.
    EXPECT_EQ(desk.seats().value, 1000);
    // The new total of 1000 + 14,000 = 15,000 is past 14,900, so this close also moves the picture
    // on to novy2.
    desk.setPlaces(14000);
    desk.close(inUnit(game));
    s = stored();
    EXPECT_EQ(s.capacity, 15000);
    EXPECT_EQ(s.seats, 1000);
    EXPECT_EQ(s.stadiumPicture.str(), "novy2");
}

TEST(Finance, StadiumPicture) {
    const ProgramFolder program("/game");
    TClub c;
    c.stadiumPicture.set("stadion08");
    EXPECT_EQ(stadiumPicture(program, c), fs::path("/game/data/clubs/stadion08.jpg"));
    // The stored name becomes part of a path, so separators and parent steps are refused. A name
    // with a dot is refused too, since the extension is added by stadiumPicture itself.
    for (const char* bad : {"", "../../etc", "a/b", "x.jpg"}) {
        c.stadiumPicture.set(bad);
        EXPECT_THROW(stadiumPicture(program, c), IoError) << bad;
    }
}

TEST(Finance, LastMatchDayFile) {
    testing::TempDir dir;
    const fs::path f = dir.path() / "lastmatch.sav";
    EXPECT_EQ(readLastMatchDay(f), -1) << "a game saved before the file existed";
    writeLastMatchDay(f, 42);
    EXPECT_EQ(readLastMatchDay(f), 42);
    EXPECT_EQ(testing::bytesOf(f), (std::vector<char>{42, 0, 0, 0})) << "little-endian int32";
    // An explicit -1 replaces the earlier 42 and reads back like a missing file, so callers have
    // one value for no last match.
    writeLastMatchDay(f, -1);
    EXPECT_EQ(readLastMatchDay(f), -1);
}

// The account after the manager's home match is the same after the game was
// saved, the program ended and the game loaded again.
TEST(Finance, AccountSurvivesSavingAndLoading) {
    testing::ProgramFixture fx;
    fx.newGame(2, 2, 4, 31);
    GameRandom rnd(5);
    HeadlessUi ui;
    ui.keepBoards = false;
    MatchAccount before;
    int day = 0;
    {
        Session s(fx.program, rnd, ui);
        s.loadSlot(2);
        // The reference follows the session's live game, so the loop condition sees each day that
        // playDay() finishes.
        const Game& g = s.game();
        // Plays on until the last match drew a crowd of the club's own, which means a home match.
        // The day limit inside ends the test if none comes, so the loop cannot run forever.
        while (g.lastMatchDay < 0 || g.managerClub().attendanceOn(g.lastMatchDay) == 0) {
            ASSERT_LT(g.state.day, 30) << "no home match";
            s.playDay();
        }
        // The account is filled on the day right after the match. On another day every line would
        // be 0, and the comparison after loading would prove nothing.
        ASSERT_EQ(g.lastMatchDay + 1, g.state.day);
        before = FinanceDesk(g).view().account;
        day = g.state.day;
        // The program ends here without a further save: the day wrote the
        // last-match day in its own unit of work, with main.sav.
    }
    // The star rules out the plain 0 of an empty account, and the next check rules out the zero
    // crowd of an away match.
    ASSERT_NE(before.gate.find('*'), std::string::npos);
    ASSERT_NE(before.gate.substr(0, 2), "0*") << "a home match has a crowd";
    Session again(fx.program, rnd, ui);
    again.loadSlot(2);
    ASSERT_EQ(again.game().state.day, day);
    const MatchAccount after = FinanceDesk(again.game()).view().account;
    EXPECT_EQ(after.gate, before.gate);
    EXPECT_EQ(after.stalls, before.stalls);
    EXPECT_EQ(after.upkeep, before.upkeep);
    EXPECT_EQ(after.salaries, before.salaries);
    EXPECT_EQ(after.total, before.total);

    // A new game in the same slot starts without a last match.
    fx.newGame(2, 1, 1, 8);
    Session fresh(fx.program, rnd, ui);
    fresh.loadSlot(2);
    EXPECT_EQ(fresh.game().lastMatchDay, -1);
}

// The close button and the new stadium write as one unit of work. A power cut
// at every step of a close leaves the slot exactly as before it or exactly as
// after it; a file that fails to read in the middle of a close or a build
// leaves the slot as before, the desk with the inputs the player chose and the
// game in memory as it was, and the next close applies them.
TEST(Finance, CloseAndBuildAreUnitsOfWork) {
    testing::ProgramFixture fx;
    fx.newGame(3, 1, 6, 17);
    const fs::path dir = fx.program.slotDir(3);
    const testing::Files before = testing::snapshot(dir);
    GameRandom rnd(1);
    HeadlessUi ui;
    // The order of the test: places, seats, roof, a price, the lighting.
    const auto choose = [](FinanceDesk& desk) {
        desk.setPlaces(desk.places().maximum);
        desk.setSeats(100);
        desk.roofUp();
        desk.setTicket(65);
        desk.setLights(true);
    };
    testing::Files after;
    {
        Session s(fx.program, rnd, ui);
        s.loadSlot(3);
        FinanceDesk desk(s.game());
        choose(desk);
        desk.close([&](const std::function<void()>& w) { s.asOneUnit(w); });
        after = testing::snapshot(dir);
    }
    // If the order changed nothing on disk, both outcomes would look the same and the loop below
    // could not tell a finished close from a lost one.
    ASSERT_NE(after, before);

    int befores = 0, afters = 0;
    // Each pass lets one more change through before the power goes. There is no fixed upper bound:
    // the loop ends with the first pass in which the close finishes before the fault fires, so it
    // adapts when a close writes more or fewer files.
    for (long n = 0;; ++n) {
        SCOPED_TRACE("power cut after " + std::to_string(n) + " changes");
        testing::restore(dir, before);
        bool cut = false;
        {
            Session s(fx.program, rnd, ui);
            s.loadSlot(3);
            FinanceDesk desk(s.game());
            choose(desk);
            const StadiumOrder chosen = desk.order();
            // The fault is set up after loading and choosing, so the changes it counts are those
            // of the close.
            DiskFault power(DiskFault::Kind::PowerCut, n);
            try {
                desk.close([&](const std::function<void()>& w) { s.asOneUnit(w); });
            } catch (const IoError&) {
                // A close that fails must not reset the inputs, because the player would otherwise
                // have to enter the order again.
                const StadiumOrder kept = desk.order();
                EXPECT_EQ(kept.places, chosen.places);
                EXPECT_EQ(kept.seats, chosen.seats);
                EXPECT_EQ(kept.roofPoints, chosen.roofPoints);
                EXPECT_EQ(kept.lights, chosen.lights);
                EXPECT_EQ(kept.ticketPrice, chosen.ticketPrice);
            }
            // Has to be read before the block ends, as the fault object is gone afterwards. The
            // next session then works on a normal disk.
            cut = power.fired();
        }
        Session next(fx.program, rnd, ui);
        ASSERT_NO_THROW(next.loadSlot(3)); // settles what the cut left
        // The snapshot is taken after loading, because the load finishes or drops what the
        // interrupted close left in the slot. Before it, the files may match neither state.
        const testing::Files now = testing::snapshot(dir);
        if (now == before)
            ++befores;
        else if (now == after)
            ++afters;
        else
            ADD_FAILURE() << "the slot holds half a close";
        // Comes after the comparison, so the final pass without a cut is also checked and counted.
        if (!cut)
            break;
    }
    // The close counts once its journal's bytes are written.
    EXPECT_EQ(befores, 1);
    EXPECT_GT(afters, 0);

    testing::restore(dir, before);
    Session s(fx.program, rnd, ui);
    s.loadSlot(3);
    const auto unit = [&](const std::function<void()>& w) { s.asOneUnit(w); };
    const Game& game = s.game(); // the same object across a failed unit
    const auto state = encodeRecord(game.state);
    // This one desk goes through both failures and the final close, so inputs lost on the way
    // would show in the last snapshot.
    FinanceDesk desk(game);
    choose(desk);
    {
        // The block limits the fault to one action. Checking fired() confirms that the injected
        // read error really took place and the exception had no other cause.
        DiskFault fault(DiskFault::Kind::ReadError, 0);
        EXPECT_THROW(desk.close(unit), IoError);
        ASSERT_TRUE(fault.fired());
    }
    {
        DiskFault fault(DiskFault::Kind::ReadError, 0);
        // One thousand places is within the limit for any balance and the name can be stored, so
        // the build gets past its argument checks and fails on the read instead.
        EXPECT_THROW(desk.sellAndBuild("Nová Hůrka", 1, unit), IoError);
        ASSERT_TRUE(fault.fired());
    }
    EXPECT_EQ(desk.club().capacity, s.club().capacity) << "the old stadium stays";
    EXPECT_EQ(testing::snapshot(dir), before);
    EXPECT_EQ(encodeRecord(s.game().state), state);
    // The desk and the reference above were made from this object. A failed unit that put a new
    // Game in its place would leave both pointing at the old one.
    EXPECT_EQ(&s.game(), &game);
    desk.close(unit);
    EXPECT_EQ(testing::snapshot(dir), after) << "the inputs kept are the ones applied";
}

} // namespace
} // namespace dravelin
