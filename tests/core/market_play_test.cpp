// A whole road of the market: a new game, two players put on the market in
// the transfer window, and days played with every offer accepted until both
// are sold. After every sale both clubs' counts, money and squads agree.
#include "records/clubcode.h"
#include "session/session.h"
#include "support/gamefixture.h"
#include "transfers/trade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace dravelin {
namespace {

// The real generator, except that the one-in-a-hundred draws come out as 1
// a quarter of the time, so that offers (3 in 100 a day) come within days.
class EagerMarket final : public RandomSource {
public:
    explicit EagerMarket(std::uint64_t seed) : inner_(seed) {}
    int Random(int n) override {
        if (n == 100 && inner_.Random(4) == 0)
            return 0;
        return inner_.Random(n);
    }

private:
    GameRandom inner_;
};

ClubRef findClub(Store& files, const std::string& nameUtf8) {
    for (int L = 1; L <= kLeagues; ++L) {
        const auto clubs = readAllRecords<TClub>(files, clubFileName(L));
        for (std::size_t i = 0; i < clubs.size(); ++i)
            if (cp1250ToUtf8(clubs[i].name.str()) == nameUtf8)
                return {L, static_cast<int>(i) + 1};
    }
    return {};
}

std::int64_t amountIn(const std::string& question) {
    const auto from = question.find(" částku ") + std::string(" částku ").size();
    std::string digits;
    for (std::size_t i = from; i < question.size() && question.compare(i, 3, " Kč") != 0; ++i)
        if (question[i] != ' ')
            digits += question[i];
    return std::stoll(digits);
}

// Accepts every offer and checks the previous sale at the next question and
// at the end of the day, in the files of the running game (`files`): nothing
// else moves money after the offers.
class OfferUi : public HeadlessUi {
public:
    OfferUi(int league, int record) : league_(league), record_(record) { answerYes = true; }
    bool ask(const std::string& text, const std::string& title) override {
        HeadlessUi::ask(text, title);
        checkPending();
        const ClubRef buyer = findClub(*files, text.substr(0, text.find(" ti nabízí")));
        EXPECT_NE(buyer.league, 0) << text;
        const TClub own = readClub(*files, league_, record_);
        const TClub to = readClub(*files, buyer.league, buyer.record);
        pending_ =
            Sale{buyer, amountIn(text), own.money, own.playerCount, to.money, to.playerCount};
        ++sales;
        return true;
    }
    void checkPending() {
        if (!pending_)
            return;
        const Sale& s = *pending_;
        const TClub own = readClub(*files, league_, record_);
        const TClub to = readClub(*files, s.buyer.league, s.buyer.record);
        EXPECT_EQ(own.money, s.ownMoney + s.amount);
        EXPECT_EQ(own.playerCount, s.ownCount - 1);
        EXPECT_EQ(to.money, s.buyerMoney - s.amount);
        EXPECT_EQ(to.playerCount, s.buyerCount + 1);
        const TPlayer arrived =
            readSquad(*files, s.buyer.league, s.buyer.record, to.playerCount).back();
        bought.push_back(arrived);
        pending_.reset();
    }
    int sales = 0;
    std::vector<TPlayer> bought;
    Store* files = nullptr;

private:
    struct Sale {
        ClubRef buyer;
        std::int64_t amount, ownMoney;
        int ownCount;
        std::int64_t buyerMoney;
        int buyerCount;
    };
    int league_, record_;
    std::optional<Sale> pending_;
};

TEST(MarketPlay, TwoPlayersOnTheMarketAreSoldAndTheBooksAgree) {
    testing::ProgramFixture fx;
    fx.newGame(0, 2, 7, 31);
    const fs::path dir = fx.program.slotDir(0);
    const int own = loadGameState(dir / "main.sav").clubIndex;
    HeadlessUi windowUi;
    windowUi.answerYes = true;
    TradeWindow w(dir, windowUi);
    w.activate();
    ASSERT_EQ(w.sell(3).result, TradeResult::Done);
    ASSERT_EQ(w.sell(10).result, TradeResult::Done);
    w.confirm();
    const int count = readClub(dir, 2, own).playerCount;
    const auto listed = readSquad(dir, 2, own, count);
    std::vector<std::string> names;
    for (const TPlayer& p : listed)
        if (p.saleListNo != 0)
            names.push_back(p.firstName.str() + " " + p.surname.str());
    ASSERT_EQ(names.size(), 2u);

    EagerMarket rnd(5);
    OfferUi ui(2, own);
    Session session(fx.program, rnd, ui);
    session.loadSlot(0);
    ui.files = &session.game().files();
    while (session.game().state.saleListCount > 0 && session.game().state.day < 70) {
        session.playDay();
        ui.checkPending();
        // The numbers in use are 1 to saleListCount, each held once.
        const TGameState& st = session.game().state;
        std::vector<int> holders(st.saleListCount + 1u, 0);
        for (const TPlayer& p : session.squad()) {
            ASSERT_LE(p.saleListNo, st.saleListCount) << "day " << st.day;
            ++holders[p.saleListNo];
        }
        for (int m = 1; m <= st.saleListCount; ++m)
            EXPECT_EQ(holders[static_cast<std::size_t>(m)], 1) << "number " << m;
    }
    ASSERT_EQ(session.game().state.saleListCount, 0) << "both sold before day 70";
    EXPECT_EQ(ui.sales, 2);
    EXPECT_EQ(session.club().playerCount, count - 2);
    // The two players are now at their buyers, off the market.
    ASSERT_EQ(ui.bought.size(), 2u);
    std::vector<std::string> arrived;
    for (const TPlayer& p : ui.bought) {
        EXPECT_EQ(p.saleListNo, 0);
        arrived.push_back(p.firstName.str() + " " + p.surname.str());
    }
    std::sort(arrived.begin(), arrived.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(arrived, names);
    for (const TPlayer& p : session.squad())
        EXPECT_EQ(std::count(names.begin(), names.end(), p.firstName.str() + " " + p.surname.str()),
                  0);
}

} // namespace
} // namespace dravelin
