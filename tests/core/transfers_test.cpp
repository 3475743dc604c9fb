// Transfers: the player value, buying with its refusals, the market numbers,
// exchanges, the club list, the scout's task and the offers of other clubs.
#include "core/money.h"
#include "support/gamefixture.h"
#include "transfers/market.h"
#include "transfers/scout.h"
#include "transfers/trade.h"
#include "transfers/value.h"

#include <gtest/gtest.h>

#include <functional>

namespace dravelin {
namespace {

using testing::bytesOf;
using testing::makePlayer;
using testing::MiniLeague;

TEST(TransferValue, BaseValueTruncatesTheProduct) {
    // e^(0.066 a) × 84.7 worked out by hand, then cut to the whole number.
    const std::pair<int, std::int64_t> cases[] = {{0, 84},    {1, 90},     {20, 317},   {50, 2296},
                                                  {61, 4746}, {75, 11957}, {100, 62262}};
    for (const auto& [a, B] : cases)
        EXPECT_EQ(baseValueOf(a), B) << "a = " << a;
    // The average is (fitness + technique) div 2: 50 + 51 gives 50.
    EXPECT_EQ(baseValue(makePlayer(Line::Forward, 50, 51)), 2296);
}

TEST(TransferValue, CountryFactorOfTheSellingClub) {
    const std::pair<const char*, int> cases[] = {{"ESP", 11}, {"ENG", 10}, {"ITA", 9}, {"GER", 8},
                                                 {"FRA", 7},  {"TUR", 4},  {"SWI", 3}, {"SWE", 2},
                                                 {"CZE", 1},  {"SVK", 1},  {"", 1}};
    for (const auto& [code, factor] : cases)
        EXPECT_EQ(TradeWindow::kurs(code), factor) << code;
    const TPlayer p = makePlayer(Line::Defender, 50, 50);
    // The price is base value × 1200 × country factor, so this average-50 player costs 2296 × 1200
    // × 11 = 30 307 200 from an ESP club.
    EXPECT_EQ(TradeWindow::price(p, "ESP"), 2296 * 1200 * 11);
}

// League 1 of a slot: club 1 sells, club 2 is empty, the manager runs club 3.
class TradeTest : public ::testing::Test {
public: // the case tables reach the fixture
    // The arrays in mini count from 0 and hold the data before it is written, while mini.club(n)
    // and mini.squad(n) count from 1 and give what a trade left behind. Club 1 is therefore
    // mini.clubs[0] before a trade and mini.club(1) after it.
    MiniLeague mini{3};
    HeadlessUi ui;

