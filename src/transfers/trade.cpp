/*
 * Carries out the manager's dealings with other clubs: buying, putting on the market, exchanging
 * and giving the scout a task. activate() must come first, since it loads the game state and fills
 * the lists that the later calls index. buy, sell, exchange and scout turn a list position into a
 * slot and hand over to a method that takes slot numbers and checks them. Trades then ask for
 * consent and write their files as one unit. A refusal comes back as an outcome, a number out of
 * range as an exception.
 */
#include "transfers/trade.h"

#include "core/money.h"
#include "match/lineup.h"
#include "players/positions.h"
#include "records/clubcode.h"
#include "records/cp1250.h"
#include "records/sidefiles.h"
#include "records/slottransaction.h"
#include "transfers/squads.h"
#include "transfers/value.h"

#include <stdexcept>

namespace dravelin {

namespace {

const char* const kNoMoney =
    "Váš klub už nemá vůbec žádné finance, které by mohly sloužit k nákupu nových posil!";
const char* const kNoMoneyTitle = "Blokování konta";
const char* const kScoutTitle = "Úkol pro skauta";

// How many players of a line the selling club keeps at least: two
// goalkeepers, and one more than its formation fields in the other lines.
int lineMinimum(const TClub& seller, const TPlayer& p) {
    const Formation& f = clubFormation(seller);
    switch (lineOf(p)) {
    case Line::Defender:
        return f.defenders + 1;
    case Line::Midfielder:
        return f.midfielders + 1;
    case Line::Forward:
        return f.forwards + 1;
    default:
        return 2;
    }
}

} // namespace

const std::array<const char*, 6> TradeWindow::kLeagueEntries = {
    "1. liga", "2. liga", "nižší soutěže", "Cizina 1", "Cizina 2", "Cizina 3"};

TradeWindow::TradeWindow(Store& files, UserInterface& ui) : files_(files), ui_(ui) {}

// files_ refers to the Store held by own_, so own_ must be declared before it in the class:
// members are initialised in that order.
TradeWindow::TradeWindow(const fs::path& dir, UserInterface& ui)
    : own_(std::make_unique<Store>(dir)), files_(*own_), ui_(ui) {}

int TradeWindow::kurs(std::string_view country) {
    struct Factor {
        const char* code;
        int factor;
    };
    static constexpr Factor kFactors[] = {{"ESP", 11}, {"ENG", 10}, {"ITA", 9}, {"GER", 8},
                                          {"FRA", 7},  {"TUR", 4},  {"SWI", 3}, {"SWE", 2}};
    for (const Factor& f : kFactors)
        if (country == f.code)
            return f.factor;
    return 1;
}

// The first letter is cut while the text is in code page 1250, where a letter is one byte; in
// UTF-8 the cut could split a letter.
std::string TradeWindow::entryOf(const TPlayer& p) {
    return cp1250ToUtf8(p.position.str().substr(0, 1) + " " + p.surname.str() + ", " +
                        p.firstName.str()) +
           " (" + std::to_string(p.age) + ")";
}

// A base value of 1000 costs 1200000 from a club of a country outside the table and 12000000 from
// one in ENG, whose factor is 10.
std::int64_t TradeWindow::price(const TPlayer& p, std::string_view country) {
    return baseValue(p) * 1200 * kurs(country);
}

// The manager's own player counts at 900 times his base value, without a country factor. With a
// base value of 1000 for both and factor 1, the manager pays 1200000 - 900000 = 300000; a negative
// result is paid to him.
std::int64_t TradeWindow::exchangeDifference(const TPlayer& own, const TPlayer& their,
                                             std::string_view theirCountry) {
    return price(their, theirCountry) - baseValue(own) * 900;
}

void TradeWindow::activate() {
    state_ = loadGameState(files_);
    if (state_.league < 1 || state_.league > kLeagues)
        throw IoError(files_.path(kMainSavName), "neplatná liga " + std::to_string(state_.league));
    fillOwn();
    chooseLeague(1);
}

TClub TradeWindow::managerClub() const {
    return readClub(files_, state_.league, state_.clubIndex);
}

void TradeWindow::fillOwn() {
    const TClub club = managerClub();
    ownEntries_.clear();
    for (const TPlayer& p : readSquad(files_, state_.league, state_.clubIndex, club.playerCount))
        ownEntries_.push_back(entryOf(p));
}

void TradeWindow::chooseLeague(int league) {
    if (league < 1 || league > kLeagues)
        throw std::out_of_range("league " + std::to_string(league) + " is not 1 to 6");
    league_ = league;
    const std::string own = managerClub().name.str();
    clubEntries_.clear();
    clubRecords_.clear();
    const std::vector<TClub> clubs = readAllRecords<TClub>(files_, clubFileName(league));
    for (std::size_t i = 0; i < clubs.size(); ++i) {
        // The manager's club is left out by name, so list positions and record numbers part ways.
        // If it is record 3, entries 0, 1 and 2 stand for records 1, 2 and 4, and clubRecords_
        // keeps that mapping.
        if (clubs[i].name.str() == own)
            continue;
        clubEntries_.push_back(cp1250ToUtf8(clubs[i].name.str()));
        clubRecords_.push_back(static_cast<int>(i) + 1);
    }
    chooseClub(0);
}

// Gives 0 for a position outside the list, including the -1 of no chosen club; records start at 1,
// so 0 cannot be mistaken for one.
int TradeWindow::clubRecord(int k) const {
    if (k < 0 || k >= static_cast<int>(clubRecords_.size()))
        return 0;
    return clubRecords_[static_cast<std::size_t>(k)];
}

void TradeWindow::chooseClub(int k) {
    clubPos_ = clubRecord(k) != 0 ? k : -1;
    fillTheirs();
}

void TradeWindow::fillTheirs() {
    theirEntries_.clear();
    const int r = clubRecord(clubPos_);
    if (r == 0)
        return;
    const TClub club = readClub(files_, league_, r);
    for (const TPlayer& p : readSquad(files_, league_, r, club.playerCount))
        theirEntries_.push_back(entryOf(p));
}

// Choosing the league again also moves the choice back to the first club of the list.
void TradeWindow::refill() {
    fillOwn();
    chooseLeague(league_);
}

template <class F> void TradeWindow::writeAsOneUnit(F&& writes) {
    // The transaction covers the files, but state_ is in memory and has to be put back by hand
    // when a write or the commit throws, or saleListCount would no longer match the squad.
    // Variables captured by the lambda are not put back.
    const TGameState before = state_;
    try {
        SlotTransaction unit(files_);
        writes();
        unit.commit();
    } catch (...) {
        state_ = before;
        throw;
    }
}

TradeOutcome TradeWindow::refuse(const std::string& text, const std::string& title) {
    ui_.message(text, title);
    return {TradeResult::Refused, text};
}

// The checks run in this order because each needs a valid number from the one before to read its
// file or record. clubOut may be null and is filled only once all the checks have passed.
TPlayer TradeWindow::checkedPlayer(int league, int club, int slot, TClub* clubOut) const {
    if (league < 1 || league > kLeagues)
        throw std::out_of_range("league " + std::to_string(league) + " is not 1 to 6");
    const int clubs = clubCount(files_, league);
    if (club < 1 || club > clubs)
        throw std::out_of_range("league " + std::to_string(league) + " has clubs 1 to " +
                                std::to_string(clubs));
    const TClub c = readClub(files_, league, club);
    if (slot < 1 || slot > c.playerCount)
        throw std::out_of_range("club " + std::to_string(club) + " has players 1 to " +
                                std::to_string(c.playerCount));
    if (clubOut)
        *clubOut = c;
    return readSquad(files_, league, club, c.playerCount)[static_cast<std::size_t>(slot - 1)];
}

// theirEntries_ was filled in squad order, so position + 1 is the slot. A position outside the
// list gives a default outcome without a message. A completed trade changes both squads, so the
// lists are filled again.
TradeOutcome TradeWindow::buy(int theirPos) {
    if (theirPos < 0 || theirPos >= static_cast<int>(theirEntries_.size()))
        return {};
    const TradeOutcome out = buyPlayer(league_, clubRecord(clubPos_), theirPos + 1);
    if (out.result == TradeResult::Done)
        refill();
    return out;
}

TradeOutcome TradeWindow::buyPlayer(int league, int club, int slot) {
    if (league == state_.league && club == state_.clubIndex)
        throw std::out_of_range("the manager's own club sells nothing to itself");
    TClub seller;
    const TPlayer p = checkedPlayer(league, club, slot, &seller);
    TClub own = managerClub();
    // Only a balance below zero blocks the purchase; the price is not compared with the balance.
    if (own.money < 0)
        return refuse(kNoMoney, kNoMoneyTitle);
    if (own.playerCount >= kSquadSlots)
        return refuse("Fotbalový klub nesmí mít více než 40 hráčů!");
    int sameLine = 0;
    for (const TPlayer& q : readSquad(files_, league, club, seller.playerCount))
        sameLine += q.position.str() == p.position.str();
    // The count includes the player himself, so the minimum is still there after the sale. With
    // four defenders in the formation the minimum is 5: a club with 5 refuses, one with 6 sells
    // and keeps 5.
    if (sameLine <= lineMinimum(seller, p))
        return refuse("Měli bychom málo hráčů na tomto postu!");
    const std::int64_t amount = price(p, seller.country.str());
    const std::string question =
        "Tohoto hráče jsme ochotni prodat za " + zobraz(amount) + " Kč. Souhlasíš?";
    if (!ui_.ask(question, "Koupě hráče"))
        return {TradeResult::Declined, question};
    writeAsOneUnit([&] {
        // Both club records are read afresh inside the unit, after the question. The old count is
        // kept because removeFromBlock needs the size of the squad before the sale.
        seller = readClub(files_, league, club);
        const int sellerCount = seller.playerCount;
        --seller.playerCount;
        addMoney(seller.money, amount);
        writeClub(files_, league, club, seller);
        removeFromBlock(files_, league, club, sellerCount, slot);
        own = managerClub();
        ++own.playerCount;
        moveMoney(MoneyBook{&files_, state_.day}, MoneyKind::PlayersBought, own.money, -amount);
        writeClub(files_, state_.league, state_.clubIndex, own);
        writePlayer(files_, state_.league, state_.clubIndex, own.playerCount, p);
        noteSeasonDeal(files_, DealKind::Purchase, p, amount);
    });
    return {TradeResult::Done, question};
}

TradeOutcome TradeWindow::sell(int ownPos) {
    if (ownPos < 0 || ownPos >= static_cast<int>(ownEntries_.size()))
        return {};
    return putOnMarket(ownPos + 1);
}

TradeOutcome TradeWindow::putOnMarket(int slot) {
    TPlayer p = checkedPlayer(state_.league, state_.clubIndex, slot, nullptr);
    if (p.saleListNo != 0)
        return refuse("Hráč už na trhu je!");
    const std::string question = "Opravdu chceš umístit hráče na trh?";
    if (!ui_.ask(question, "Prodej hráče"))
        return {TradeResult::Declined, question};
    writeAsOneUnit([&] {
        // Numbers run from 1 to saleListCount, so the new one is the count plus 1: with three
        // players on the market he gets 4.
        p.saleListNo = static_cast<std::uint16_t>(state_.saleListCount + 1);
        ++state_.saleListCount;
        writePlayer(files_, state_.league, state_.clubIndex, slot, p);
    });
    const std::string notice = "Hráč byl umístěn na trh!";
    ui_.message(notice, "Informace");
    return {TradeResult::Done, notice};
}

TradeOutcome TradeWindow::exchange(int ownPos, int theirPos) {
    if (ownPos < 0 || ownPos >= static_cast<int>(ownEntries_.size()) || theirPos < 0 ||
        theirPos >= static_cast<int>(theirEntries_.size()))
        return {};
    const TradeOutcome out =
        exchangePlayers(ownPos + 1, league_, clubRecord(clubPos_), theirPos + 1);
    if (out.result == TradeResult::Done)
        refill();
    return out;
}

TradeOutcome TradeWindow::exchangePlayers(int ownSlot, int league, int club, int theirSlot) {
    if (league == state_.league && club == state_.clubIndex)
        throw std::out_of_range("the manager's own club exchanges nothing with itself");
    TPlayer own = checkedPlayer(state_.league, state_.clubIndex, ownSlot, nullptr);
    TClub other;
    const TPlayer their = checkedPlayer(league, club, theirSlot, &other);
    if (managerClub().money < 0)
        return refuse(kNoMoney, kNoMoneyTitle);
    if (own.position.str() != their.position.str())
        return refuse("Nelze vyměnit hráče, kteří hrají na různých postech!");
    // D is what the manager pays; below zero the other club pays -D, and the question shows the
    // amount without its sign.
    const std::int64_t D = exchangeDifference(own, their, other.country.str());
    const std::string question = std::string("Tyto hráče jsme ochotni vyměnit") +
                                 (D >= 0 ? ", pokud nám doplatíte" : " a ještě vám dáme") + " " +
                                 zobraz(D >= 0 ? D : -D) + " Kč. Souhlasíte?";
    if (!ui_.ask(question, "Výměna hráčů"))
        return {TradeResult::Declined, question};
    // A player on the market who leaves the club leaves the market too, so
    // that the market numbers stay with the manager's own players.
    writeAsOneUnit([&] {
        if (own.saleListNo != 0) {
            // This call needs his number, so it is zeroed only afterwards, and the copy written to
            // the other club then holds none.
            closeMarketNumber(files_, state_, own.saleListNo);
            own.saleListNo = 0;
        }
        // The players take each other's slots, so neither club's count changes and no block
        // shifts.
        writePlayer(files_, state_.league, state_.clubIndex, ownSlot, their);
        writePlayer(files_, league, club, theirSlot, own);
        other = readClub(files_, league, club);
        addMoney(other.money, D);
        writeClub(files_, league, club, other);
        TClub mine = managerClub();
        moveMoney(MoneyBook{&files_, state_.day},
                  D > 0 ? MoneyKind::PlayersBought : MoneyKind::PlayersSold, mine.money, -D);
        writeClub(files_, state_.league, state_.clubIndex, mine);
        // The difference counts as the price of the player who comes (the
        // manager pays) or of the one who goes (he receives it).
        if (D > 0)
            noteSeasonDeal(files_, DealKind::Purchase, their, D);
        else if (D < 0)
            noteSeasonDeal(files_, DealKind::Sale, own, -D);
    });
    return {TradeResult::Done, question};
}

TradeOutcome TradeWindow::scout(int theirPos) {
    if (theirPos < 0 || theirPos >= static_cast<int>(theirEntries_.size()))
        return {};
    return giveScoutTask(league_, clubRecord(clubPos_), theirPos + 1);
}

TradeOutcome TradeWindow::giveScoutTask(int league, int club, int slot) {
    if (league == state_.league && club == state_.clubIndex)
        throw std::out_of_range("the scout watches players of other clubs");
    const TPlayer p = checkedPlayer(league, club, slot, nullptr);
    if (state_.scoutClub != 0)
        return refuse("Skaut už má práci zadanou!", kScoutTitle);
    // The task holds a copy of the player as he is now, and the later report describes that copy.
    // The code also blocks a second task, since a value other than 0 is refused above.
    state_.scoutClub = static_cast<std::uint16_t>(kEuropeanCodes.code(league, club));
    state_.scoutPlayer = p;
    const std::string notice = "Skaut se pokusí zjistit údaje o zadaném hráči co nejrychleji.";
    ui_.message(notice, kScoutTitle);
    return {TradeResult::Done, notice};
}

// Trades write the club and player files at once, but the market count and the scout's task change
// only in state_ and reach the saved game through this call.
void TradeWindow::confirm() const {
    saveGameState(files_, state_);
}

} // namespace dravelin
