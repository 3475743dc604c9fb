// The manager's account book (ledger.sav) and the page "Sezóna" built from it:
// every movement of his account is booked under its kind, so the page adds
// up to the account's change.
#include "calendar/calendar.h"
#include "economy/matchday.h"
#include "finance/finance.h"
#include "finance/season_page.h"
#include "records/checks.h"
#include "records/slotimage.h"
#include "session/session.h"
#include "support/gamefixture.h"
#include "transfers/forced_sale.h"
#include "transfers/trade.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace dravelin {
namespace {

using Amounts = std::array<std::int64_t, kMoneyKinds>;

Amounts running(Store& files) {
    const SeasonBooks books = readSeasonBooks(files);
    Amounts a{};
    if (books.running)
        std::copy_n(books.running->amounts.begin(), kMoneyKinds, a.begin());
    return a;
}

// The kinds whose amounts moved from `before` to `after`.
std::set<MoneyKind> moved(const Amounts& before, const Amounts& after) {
    std::set<MoneyKind> kinds;
    for (int k = 0; k < kMoneyKinds; ++k)
        if (before[static_cast<std::size_t>(k)] != after[static_cast<std::size_t>(k)])
            kinds.insert(static_cast<MoneyKind>(k));
    return kinds;
}

std::int64_t sum(const Amounts& a) {
    std::int64_t s = 0;
    for (std::int64_t v : a)
        s += v;
    return s;
}

std::int64_t amountOf(const SeasonPage& page, MoneyKind kind) {
    return page.lines.at(static_cast<std::size_t>(kind)).amount;
}

// A game of the second league in slot 1, loaded.
struct LedgerGame {
    explicit LedgerGame(std::uint64_t seed = 4242, int league = 2, int club = 7) {
        fx.newGame(1, league, club, seed);
        ui.keepBoards = false;
        session.loadSlot(1);
    }
    Game& game() { return session.game(); }
    Store& files() { return session.game().files(); }
    std::int64_t money() { return game().managerClub().money; }
    SeasonPages pages() { return seasonPages(files(), money()); }
    FinanceDesk::UnitOfWork unit() {
        return [this](const std::function<void()>& writes) { session.asOneUnit(writes); };
    }
    // The manager's account set to `money` behind the book's back.
    void setMoney(std::int64_t m) {
        TClub c = game().managerClub();
        c.money = m;
        writeClub(files(), game().state.league, game().state.clubIndex, c);
        session.reloadClub();
    }
    // Buys the first player a club of his league lets go.
    bool buyAPlayer() {
        ui.answerYes = true;
        TradeWindow w(files(), ui);
        w.activate();
        const TGameState st = w.state();
        for (int club = 1; club <= 16; ++club) {
            if (club == st.clubIndex)
                continue;
            const int n = readClub(files(), st.league, club).playerCount;
            for (int slot = 1; slot <= n; ++slot)
                if (w.buyPlayer(st.league, club, slot).result == TradeResult::Done) {
                    session.confirmTrade(w);
                    return true;
                }
        }
        return false;
    }
    // Puts his last `count` players on the market.
    void putOnMarket(int count) {
        ui.answerYes = true;
        TradeWindow w(files(), ui);
        w.activate();
        const int n = game().managerClub().playerCount;
        for (int slot = n; slot > n - count; --slot)
            ASSERT_EQ(w.putOnMarket(slot).result, TradeResult::Done);
        session.confirmTrade(w);
    }
    // Exchanges his first player with the first of the same position at
    // another club of his league.
    bool exchangeAPlayer() {
        ui.answerYes = true;
        TradeWindow w(files(), ui);
        w.activate();
        const TGameState st = w.state();
        const TPlayer own = session.squad().front();
        for (int club = 1; club <= 16; ++club) {
            if (club == st.clubIndex)
                continue;
            const TClub c = readClub(files(), st.league, club);
            const std::vector<TPlayer> theirs = readSquad(files(), st.league, club, c.playerCount);
            for (std::size_t i = 0; i < theirs.size(); ++i)
                if (theirs[i].position.str() == own.position.str() &&
                    w.exchangePlayers(1, st.league, club, static_cast<int>(i) + 1).result ==
                        TradeResult::Done) {
                    session.confirmTrade(w);
                    return true;
                }
        }
        return false;
    }

