// The side files of a slot: the balance of every day, the finished seasons,
// the season's biggest deals and last season's squad, through days, a season
// end, a dismissal and a new game in the same slot; a slot without them.
#include "core/money.h"
#include "day/career.h"
#include "records/sidefiles.h"
#include "session/session.h"
#include "support/gamefixture.h"
#include "transfers/trade.h"

#include <gtest/gtest.h>

namespace dravelin {
namespace {

const char* const kSideFiles[] = {kMoneyFileName, kCareerFileName, kDealsFileName,
                                  kLastSeasonFileName};

// A new game's side files: its first day's balance and nothing else.
void expectFreshSideFiles(const fs::path& dir, std::int64_t money) {
    const std::vector<TDayBalance> days = readBalances(dir / kMoneyFileName);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].day, 0);
    EXPECT_EQ(days[0].money, money);
    EXPECT_FALSE(days[0].matchDay());
    EXPECT_TRUE(readCareer(dir / kCareerFileName).empty());
    EXPECT_TRUE(readSeasonDeals(dir / kDealsFileName).purchase.empty());
    EXPECT_TRUE(readSeasonDeals(dir / kDealsFileName).sale.empty());
    EXPECT_TRUE(readLastSeason(dir / kLastSeasonFileName).empty());
    // The account book opens on the starting account with nothing booked.
    const SeasonBooks books = readSeasonBooks(dir / kLedgerFileName);
    EXPECT_FALSE(books.last);
    ASSERT_TRUE(books.running);
    EXPECT_EQ(books.running->opening, money);
    EXPECT_EQ(books.running->fromDay, 0);
    TSeasonBook empty;
    empty.opening = money;
    empty.year = books.running->year;
    EXPECT_EQ(encodeRecord(*books.running), encodeRecord(empty));
}

// Buys the first player another club lets go; returns him and the price.
std::pair<TPlayer, std::int64_t> buyAPlayer(const fs::path& dir, HeadlessUi& ui) {
    ui.answerYes = true;
    TradeWindow w(dir, ui);
    w.activate();
    const TGameState st = w.state();
    const std::int64_t before = readClub(dir, st.league, st.clubIndex).money;
    for (int club = 1; club <= 16; ++club) {
        if (club == st.clubIndex)
            continue;
        const TClub c = readClub(dir, st.league, club);
        for (int slot = 1; slot <= c.playerCount; ++slot) {
            const TPlayer p =
                readSquad(dir, st.league, club, c.playerCount)[static_cast<std::size_t>(slot - 1)];
            if (w.buyPlayer(st.league, club, slot).result == TradeResult::Done) {
                w.confirm();
                return {p, before - readClub(dir, st.league, st.clubIndex).money};
            }
        }
    }
    ADD_FAILURE() << "no club sold a player";
    return {};
}