    // Tests that loop over cases call this again for each case, so it has to reset whatever a
    // previous case may have changed: recorded messages and questions, the answer, money,
    // formations, countries and both squads in use.
    void SetUp() override {
        ui.messages.clear();
        ui.questions.clear();
        ui.questionTitles.clear();
        ui.answerYes = true;
        for (TClub& c : mini.clubs) {
            c.money = 1'000'000;
            c.formation.set("4-4-2");
            // CZE has country factor 1, so prices in these tests are plain base value × 1200
            // unless a test sets another country.
            c.country.set("CZE");
        }
        // The seller, at the minimum of every line: 2 keepers, 5 defenders,
        // 4 midfielders and 3 forwards.
        auto& s = mini.squads[0];
        s.clear();
        const std::pair<Line, int> lines[] = {
            {Line::Goalkeeper, 2}, {Line::Defender, 5}, {Line::Midfielder, 4}, {Line::Forward, 3}};
        int n = 0;
        for (const auto& [line, count] : lines)
            for (int i = 0; i < count; ++i) {
                ++n;
                // Fitness falls from 59 in slot 1 to 46 in slot 14 and each name carries its
                // number, so no two records are equal and a player put into the wrong slot shows
                // up. The slots run 1-2 keepers, 3-7 defenders, 8-11 midfielders, 12-14 forwards.
                s.push_back(makePlayer(line, 60 - n, 50, ("Prodejní" + std::to_string(n)).c_str()));
            }
        ownSquad(20);
    }
    // Fills the manager's squad in line order: slots 1-2 keepers, 3-8 defenders, 9-14 midfielders
    // and forwards from slot 15 on. The exchange tests rely on slot 15 being the first forward.
    void ownSquad(int count) {
        auto& s = mini.squads[2];
        s.clear();
        for (int i = 0; i < count; ++i)
            s.push_back(makePlayer(i < 2    ? Line::Goalkeeper
                                   : i < 8  ? Line::Defender
                                   : i < 14 ? Line::Midfielder
                                            : Line::Forward,
                                   40, 40, ("Vlastní" + std::to_string(i + 1)).c_str()));
    }
    // Writes mini to disk before the window opens on that directory, so a test must finish its
    // changes to mini before calling this. Later changes to the arrays do not reach the window.
    TradeWindow window() {
        mini.write();
        TradeWindow w(mini.dir(), ui);
        w.activate();
        return w;
    }
    // Takes the raw bytes of league 1's club and player files. Comparing two such pairs proves
    // that nothing was written, including fields a test does not look at. Call it only after
    // window(), which rewrites both files.
    std::pair<std::vector<char>, std::vector<char>> files() const {
        return {bytesOf(clubFile(mini.dir(), 1)), bytesOf(playerFile(mini.dir(), 1))};
    }
};

// The first two cases break two rules at once, so the text that comes back shows which rule is
// checked first: debt, then the full squad, then the seller's short line.
TEST_F(TradeTest, BuyRefusalsComeInTheirOrderAndChangeNothing) {
    struct Case {
        const char* name;
        // The fixture is passed in so that a case can call ownSquad(). The function runs after
        // SetUp() and before window(), the only time when its changes count.
        std::function<void(MiniLeague&, TradeTest&)> setup;
        int slot; // seller's slot: 1 keeper, 3 defender
        const char* text;
        const char* title;
    };
    const char* const noMoney =
        "Váš klub už nemá vůbec žádné finance, které by mohly sloužit k nákupu nových posil!";
    const char* const full = "Fotbalový klub nesmí mít více než 40 hráčů!";
    const char* const shortLine = "Měli bychom málo hráčů na tomto postu!";
    const Case cases[] = {
        {"debt before a full squad",
         [](MiniLeague& m, TradeTest& t) {
             // One unit below zero is enough to block buying; a balance of exactly 0 still buys,
             // as the fortieth-player case of the next test shows.
             m.clubs[2].money = -1;
             t.ownSquad(40);
         },
         3, noMoney, "Blokování konta"},
        {"full squad before a short line", [](MiniLeague&, TradeTest& t) { t.ownSquad(40); }, 1,
         full, "Informace"},
        {"two keepers are the minimum", [](MiniLeague&, TradeTest&) {}, 1, shortLine, "Informace"},
        {"4-4-2 keeps five defenders", [](MiniLeague&, TradeTest&) {}, 3, shortLine, "Informace"},
        {"5-3-2 keeps six defenders",
         [](MiniLeague& m, TradeTest&) {
             m.clubs[0].formation.set("5-3-2");
             // The minimum follows the formation's first number plus one: 4-4-2 keeps five and
             // 5-3-2 keeps six. This sixth defender would be one to spare under 4-4-2 but is just
             // the minimum here. He is appended as slot 15, so slot 3 is still a defender.
             m.squads[0].push_back(makePlayer(Line::Defender, 30, 30));
         },
         3, shortLine, "Informace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup(mini, *this);
        TradeWindow w = window();
        ui.messages.clear();
        ui.questions.clear();
        const auto before = files();
        // The arguments are league, club and slot, all counted from 1.
        const TradeOutcome out = w.buyPlayer(1, 1, c.slot);
        EXPECT_EQ(out.result, TradeResult::Refused);
        EXPECT_EQ(out.text, c.text);
        // A fatal assertion, because the next two lines index the first message.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].title, c.title);
        EXPECT_TRUE(ui.questions.empty()) << "refused before any price is shown";
        EXPECT_EQ(files(), before);
    }
}

// Each case sits right at the permitted side of a limit that the refusal test checks from the
// other side. Both clubs are then compared record by record.
TEST_F(TradeTest, BuyingMovesThePlayerAndTheMoney) {
    struct Case {
        const char* name;
        std::function<void(MiniLeague&, TradeTest&)> setup;
        int slot;
    };
    const Case cases[] = {
        {"a keeper from a club with three",
         [](MiniLeague& m, TradeTest&) {
             // The third keeper goes to the end of the squad, so the one bought from slot 1 leaves
             // two behind, which is the minimum.
             m.squads[0].push_back(makePlayer(Line::Goalkeeper, 20, 20));
         },
         1},
        {"a defender from a 4-4-2 club with six",
         [](MiniLeague& m, TradeTest&) {
             m.squads[0].push_back(makePlayer(Line::Defender, 20, 20));
         },
         4},
        {"the fortieth player, with no money left",
         [](MiniLeague& m, TradeTest& t) {
             t.ownSquad(39);
             // With 0 in the account the purchase still goes through and drives it below zero.
             // Slot 12 has fitness 48 and technique 50, so the average is 49, the base value 2149
             // and the price 2149 × 12 000 = 25 788 000, which leaves the buyer at -25 788 000.
             m.clubs[2].money = 0;
             m.squads[0].push_back(makePlayer(Line::Forward, 20, 20));
         },
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // ENG has factor 10, which is the 10 in the expected amount below. It has to come after
        // SetUp(), which puts every club back to CZE.
        mini.clubs[0].country.set("ENG");
        c.setup(mini, *this);
        std::vector<TPlayer> seller = mini.squads[0];
        // A reference into the local copy, which is why seller must not grow or shrink afterwards:
        // the expected price and the final record comparison still read through it.
        TPlayer& bought = seller[static_cast<std::size_t>(c.slot - 1)];
        bought.status = 3; // injured, on the sale list of nobody, in the line-up
        bought.selected = 1;
        bought.salary = 12345;
        // The changed squad has to go back into mini before window() writes it; otherwise the file
        // would hold the player without his unusual status, selection and salary.
        mini.squads[0] = seller;
        const TClub sellerBefore = mini.clubs[0], ownBefore = mini.clubs[2];
        const int ownCount = static_cast<int>(mini.squads[2].size());
        TradeWindow w = window();
        const std::int64_t amount = baseValue(bought) * 1200 * 10;
        ASSERT_EQ(w.buyPlayer(1, 1, c.slot).result, TradeResult::Done);
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions.back(),
                  "Tohoto hráče jsme ochotni prodat za " + zobraz(amount) + " Kč. Souhlasíš?");
        EXPECT_EQ(ui.questionTitles.back(), "Koupě hráče");
        EXPECT_EQ(mini.club(1).playerCount, static_cast<int>(seller.size()) - 1);
        EXPECT_EQ(mini.club(1).money, sellerBefore.money + amount);
        EXPECT_EQ(mini.club(3).playerCount, ownCount + 1);
        EXPECT_EQ(mini.club(3).money, ownBefore.money - amount);
        // The gap is closed in order, and the player arrives unchanged.
        std::vector<TPlayer> rest = seller;
        // The expected remainder keeps the old order, so after a sale from slot 4 the former slot
        // 5 must be found in slot 4, and so on to the end.
        rest.erase(rest.begin() + (c.slot - 1));
        const auto left = mini.squad(1);
        ASSERT_EQ(left.size(), rest.size());
        for (std::size_t i = 0; i < rest.size(); ++i)
            EXPECT_EQ(encodeRecord(left[i]), encodeRecord(rest[i])) << "slot " << i + 1;
        // The newcomer is appended behind the last player of the buyer, and his whole encoded
        // record is compared, so a field reset on the way would fail here.
        EXPECT_EQ(encodeRecord(mini.squad(3).back()), encodeRecord(bought));
    }
}

TEST_F(TradeTest, ANoChangesNothing) {
    ui.answerYes = false;
    // Without a fourth forward the purchase would be refused before the question, and the answer
    // "no" would never be asked for.
    mini.squads[0].push_back(makePlayer(Line::Forward, 20, 20)); // one forward to spare
    TradeWindow w = window();
    const auto before = files();
    EXPECT_EQ(w.buyPlayer(1, 1, 12).result, TradeResult::Declined);
    EXPECT_EQ(w.putOnMarket(1).result, TradeResult::Declined);
    EXPECT_EQ(w.exchangePlayers(15, 1, 1, 12).result, TradeResult::Declined);
    // One question per call, in the order of the calls, shows that each action got past its checks
    // and stopped only at the answer.
    EXPECT_EQ(ui.questionTitles,
              (std::vector<std::string>{"Koupě hráče", "Prodej hráče", "Výměna hráčů"}));
    EXPECT_EQ(files(), before);
    EXPECT_EQ(w.state().saleListCount, 0);
}

// Numbers are handed out in the order of listing and not by squad position: position 4 goes first
// and gets 1, position 0 follows and gets 2. sell() takes a list position from 0, while
// putOnMarket() takes a slot from 1.
TEST_F(TradeTest, PlayersOnTheMarketGetTheNextNumbers) {
    TradeWindow w = window();
    EXPECT_EQ(w.sell(4).result, TradeResult::Done);
    EXPECT_EQ(w.sell(0).result, TradeResult::Done);
    EXPECT_EQ(ui.questions, (std::vector<std::string>(2, "Opravdu chceš umístit hráče na trh?")));
    EXPECT_EQ(ui.messages.back().text, "Hráč byl umístěn na trh!");
    // The number is already in the player file here, before "OK" is pressed, while the counter so
    // far lives only in the window's state.
    EXPECT_EQ(mini.squad(3)[4].saleListNo, 1);
    EXPECT_EQ(mini.squad(3)[0].saleListNo, 2);
    EXPECT_EQ(w.state().saleListCount, 2);
    // Asked again, either is refused at once.
    ui.questions.clear();
    for (int pos : {0, 4}) {
        const TradeOutcome again = w.sell(pos);
        EXPECT_EQ(again.result, TradeResult::Refused);
        EXPECT_EQ(ui.messages.back().text, "Hráč už na trhu je!");
    }
    EXPECT_TRUE(ui.questions.empty());
    // The counter reaches main.sav with "OK" only.
    EXPECT_EQ(loadGameState(mini.dir() / "main.sav").saleListCount, 0);
    // confirm() is what saves the state. Until then the saved counter stays at 0 although two
    // players already carry numbers.
    w.confirm();
    EXPECT_EQ(loadGameState(mini.dir() / "main.sav").saleListCount, 2);
}

// The difference D is their price less our value, and its sign picks the wording. For 50 against
// 50 it is 2296 × 300 = 688 800 and we pay. For 100 against 20 it is 380 400 - 56 035 800 = -55
// 655 400 and they pay.
TEST_F(TradeTest, ExchangeTextsAndMoneyInBothDirections) {
    struct Case {
        int ownFitness, theirFitness;
        const char* words;
    };
    // Own player B(50) × 900 against theirs B(a) × 1200 (factor 1).
    const Case cases[] = {{50, 50, ", pokud nám doplatíte"}, {100, 20, " a ještě vám dáme"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        SetUp();
        // Index 14 is our slot 15 and index 11 their slot 12, both the first forward of the squad,
        // because an exchange needs two players of the same line.
        mini.squads[2][14] = makePlayer(Line::Forward, c.ownFitness, c.ownFitness, "Náš");
        mini.squads[0][11] = makePlayer(Line::Forward, c.theirFitness, c.theirFitness, "Jejich");
        const TPlayer own = mini.squads[2][14], their = mini.squads[0][11];
        TradeWindow w = window();
        const std::int64_t D = baseValueOf(c.theirFitness) * 1200 - baseValueOf(c.ownFitness) * 900;
        ASSERT_EQ(w.exchangePlayers(15, 1, 1, 12).result, TradeResult::Done);
        // The question shows the amount without a sign; the words before it already tell who pays.
        EXPECT_EQ(ui.questions.back(), std::string("Tyto hráče jsme ochotni vyměnit") + c.words +
                                           " " + zobraz(D < 0 ? -D : D) + " Kč. Souhlasíte?");
        EXPECT_EQ((D < 0), (c.ownFitness > c.theirFitness));
        // One formula covers both directions: a negative D raises our balance and lowers theirs.
        // In the second case the other club ends below zero, and the exchange is still done.
        EXPECT_EQ(mini.club(3).money, 1'000'000 - D);
        EXPECT_EQ(mini.club(1).money, 1'000'000 + D);
        // The two players swap places in the squads, each landing in the slot the other one left,
        // so unlike a purchase nothing is appended and no gap is closed.
        EXPECT_EQ(encodeRecord(mini.squad(3)[14]), encodeRecord(their));
        EXPECT_EQ(encodeRecord(mini.squad(1)[11]), encodeRecord(own));
        EXPECT_EQ(mini.club(3).playerCount, 20);
        // Club 1 stands at its minimum in every line and can still exchange, since neither its
        // size nor its number of forwards changes.
        EXPECT_EQ(mini.club(1).playerCount, 14);
    }
}

TEST_F(TradeTest, ExchangeRefusals) {
    TradeWindow w = window();
    const auto before = files();
    EXPECT_EQ(w.exchangePlayers(1, 1, 1, 12).result, TradeResult::Refused); // keeper for forward
    EXPECT_EQ(ui.messages.back().text, "Nelze vyměnit hráče, kteří hrají na různých postech!");
    TClub broke = mini.club(3);
    broke.money = -5;
    // The debt is written behind the open window's back. The refusal that follows shows that the
    // window takes the balance from the file at the moment of the exchange and not from what it
    // read when activated.
    writeClub(mini.dir(), 1, 3, broke);
    // Taken after the debt was written, so the comparison at the end covers only what the refused
    // exchange might have changed.
    const auto broken = files();
    EXPECT_EQ(w.exchangePlayers(15, 1, 1, 12).result, TradeResult::Refused);
    EXPECT_EQ(ui.messages.back().title, "Blokování konta");
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(files(), broken);
}

// Slot 15 gets number 1 and slot 16 number 2. When number 1 leaves, number 2 becomes 1 and the
// counter drops to 1, so the numbers in use stay 1 to the counter without a gap. The player who
// left arrives with number 0.
TEST_F(TradeTest, AnExchangedPlayerLeavesTheMarket) {
    TradeWindow w = window();
    ASSERT_EQ(w.putOnMarket(15).result, TradeResult::Done);
    ASSERT_EQ(w.putOnMarket(16).result, TradeResult::Done);
    ASSERT_EQ(w.exchangePlayers(15, 1, 1, 12).result, TradeResult::Done);
    EXPECT_EQ(w.state().saleListCount, 1);
    EXPECT_EQ(mini.squad(3)[15].saleListNo, 1) << "the highest number moves onto the freed one";
    EXPECT_EQ(mini.squad(1)[11].saleListNo, 0);
}

TEST_F(TradeTest, ListsAndAnEmptyClub) {
    mini.squads[0][0].surname.set(cp("Novák"));
    mini.squads[0][0].age = 23;
    mini.squads[0][11].surname.set(cp("Šťastný"));
    mini.squads[0][11].firstName.set(cp("Jiří"));
    mini.squads[0][11].age = 31;
    // The purchase at the end of the test takes slot 12, which needs this fourth forward. It also
    // makes the seller's list 15 long.
    mini.squads[0].push_back(makePlayer(Line::Forward, 20, 20)); // one forward to spare
    TradeWindow w = window();
    // The manager's own club 3 is left out of the list of his league, and the empty club 2 stays
    // in it.
    EXPECT_EQ(w.clubEntries(), (std::vector<std::string>{"Klub 1", "Klub 2"}));
    ASSERT_EQ(w.theirEntries().size(), 15u);
    EXPECT_EQ(w.theirEntries()[0], "b Novák, Jan (23)");
    EXPECT_EQ(w.theirEntries()[11], "ú Šťastný, Jiří (31)");
    EXPECT_EQ(w.ownEntries().size(), 20u);
    // Club 2 has no players: the buttons that need one do nothing.
    w.chooseClub(1);
    EXPECT_TRUE(w.theirEntries().empty());
    const auto before = files();
    EXPECT_EQ(w.buy(0).result, TradeResult::NoPlayer);
    EXPECT_EQ(w.exchange(0, 0).result, TradeResult::NoPlayer);
    EXPECT_EQ(w.scout(0).result, TradeResult::NoPlayer);
    // Position -1 lies outside the manager's full squad and gets the same silent answer as an
    // empty list: no message, no question, no write.
    EXPECT_EQ(w.sell(-1).result, TradeResult::NoPlayer);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(files(), before);
    // A completed buy fills the lists again from the first club.
    w.chooseClub(0);
    // List position 11 is slot 12. Afterwards the seller shows 14 players and the bought one
    // stands last in the own list.
    ASSERT_EQ(w.buy(11).result, TradeResult::Done);
    EXPECT_EQ(w.clubPos(), 0);
    EXPECT_EQ(w.theirEntries().size(), 14u);
    EXPECT_EQ(w.ownEntries().back(), "ú Šťastný, Jiří (31)");
}

class WorldTrade : public ::testing::Test {
protected:
    testing::ProgramFixture fx;
    HeadlessUi ui;
    void SetUp() override { fx.newGame(0, 1, 5, 11); }
    fs::path dir() const { return fx.program.slotDir(0); }
};

TEST_F(WorldTrade, ClubListSkipsTheManagersOwnRecord) {
    TradeWindow w(dir(), ui);
    w.activate();
    const int own = w.state().clubIndex;
    // The manager's club must have a neighbour on both sides, or the checks of the places before
    // and after the gap would have no record to name.
    ASSERT_GT(own, 1);
    ASSERT_LT(own, 16);
    const std::string ownName = cp1250ToUtf8(readClub(dir(), 1, own).name.str());
    ASSERT_EQ(w.clubEntries().size(), 15u);
    for (const std::string& entry : w.clubEntries())
        EXPECT_NE(entry, ownName);
    EXPECT_EQ(w.clubRecord(0), 1);
    // Up to the gap a place p stands for record p + 1, from the gap on for p + 2. If the manager
    // ran club 7, place 5 would be record 6 and place 6 record 8. A place past the end gives 0.
    EXPECT_EQ(w.clubRecord(own - 2), own - 1) << "the place before the manager's club";
    EXPECT_EQ(w.clubRecord(own - 1), own + 1) << "the place right after it";
    EXPECT_EQ(w.clubRecord(14), 16);
    EXPECT_EQ(w.clubRecord(15), 0);
    // Choosing the first place behind the gap checks that the squad shown comes from the shifted
    // record; without the shift it would be the manager's own squad.
    w.chooseClub(own - 1);
    const TClub next = readClub(dir(), 1, own + 1);
    ASSERT_EQ(static_cast<int>(w.theirEntries().size()), next.playerCount);
    EXPECT_EQ(w.theirEntries()[0], TradeWindow::entryOf(readSquad(dir(), 1, own + 1, 1)[0]));
    // Another league lists every club.
    w.chooseLeague(2);
    EXPECT_EQ(w.clubEntries().size(), 16u);
    // In another league there is no gap, so the same place now stands for its plain record number.
    EXPECT_EQ(w.clubRecord(own - 1), own);
    EXPECT_EQ(w.clubEntries()[0], cp1250ToUtf8(readClub(dir(), 2, 1).name.str()));
}

TEST_F(WorldTrade, ScoutTaskCodesAndTheStatusScreen) {
    {
        TradeWindow w(dir(), ui);
        w.activate();
        ASSERT_EQ(w.giveScoutTask(5, 12, 2).result, TradeResult::Done);
        // The task is stored as league × 1000 + club, so league 5, club 12 gives 5012. The slot is
        // not part of the code; the player's whole record is copied into the state instead.
        EXPECT_EQ(w.state().scoutClub, 5012);
        EXPECT_EQ(encodeRecord(w.state().scoutPlayer), encodeRecord(readSquad(dir(), 5, 12, 2)[1]));
        EXPECT_EQ(ui.messages.back().text,
                  "Skaut se pokusí zjistit údaje o zadaném hráči co nejrychleji.");
        EXPECT_EQ(ui.messages.back().title, "Úkol pro skauta");
        EXPECT_EQ(w.giveScoutTask(1, 3, 1).result, TradeResult::Refused);
        EXPECT_EQ(ui.messages.back().text, "Skaut už má práci zadanou!");
        // A refused second task must not overwrite the first one.
        EXPECT_EQ(w.state().scoutClub, 5012);
        w.confirm();
    }
    TGameState st = loadGameState(dir() / "main.sav");
    EXPECT_EQ(st.scoutClub, 5012) << "the task survives into the saved game";
    const TPlayer& p = st.scoutPlayer;
    const std::string busy =
        "Právě zjišťuji údaje o hráči: " + cp1250ToUtf8(p.firstName.str() + " " + p.surname.str()) +
        "(" + std::to_string(p.age) + ").";
    {
        // The screen works directly on st, and a change to the task reaches it only in close().
        ScoutStatus s(st); // closed without cancelling: the task stays
        EXPECT_EQ(s.text(), busy);
        s.close();
        EXPECT_EQ(st.scoutClub, 5012);
    }
    {
        ScoutStatus s(st);
        // Cancelling changes the text at once, but the code in the state falls to 0 only with
        // close().
        s.cancel();
        EXPECT_EQ(s.text(), "Nemám zadanou žádnou práci.");
        EXPECT_EQ(st.scoutClub, 5012) << "remembered until the screen closes";
        s.close();
        EXPECT_EQ(st.scoutClub, 0);
        EXPECT_EQ(s.text(), "Nemám zadanou žádnou práci.");
    }
    // The cleared task has to be saved before the new window opens, because that window reads
    // main.sav and would otherwise still find the scout busy.
    saveGameState(dir() / "main.sav", st);
    TradeWindow w(dir(), ui);
    w.activate();
    ASSERT_EQ(w.giveScoutTask(1, 3, 1).result, TradeResult::Done);
    EXPECT_EQ(w.state().scoutClub, 1003);
}

// ---- offers for the players on the market ----

TEST(Offers, BuyerLeagueFromTheDraw) {
    // For a manager in league 2, draws 1 to 6 name the league directly, 7 and 8 give league 1, and
    // 9 to 14 give 2. The check with league 1 below shows that a draw of 11 follows the manager's
    // own league.
    const int expected[14] = {1, 2, 3, 4, 5, 6, 1, 1, 2, 2, 2, 2, 2, 2};
    for (int x = 1; x <= 14; ++x)
        EXPECT_EQ(buyerLeague(x, 2), expected[x - 1]) << "x = " << x;
    EXPECT_EQ(buyerLeague(11, 1), 1);
}

TEST(Offers, LeagueMultipliersAndRounding) {
    const std::int64_t V = 2296 * 600; // B(50) × 600 = 1 377 600
    struct Case {
        std::int64_t V;
        int league;
        const char* country;
        std::int64_t amount;
    };
    // Leagues 1, 2, 3 and 6 multiply by 1, 0.75, 0.55 and 0.65. In leagues 4 and 5 the country
    // matters: league 5 gives 2.25 for ITA but 0.75 for CZE. The small values land exactly on a
    // half, where rounding to even and rounding up differ, as with 4.5.
    const Case cases[] = {
        {V, 1, "ESP", V},         {V, 2, "CZE", 1'033'200},
        {V, 3, "GER", 757'680},   {V, 4, "ESP", V * 3},   // "Cizina 1", wage group 3
        {V, 4, "SWE", V * 2},                             // wage group 2
        {V, 5, "ITA", 3'099'600}, {V, 6, "CZE", 895'440}, // "Cizina 3", round(V × 0.65)
        {6, 2, "CZE", 4},                                 // 4.5 goes to the even 4
        {10, 2, "CZE", 8},                                // 7.5 goes to the even 8
        {2, 5, "CZE", 2},                                 // 1.5 goes to 2
        {30, 6, "CZE", 20},                               // 19.5 to 20
    };
    for (const Case& c : cases)
        EXPECT_EQ(offerAmount(c.V, c.league, c.country), c.amount)
            << "V " << c.V << " league " << c.league << " " << c.country;
}

class OfferTest : public ::testing::Test {
protected:
    MiniLeague mini{3};
    HeadlessUi ui;
    ScriptedRandom rnd;

    void SetUp() override {
        ui.answerYes = true;
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 4; ++i)
                mini.squads[static_cast<std::size_t>(c)].push_back(
                    makePlayer(Line::Defender, 50, 50, ("Hráč" + std::to_string(i + 1)).c_str()));
        // Market number 1 on slot 2, number 2 on slot 4.
        mini.squads[2][1].saleListNo = 1;
        // Numbers 1 and 2 sit on slots 2 and 4 and agree with the counter of 2. Selling number 2
        // thus removes the last slot, and selling number 1 leaves a gap that slots 3 and 4 must
        // close.
        mini.squads[2][3].saleListNo = 2;
        mini.squads[2][3].surname.set(cp("Dvořák"));
        mini.state.saleListCount = 2;
    }
    // The draws must be pushed and mini changed before this call. It returns the game because the
    // new counter is read from its state, while clubs and squads are read back from the files. The
    // check for leftover draws catches a path that ended too early.
    Game run() {
        mini.write();
        Game g = mini.game(rnd, ui);
        nakup(g);
        EXPECT_EQ(rnd.remaining(), 0u) << "every scripted draw used";
        return g;
    }
};

TEST_F(OfferTest, SellingTheHighestNumberNeedsNoRenumbering) {
    // A draw of 6 means x = 7, and the last 0 is added to 600, so the offer is 2296 × 600 = 1 377
    // 600.
    rnd.push({50, 0, 6, 0, 0}); // m=1 no offer; m=2: offer, x=7 (league 1), club 1, 600
    const TPlayer sold = mini.squads[2][3];
    const Game g = run();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0],
              "Klub 1 ti nabízí za hráče Jan Dvořák částku 1 377 600 Kč. Souhlasíš?");
    EXPECT_EQ(ui.questionTitles[0], "Zájem o hráče");
    EXPECT_EQ(ui.messages.back().text, "Hráč byl prodán.");
    EXPECT_EQ(g.state.saleListCount, 1);
    EXPECT_EQ(mini.club(3).playerCount, 3);
    EXPECT_EQ(mini.club(3).money, 1'000'000 + 1'377'600);
    EXPECT_EQ(mini.club(1).playerCount, 5);
    EXPECT_EQ(mini.club(1).money, 1'000'000 - 1'377'600);
    TPlayer arrived = sold;
    // The market number is the only field that may differ from the record before the sale.
    arrived.saleListNo = 0;
    EXPECT_EQ(encodeRecord(mini.squad(1).back()), encodeRecord(arrived));
    EXPECT_EQ(mini.squad(3)[1].saleListNo, 1);
}

TEST_F(OfferTest, SellingAnotherNumberMovesTheHighestOntoIt) {
    mini.squads[1].resize(40, makePlayer(Line::Forward, 30, 30)); // club 2 is full
    // m=1: offer; x=7 club 3 (own) -> again x=11 club 2 (full) -> again x=8 club 1; 599.
    // m=1 again (now the former number 2): no offer; m=2 is past the count.
    rnd.push({0, 6, 2, 10, 1, 7, 0, 599, 99});
    const Game g = run();
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(g.state.saleListCount, 1);
    const auto squad = mini.squad(3);
    ASSERT_EQ(squad.size(), 3u);
    EXPECT_EQ(squad[0].saleListNo, 0);
    EXPECT_EQ(squad[1].saleListNo, 0);
    // He moves from slot 4 to slot 3 as the gap closes and from number 2 to number 1, two separate
    // changes that must both reach his record.
    EXPECT_EQ(squad[2].surname.str(), cp("Dvořák"));
    EXPECT_EQ(squad[2].saleListNo, 1);
    EXPECT_EQ(mini.club(1).money, 1'000'000 - 2296 * 1199);
    EXPECT_EQ(mini.club(2).playerCount, 40);
}

TEST_F(OfferTest, ADeclinedOfferLeavesEverything) {
    ui.answerYes = false;
    rnd.push({0, 6, 0, 0, 0, 6, 0, 0}); // offers for both, both declined
    // Written here only to have the starting bytes for the comparison; run() writes the same data
    // once more before the offers begin.
    mini.write();
    const auto clubs = bytesOf(clubFile(mini.dir(), 1));
    const auto players = bytesOf(playerFile(mini.dir(), 1));
    const Game g = run();
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(g.state.saleListCount, 2);
    EXPECT_EQ(bytesOf(clubFile(mini.dir(), 1)), clubs);
    EXPECT_EQ(bytesOf(playerFile(mini.dir(), 1)), players);
}

TEST_F(OfferTest, ANumberThatNoPlayerHoldsIsClosed) {
    mini.squads[2][3].saleListNo = 0; // the squad and the counter disagree
    // Only the offer draw is scripted for number 2, so a missing holder has to be noticed before
    // any league, club or amount is drawn.
    rnd.push({99, 0});                // m=1 no offer; m=2: an offer, but nobody holds 2
    const Game g = run();
    EXPECT_TRUE(ui.questions.empty());
    // The counter drops by one although nobody was sold, which brings it back in line with the
    // single number still in use.
    EXPECT_EQ(g.state.saleListCount, 1);
    EXPECT_EQ(mini.squad(3)[1].saleListNo, 1);
}

} // namespace
} // namespace dravelin