    testing::ProgramFixture fx;
    GameRandom rnd{99};
    HeadlessUi ui;
    Session session{fx.program, rnd, ui};
};

// The strong test: a whole season with purchases, offers taken, stadium
// works, a new stadium and a debt deep enough for interest and a forced sale.
TEST(Ledger, ASeasonAddsUpToTheAccountAndEndsAsLastSeasonsPage) {
    LedgerGame g;
    const std::int64_t start = g.money();
    {
        const SeasonPages p = g.pages();
        ASSERT_TRUE(p.running.kept);
        EXPECT_EQ(p.running.title, "Běžící sezóna 2000/2001");
        EXPECT_EQ(p.running.sum, 0);
        EXPECT_EQ(p.running.change, 0);
        EXPECT_FALSE(p.last.kept);
        EXPECT_EQ(p.last.note, "Žádná sezóna ještě neskončila.");
    }
    ASSERT_TRUE(g.buyAPlayer());
    g.putOnMarket(4);
    {
        FinanceDesk desk(g.game());
        desk.roofUp();
        desk.setSeats(500);
        desk.close(g.unit());
    }
    for (int day = 0; day <= 75; ++day) {
        if (day == 20) {
            // A new stadium as large as the account allows, then places for
            // it until the account is more than 5 million in debt.
            FinanceDesk desk(g.game());
            const NewStadiumChoice choice = desk.newStadiumChoice();
            desk.sellAndBuild("Nová aréna", choice.maxThousands, g.unit());
            const std::int64_t places =
                (g.money() - kForcedSaleDebt) / kPlacePrice / kPlacesStep * kPlacesStep +
                2 * kPlacesStep;
            desk.setPlaces(static_cast<int>(places));
            ASSERT_EQ(desk.places().value, places) << "the new stadium has room for them";
            desk.close(g.unit());
            ASSERT_LT(g.money(), kForcedSaleDebt);
        }
        ASSERT_EQ(g.game().state.day, day);
        g.session.playDay();
        const SeasonPage p = g.pages().running;
        ASSERT_EQ(p.sum, p.change) << "after day " << day;
        ASSERT_EQ(p.change, g.money() - start) << "after day " << day;
    }
    const SeasonPage before = g.pages().running;
    for (MoneyKind kind :
         {MoneyKind::Tickets, MoneyKind::Stalls, MoneyKind::PlayersSold, MoneyKind::StadiumSale,
          MoneyKind::Wages, MoneyKind::Upkeep, MoneyKind::PlayersBought, MoneyKind::StadiumWorks,
          MoneyKind::NewStadium, MoneyKind::Interest})
        EXPECT_NE(amountOf(before, kind), 0) << moneyKindName(kind) << " never moved";
    EXPECT_EQ(amountOf(before, MoneyKind::SponsorGift), 0) << "paid only at the season end";

    ASSERT_EQ(g.game().state.day, 76);
    const std::int64_t beforeEnd = g.money();
    g.ui.messages.clear();
    g.session.playDay();

    // Reading the slot again from the disk: the book landed with the day.
    Store disk(g.fx.program.slotDir(1));
    checkSideFiles(disk);
    const SeasonPages after = seasonPages(disk, g.money());
    ASSERT_TRUE(after.last.kept);
    EXPECT_EQ(after.last.title, "Minulá sezóna 2000/2001");
    EXPECT_EQ(after.running.title, "Běžící sezóna 2001/2002");
    const SeasonBooks books = readSeasonBooks(disk);
    ASSERT_TRUE(books.last && books.running);
    EXPECT_EQ(books.last->opening, start);
    // The last season's page is the running one as it stood before the
    // season end, with the season end's own money on top.
    for (int k = 0; k < kMoneyKinds; ++k) {
        const auto kind = static_cast<MoneyKind>(k);
        if (kind != MoneyKind::SponsorGift && kind != MoneyKind::UefaMoney) {
            EXPECT_EQ(amountOf(after.last, kind), amountOf(before, kind)) << moneyKindName(kind);
        }
    }
    const std::int64_t gift = amountOf(after.last, MoneyKind::SponsorGift);
    EXPECT_GT(gift, 0);
    bool told = false;
    for (const HeadlessUi::Message& m : g.ui.messages)
        told = told || m.text.find("dar " + zobraz(gift) + " Kč") != std::string::npos;
    EXPECT_TRUE(told) << "the gift booked is the gift the sponsors announced";
    EXPECT_EQ(after.last.sum, after.last.change);
    EXPECT_EQ(after.last.change, books.running->opening - start);
    EXPECT_EQ(books.running->opening - beforeEnd, gift + amountOf(after.last, MoneyKind::UefaMoney))
        << "the next season's book opens on the account as the season end left it";
    // The new season's first day (its interest, its offers) is the new book's.
    EXPECT_EQ(after.running.sum, after.running.change);
    EXPECT_EQ(after.running.change, g.money() - books.running->opening);
}

// Each kind is booked by its own movement and by nothing else: the kinds that
// moved, their signs, and their sum against the account's change.
TEST(Ledger, EachMovementBooksItsKind) {
    struct Case {
        const char* name;
        std::function<void(LedgerGame&)> setUp; // before the book is looked at
        std::function<void(LedgerGame&)> act;
        std::set<MoneyKind> kinds; // none: the exchange, whose kind follows its sign
    };
    const auto inDebt = [](std::int64_t money) {
        return [money](LedgerGame& g) {
            while (g.session.managerPlaysToday())
                g.session.playDay();
            g.setMoney(money);
        };
    };
    const auto playDay = [](LedgerGame& g) { g.session.playDay(); };
    const auto nothing = [](LedgerGame&) {};
    const std::vector<Case> cases = {
        {"a player bought",
         nothing,
         [](LedgerGame& g) { ASSERT_TRUE(g.buyAPlayer()); },
         {MoneyKind::PlayersBought}},
        {"an exchange", nothing, [](LedgerGame& g) { ASSERT_TRUE(g.exchangeAPlayer()); }, {}},
        {"stadium works",
         nothing,
         [](LedgerGame& g) {
             FinanceDesk desk(g.game());
             desk.roofUp();
             desk.setPlaces(100);
             desk.setSeats(100);
             desk.setLights(true);
             desk.close(g.unit());
         },
         {MoneyKind::StadiumWorks}},
        {"a new stadium",
         nothing,
         [](LedgerGame& g) { FinanceDesk(g.game()).sellAndBuild("Aréna", 1, g.unit()); },
         {MoneyKind::StadiumSale, MoneyKind::NewStadium}},
        {"a debt's interest", inDebt(-1'000'000), playDay, {MoneyKind::Interest}},
        {"a forced sale",
         inDebt(-6'000'000),
         playDay,
         {MoneyKind::Interest, MoneyKind::PlayersSold}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LedgerGame g;
        c.setUp(g);
        const Amounts before = running(g.files());
        const std::int64_t money = g.money();
        c.act(g);
        const Amounts after = running(g.files());
        const std::int64_t change = g.money() - money;
        ASSERT_NE(change, 0);
        EXPECT_EQ(sum(after) - sum(before), change);
        const std::set<MoneyKind> kinds =
            !c.kinds.empty()
                ? c.kinds
                : std::set{change < 0 ? MoneyKind::PlayersBought : MoneyKind::PlayersSold};
        EXPECT_EQ(moved(before, after), kinds);
        for (MoneyKind kind : kinds) {
            const std::int64_t a = after[static_cast<std::size_t>(kind)];
            EXPECT_TRUE(isIncome(kind) ? a > 0 : a < 0) << moneyKindName(kind);
        }
    }
}

// A match books the gate (tickets and stalls apart) and the upkeep at home,
// the wages home and away, and a cup round won its prize.
TEST(Ledger, MatchDaysBookTheirKinds) {
    LedgerGame g;
    using K = MoneyKind;
    const std::set<K> home{K::Tickets, K::Stalls, K::Wages, K::Upkeep}, away{K::Wages};
    bool sawHome = false, sawAway = false;
    for (int day = 0; day < 40; ++day) {
        const CalendarDay* cal = calendarDay(day);
        const bool league = cal != nullptr && cal->kind == DayKind::League;
        const bool plays = g.session.managerPlaysToday();
        const Amounts before = running(g.files());
        const std::int64_t money = g.money();
        g.session.playDay();
        const Amounts after = running(g.files());
        ASSERT_EQ(sum(after) - sum(before), g.money() - money) << "day " << day;
        const std::set<K> kinds = moved(before, after);
        if (!plays) {
            EXPECT_TRUE(kinds.empty()) << "day " << day;
        } else if (league) {
            EXPECT_TRUE(kinds == home || kinds == away) << "day " << day;
            sawHome = sawHome || kinds == home;
            sawAway = sawAway || kinds == away;
            const std::int64_t tickets = after[0] - before[0], stalls = after[1] - before[1];
            if (kinds == home) {
                EXPECT_EQ(tickets, stalls / kStallsPerSpectator * g.session.club().ticketPrice)
                    << "day " << day;
            }
        } else {
            // The cup's gate goes to nobody; a round won pays its prize.
            std::set<K> cup = kinds;
            cup.erase(K::CupPrize);
            EXPECT_TRUE((cup == std::set<K>{K::Wages, K::Upkeep} || cup == away)) << "day " << day;
        }
    }
    EXPECT_TRUE(sawHome && sawAway);
}

// The season end pays the sponsors' gift and the UEFA money into the book of
// the season that ends, then opens the next.
TEST(Ledger, SeasonEndBooksTheGiftAndTheUefaMoney) {
    testing::ProgramFixture fx;
    fx.newGame(1, 1, 4, 77);
    testing::moveToSeasonEnd(fx.program, 1, 3, 7);
    GameRandom rnd(5);
    HeadlessUi ui;
    ui.keepBoards = false;
    Session session(fx.program, rnd, ui);
    session.loadSlot(1);
    const std::int64_t start = session.game().managerClub().money;
    session.playDay();
    const SeasonBooks books = readSeasonBooks(session.game().files());
    ASSERT_TRUE(books.last && books.running);
    Amounts last{};
    std::copy_n(books.last->amounts.begin(), kMoneyKinds, last.begin());
    EXPECT_EQ(moved(Amounts{}, last), (std::set{MoneyKind::SponsorGift, MoneyKind::UefaMoney}));
    EXPECT_EQ(last[static_cast<std::size_t>(MoneyKind::UefaMoney)], 7'000'000);
    EXPECT_EQ(books.running->opening, start + sum(last));
    EXPECT_EQ(books.running->fromDay, 0);
}

// A game saved before books were kept opens; its page starts on the day of
// its account's first movement and says so.
TEST(Ledger, AnOlderGameStartsItsBookOnTheDayItsAccountFirstMoves) {
    testing::ProgramFixture fx;
    fx.newGame(1, 2, 7, 4242);
    fs::remove(fx.program.slotDir(1) / kLedgerFileName);
    GameRandom rnd(99);
    HeadlessUi ui;
    ui.keepBoards = false;
    Session session(fx.program, rnd, ui);
    session.loadSlot(1);
    const auto pages = [&] {
        return seasonPages(session.game().files(), session.game().managerClub().money);
    };
    EXPECT_FALSE(pages().running.kept);
    EXPECT_EQ(pages().running.note, "Hra byla uložena dříve, než se příjmy a výdaje "
                                    "zaznamenávaly: záznam začne prvním pohybem na kontě.");
    while (!session.managerPlaysToday())
        session.playDay();
    const int firstMatch = session.game().state.day;
    // The days off before the first match move nothing: the book opens with
    // the first movement.
    ASSERT_GT(firstMatch, 0) << "the fixture needs days off before the first match";
    const std::int64_t before = session.game().managerClub().money;
    session.playDay();
    const SeasonPage p = pages().running;
    ASSERT_TRUE(p.kept);
    EXPECT_EQ(p.note, "Záznam začíná dnem " + std::to_string(firstMatch) +
                          ": hra byla uložena dříve, než se příjmy a výdaje zaznamenávaly.");
    EXPECT_EQ(p.sum, p.change);
    EXPECT_EQ(p.change, session.game().managerClub().money - before);
    EXPECT_NE(p.change, 0);
}

// A damaged book is refused with an error naming the file; a good one of two
// seasons is read as it was written.
TEST(Ledger, TheReaderRefusesADamagedBook) {
    TSeasonBook last, now;
    last.opening = 20'000'000;
    last.year = 2000;
    last.amounts[static_cast<std::size_t>(MoneyKind::Tickets)] = 5'000'000;
    now.opening = 25'000'000;
    now.year = 2001;
    now.fromDay = 4;
    now.amounts[static_cast<std::size_t>(MoneyKind::Interest)] = -30'000;
    const auto bytesOf = [](const std::vector<TSeasonBook>& books) {
        std::vector<std::uint8_t> out;
        for (const TSeasonBook& b : books) {
            const auto r = encodeRecord(b);
            out.insert(out.end(), r.begin(), r.end());
        }
        return out;
    };
    const auto storeOf = [](std::vector<std::uint8_t> bytes) {
        SlotImage::Files files;
        files.emplace(kLedgerFileName, std::move(bytes));
        return std::make_unique<Store>("/nowhere/saves/0", std::move(files));
    };
    {
        const auto store = storeOf(bytesOf({last, now}));
        const SeasonBooks read = readSeasonBooks(*store);
        ASSERT_TRUE(read.last && read.running);
        EXPECT_EQ(encodeRecord(*read.last), encodeRecord(last));
        EXPECT_EQ(encodeRecord(*read.running), encodeRecord(now));
    }
    const auto with = [](TSeasonBook b, auto change) {
        change(b);
        return b;
    };
    using A = std::size_t;
    const struct {
        const char* fault;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"torn",
         [&] {
             auto b = bytesOf({now});
             b.pop_back();
             return b;
         }()},
        {"three seasons", bytesOf({last, now, now})},
        {"a gap between the seasons",
         bytesOf({last, with(now, [](TSeasonBook& b) { b.year = 2002; })})},
        {"a day after the season", bytesOf({with(now, [](TSeasonBook& b) { b.fromDay = 77; })})},
        {"income below zero",
         bytesOf({with(
             now, [](TSeasonBook& b) { b.amounts[static_cast<A>(MoneyKind::Stalls)] = -1; })})},
        {"a cost above zero",
         bytesOf(
             {with(now, [](TSeasonBook& b) { b.amounts[static_cast<A>(MoneyKind::Wages)] = 1; })})},
        {"an unnamed kind",
         bytesOf({with(now, [](TSeasonBook& b) { b.amounts[TSeasonBook::kKindPlaces - 1] = 5; })})},
        {"sums beyond the account",
         bytesOf({with(now,
                       [](TSeasonBook& b) {
                           b.opening = std::numeric_limits<std::int64_t>::max();
                           b.amounts[static_cast<A>(MoneyKind::Tickets)] = 1;
                       })})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const auto store = storeOf(c.bytes);
        try {
            checkSideFiles(*store);
            ADD_FAILURE() << "accepted";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find(kLedgerFileName), std::string::npos) << e.what();
        }
    }
}

// An account near the limits of its type can move by more than its book can
// hold: the book takes what fits, so the slot still opens, and a movement
// that fits is booked whole.
TEST(Ledger, ABookAtTheAccountsLimitsTakesWhatFitsAndStaysReadable) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    using Held = std::vector<std::pair<MoneyKind, std::int64_t>>;
    const struct {
        const char* what;
        std::int64_t opening;
        Held held;      // the amounts that take the book near its end
        MoneyKind kind; // the movement
        std::int64_t amount;
        std::int64_t booked; // what the kind's amount takes of it
    } cases[] = {
        // the costs' sum is 2 137 above the lowest, the account 54.5 million
        // above that
        {"a cost beyond the sum",
         54'539'000,
         {{MoneyKind::Interest, lowest + 2'137}},
         MoneyKind::Wages,
         -1'000'000,
         -2'137},
        {"a cost that fits",
         54'539'000,
         {{MoneyKind::Interest, lowest + 2'137}},
         MoneyKind::Wages,
         -2'137,
         -2'137},
        // the incomes' sum is 10 below the highest, the account 110 below it
        {"an income beyond the sum",
         -100,
         {{MoneyKind::Tickets, highest - 10}},
         MoneyKind::CupPrize,
         500,
         10},
        // the costs' sum is the lowest, the account 1 000 above it
        {"a book at its end", 1'000, {{MoneyKind::Upkeep, lowest}}, MoneyKind::Interest, -1, 0},
        // the sum has room for 1 005, the wages' own amount for 5
        {"a cost beyond its own amount",
         0,
         {{MoneyKind::Tickets, 1'000}, {MoneyKind::Wages, lowest + 5}},
         MoneyKind::Wages,
         -100,
         -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TSeasonBook book;
        book.opening = c.opening;
        book.year = 2000;
        std::int64_t account = c.opening;
        for (const auto& [kind, amount] : c.held) {
            book.amounts[static_cast<std::size_t>(kind)] = amount;
            addMoney(account, amount);
        }
        const std::int64_t had = book.amounts[static_cast<std::size_t>(c.kind)];
        const std::int64_t room = bookRoom(book, c.kind);
        EXPECT_EQ(c.amount < 0 ? room <= c.amount : room >= c.amount, c.booked == c.amount)
            << "the room tells whether the movement fits";
        SlotImage::Files files;
        const auto bytes = encodeRecord(book);
        files.emplace(kLedgerFileName, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        Store store("/nowhere/saves/0", std::move(files));
        std::int64_t expected = account;
        addMoney(expected, c.amount);
        moveMoney(MoneyBook{&store, 12}, c.kind, account, c.amount);
        EXPECT_EQ(account, expected) << "the account moves as ever";
        ASSERT_NO_THROW(checkSideFiles(store));
        const SeasonBooks read = readSeasonBooks(store);
        ASSERT_TRUE(read.running);
        EXPECT_EQ(read.running->amounts[static_cast<std::size_t>(c.kind)] - had, c.booked);
    }
}

} // namespace
} // namespace dravelin