TEST(Career, DaysDealsAndSeasonEndFillTheSideFilesAndANewGameEmptiesThem) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 4, 1234);
    const fs::path dir = fx.program.slotDir(0);
    GameRandom rnd(7);
    HeadlessUi ui;
    ui.keepBoards = false;
    Session s(fx.program, rnd, ui);
    s.loadSlot(0);
    expectFreshSideFiles(dir, s.game().managerClub().money);

    // Each day adds the balance of the day that comes up and marks the day
    // just played when the manager's club played on it.
    std::vector<bool> played;
    for (int d = 0; d < 6; ++d) {
        const long before = s.game().managerMatches;
        ASSERT_EQ(s.playDay(), DayOutcome::Played);
        played.push_back(s.game().managerMatches != before);
    }
    ASSERT_NE(std::count(played.begin(), played.end(), true), 0) << "no match of the manager";
    ASSERT_NE(std::count(played.begin(), played.end(), false), 0) << "no day without one";
    std::vector<TDayBalance> days = readBalances(dir / kMoneyFileName);
    ASSERT_EQ(days.size(), 7u);
    for (std::size_t d = 0; d < days.size(); ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(days[d].day, d);
        EXPECT_EQ(days[d].matchDay(), d < played.size() && played[d]);
    }
    EXPECT_EQ(days.back().money, s.game().managerClub().money);
    const std::vector<BalancePoint> chart = seasonBalances(s.game());
    ASSERT_EQ(chart.size(), days.size());
    EXPECT_EQ(chart[3].money, days[3].money);
    // Shown from the finance screen, it ends today (the day the calendar
    // stands on, whose point held the balance before the screen's
    // purchases) with the account after the purchases set there.
    const std::vector<BalancePoint> toToday = seasonBalances(s.game(), 1'234'000);
    ASSERT_EQ(toToday.size(), days.size());
    EXPECT_EQ(toToday.back().day, s.game().state.day);
    EXPECT_EQ(toToday.back().money, 1'234'000);
    EXPECT_EQ(toToday[5].money, days[5].money);

    // A purchase is the season's biggest; a smaller one does not replace it.
    const auto [bought, price] = buyAPlayer(dir, ui);
    ASSERT_GT(price, 0);
    TSeasonDeals deals = readSeasonDeals(dir / kDealsFileName);
    EXPECT_EQ(deals.purchase.player.str(), bought.firstName.str() + " " + bought.surname.str());
    EXPECT_EQ(deals.purchase.amount, price);
    noteSeasonDeal(dir / kDealsFileName, DealKind::Purchase, bought, price - 1);
    noteSeasonDeal(dir / kDealsFileName, DealKind::Sale, bought, 4'000'000);
    noteSeasonDeal(dir / kDealsFileName, DealKind::Sale, bought, 3'000'000);
    deals = readSeasonDeals(dir / kDealsFileName);
    EXPECT_EQ(deals.purchase.amount, price);
    EXPECT_EQ(deals.sale.amount, 4'000'000);

    // The season end: the manager's club third of the first league, with
    // numbers of its own that the new season clears.
    const TGameState st = testing::moveToSeasonEnd(fx.program, 0, 3);
    TClub club = readClub(dir, 1, st.clubIndex);
    club.goalsFor = 61;
    club.goalsAgainst = 27;
    writeClub(dir, 1, st.clubIndex, club);
    std::vector<TPlayer> squad = readSquad(dir, 1, st.clubIndex, club.playerCount);
    squad[1].leagueGoals = 14;
    squad[1].euroMatches = 6;
    squad[2].domesticYellows = 3;
    writeSquad(dir, 1, st.clubIndex, squad);
    s.loadSlot(0);
    ASSERT_EQ(s.playDay(), DayOutcome::Played);
    ASSERT_EQ(s.game().state.day, 0);

    const std::vector<THistoryEntry> history = readHistory(dir / "main.hst");
    ASSERT_EQ(history.size(), 2u);
    const std::vector<TCareerSeason> career = readCareer(dir / kCareerFileName);
    ASSERT_EQ(career.size(), 1u);
    EXPECT_EQ(career[0].year, history[0].year);
    EXPECT_EQ(career[0].league, 1);
    EXPECT_EQ(career[0].place, 3);
    EXPECT_EQ(career[0].points, 66);
    EXPECT_EQ(career[0].goalsFor, 61);
    EXPECT_EQ(career[0].goalsAgainst, 27);
    EXPECT_EQ(career[0].cupResult.str(), history[0].cupResult.str());
    EXPECT_EQ(career[0].uefaResult.str(), history[0].uefaResult.str());
    EXPECT_EQ(career[0].clResult.str(), history[0].clResult.str());
    EXPECT_EQ(career[0].purchase.amount, price);
    EXPECT_EQ(career[0].sale.amount, 4'000'000);

    const std::vector<CareerRow> rows = careerRows(s.game());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].recorded);
    EXPECT_EQ(rows[0].season(), "2000/2001");
    EXPECT_EQ(rows[0].overallPlace(), 3);
    EXPECT_EQ(rows[0].points, 66);
    const std::string name = cp1250ToUtf8(bought.firstName.str() + " " + bought.surname.str());
    EXPECT_EQ(rows[0].purchase, name + " (" + zobrazKc(price) + ")");
    EXPECT_EQ(rows[0].sale, name + " (4 000 000 Kč)");

    // Last season's squad keeps the numbers the new season cleared.
    const std::vector<TPlayer> last = readLastSeason(dir / kLastSeasonFileName);
    ASSERT_EQ(last.size(), squad.size());
    EXPECT_EQ(last[1].surname.str(), squad[1].surname.str());
    EXPECT_EQ(last[1].leagueGoals, 14);
    EXPECT_EQ(last[1].euroMatches, 6);
    EXPECT_EQ(last[2].domesticYellows, 3);
    EXPECT_EQ(lastSeasonSquad(s.game()).size(), last.size());
    const TClub now = s.game().managerClub();
    for (const TPlayer& p :
         readSquad(dir, s.game().state.league, s.game().state.clubIndex, now.playerCount))
        EXPECT_EQ(p.leagueGoals + p.euroMatches + p.domesticYellows, 0);

    // The new season starts its balance with its first day and no deals.
    days = readBalances(dir / kMoneyFileName);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].day, 0);
    EXPECT_EQ(days[0].money, now.money);
    EXPECT_TRUE(readSeasonDeals(dir / kDealsFileName).purchase.empty());

    // A new game in the same slot starts afresh.
    fx.newGame(0, 2, 9, 99);
    s.loadSlot(0);
    expectFreshSideFiles(dir, s.game().managerClub().money);
    EXPECT_TRUE(careerRows(s.game()).empty());
}

TEST(Career, DismissalKeepsTheLastSeasonAndANewGameInTheSlotStartsAfresh) {
    testing::ProgramFixture fx;
    fx.newGame(0, 2, 4, 1234);
    const fs::path dir = fx.program.slotDir(0);
    testing::moveToSeasonEnd(fx.program, 0, 16);
    GameRandom rnd(9);
    HeadlessUi ui;
    Session s(fx.program, rnd, ui);
    s.loadSlot(0);
    ASSERT_EQ(s.playDay(), DayOutcome::Dismissed);
    const std::vector<TCareerSeason> career = readCareer(dir / kCareerFileName);
    ASSERT_EQ(career.size(), 1u);
    EXPECT_EQ(career[0].league, 2);
    EXPECT_EQ(career[0].place, 16);
    EXPECT_FALSE(readLastSeason(dir / kLastSeasonFileName).empty());

    fx.newGame(0, 1, 2, 5);
    s.loadSlot(0);
    expectFreshSideFiles(dir, s.game().managerClub().money);
}

TEST(Career, SlotWithoutTheSideFilesOpensWithNothingRecordedAndRecordsFromItsNextDay) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 4, 1234);
    const fs::path dir = fx.program.slotDir(0);
    for (const char* name : kSideFiles)
        fs::remove(dir / name);
    GameRandom rnd(3);
    HeadlessUi ui;
    ui.keepBoards = false;
    Session s(fx.program, rnd, ui);
    ASSERT_NO_THROW(s.loadSlot(0));
    EXPECT_TRUE(seasonBalances(s.game()).empty());
    EXPECT_TRUE(careerRows(s.game()).empty());
    EXPECT_TRUE(lastSeasonSquad(s.game()).empty());
    EXPECT_TRUE(readSeasonDeals(dir / kDealsFileName).sale.empty());
    ASSERT_EQ(s.playDay(), DayOutcome::Played);
    const std::vector<TDayBalance> days = readBalances(dir / kMoneyFileName);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].day, 1);
    EXPECT_FALSE(fs::exists(dir / kCareerFileName));
}

TEST(Career, DealsCreatedInsideAUnitAreReadBackInIt) {
    // Two sales of one day: the second reads what the first wrote, though
    // deals.sav is not on the disk until the day commits.
    testing::TempDir tmp;
    const fs::path file = tmp.path() / kDealsFileName;
    TPlayer a, b;
    a.surname.set("Prvni");
    b.surname.set("Druhy");
    {
        Store files(tmp.path());
        SlotTransaction unit(files);
        noteSeasonDeal(files, DealKind::Sale, a, 9'000'000);
        noteSeasonDeal(files, DealKind::Sale, b, 2'000'000);
        EXPECT_FALSE(fs::exists(file));
        unit.commit();
    }
    EXPECT_EQ(readSeasonDeals(file).sale.player.str(), " Prvni");
    EXPECT_EQ(readSeasonDeals(file).sale.amount, 9'000'000);
}

} // namespace
} // namespace dravelin
