/*
 * Books stadium works, stadium sales and debt interest into a club record, and builds the finance
 * screen's model on the same functions. The desk keeps a private copy of the record: activate()
 * loads it and sets the inputs' limits, the setters change the inputs alone, and order() turns
 * them into a StadiumOrder. view() applies that order to a throwaway copy and close() applies it
 * for real, so the preview and the bill share one arithmetic. The desk takes over a changed record
 * only after the unit of work has returned.
 */
#include "finance/finance.h"

#include "calendar/calendar.h"
#include "core/money.h"
#include "economy/matchday.h"
#include "records/cp1250.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace dravelin {

void applyStadiumOrder(TClub& club, const StadiumOrder& o, const MoneyBook& book) {
    // Roof: the points added on the bar, at the capacity before this visit.
    const std::int64_t capacity = club.capacity;
    // The sum must fit the byte; the desk's bar stops at kRoofMax, so its orders keep to that.
    club.roofPercent = static_cast<std::uint8_t>(club.roofPercent + o.roofPoints);
    moveMoney(book, MoneyKind::StadiumWorks, club.money,
              -(static_cast<std::int64_t>(o.roofPoints) * capacity * kRoofPointPricePerPlace));
    club.ticketPrice = o.ticketPrice;
    club.euroTicketPrice = o.euroTicketPrice;
    // Places: the roofed part keeps its size while the stands grow.
    const std::int64_t n = o.places;
    moveMoney(book, MoneyKind::StadiumWorks, club.money, -(n * kPlacePrice));
    // The roofed share is spread over the larger stands and cut to a whole percent: 50 % of 10,000
    // places grown by 2,500 becomes 500,000 / 12,500 = 40 %. The test keeps the divisor above zero
    // and leaves the percentage alone when no places are added.
    if (n != 0 && capacity + n > 0)
        club.roofPercent = static_cast<std::uint8_t>(club.roofPercent * capacity / (capacity + n));
    club.capacity = static_cast<std::int32_t>(capacity + n);
    moveMoney(book, MoneyKind::StadiumWorks, club.money,
              -(static_cast<std::int64_t>(o.seats) * kSeatPrice));
    club.seats += o.seats;
    // A new stadium's picture grows with it, both steps at once if need be.
    if (club.capacity > 14'900 && club.stadiumPicture.sameText("novy1"))
        club.stadiumPicture.set("novy2");
    if (club.capacity > 49'900 && club.stadiumPicture.sameText("novy2"))
        club.stadiumPicture.set("novy3");
    // Lighting is priced by maxCapacity, so places bought in the same order do not change its
    // price: a stadium for 20,000 pays 10,000,000 Kč.
    if (o.lights) {
        moveMoney(book, MoneyKind::StadiumWorks, club.money,
                  -(static_cast<std::int64_t>(club.maxCapacity) * kLightsPricePerPlace));
        club.floodlights = 1;
    }
}

// Adds four parts, each brought to whole millions on its own. With a 50 % roof, capacity 10,000,
// maxCapacity 20,000 and 5,000 seats: 40 for the roof, 80, 59 and 15, together 194. Only the roof
// is rounded; the integer divisions drop their remainders.
std::int64_t stadiumOffer(const TClub& c) {
    long double roofed = static_cast<long double>(c.roofPercent) / 100;
    roofed = roofed * c.capacity;
    roofed = roofed / 125;
    // Halves go to the even neighbour (the default rounding mode).
    const auto roof = static_cast<std::int64_t>(std::nearbyint(roofed));
    return roof + c.maxCapacity / 250 + c.capacity / 167 + c.seats / 333;
}

// A thousand places cost 10 million, so 257 million allow 25 thousand. The lower bound of 1 leaves
// the smallest stadium open even to an account in debt.
int newStadiumMaxThousands(std::int64_t millions) {
    return static_cast<int>(std::clamp<std::int64_t>(millions / 10, 1, kStadiumMaxThousands));
}

void buildNewStadium(TClub& club, const std::string& nameCp1250, int thousands,
                     const MoneyBook& book) {
    club.stadiumPicture.set("novy1");
    club.stadiumName.set(nameCp1250);
    club.roofPercent = 0;
    club.maxCapacity = thousands * 1000;
    // Only 1000 places stand at the start, while the price below covers the whole maxCapacity: 20
    // thousand cost 200,000,000 Kč and leave 19,000 places still to buy.
    club.capacity = 1000;
    club.seats = 0;
    club.floodlights = 0;
    moveMoney(book, MoneyKind::NewStadium, club.money,
              -(static_cast<std::int64_t>(thousands) * kStadiumPricePerThousand));
}

bool chargeDebtInterest(TClub& club, const MoneyBook& book) {
    if (club.money >= 0)
        return false;
    // The balance is negative, so the product deepens the debt, and the cast drops the fraction
    // towards zero: -1,000,030 gives -50,001. A debt under 20 Kč is charged 0 and still returns
    // true.
    moveMoney(book, MoneyKind::Interest, club.money,
              static_cast<std::int64_t>(static_cast<long double>(club.money) * 0.05L));
    return true;
}

bool followsEuropeanDay(int day) {
    // The day before may have no calendar entry; null counts as no European day.
    const CalendarDay* before = calendarDay(day - 1);
    return before != nullptr && isEuropeanDay(before->kind);
}

MatchAccount matchAccount(const TClub& club, const std::vector<TPlayer>& squad, int day,
                          int lastMatchDay) {
    if (lastMatchDay < 0 || lastMatchDay + 1 != day)
        return {"0", "0", "0", "0", "0"};
    // The account differs from what the match booked on purpose: it shows
    // the gate of any home match, the cup's (which books none) included, and
    // the upkeep line after an away match too. For a league match it is
    // what the match booked.
    const std::int64_t price = followsEuropeanDay(day) ? club.euroTicketPrice : club.ticketPrice;
    const std::int64_t a = club.attendanceOn(lastMatchDay);
    const std::int64_t s = wageBill(squad);
    const std::int64_t upkeep = stadiumUpkeep(club);
    MatchAccount m;
    // A crowd of 8,000 at 50 Kč reads "8000*50=400000"; the stalls add 200,000, and wages of
    // 100,000 with the upkeep of 10,000 places, 50,000, leave a total of 450,000.
    m.gate = std::to_string(a) + "*" + std::to_string(price) + "=" +
             std::to_string(ticketTakings(a, price));
    m.stalls = zobraz(stallTakings(a));
    m.upkeep = zobraz(upkeep);
    m.salaries = zobraz(s);
    m.total = zobraz(gateMoney(a, price) - s - upkeep);
    return m;
}

std::int64_t averageAttendance(const TClub& club) {
    std::int64_t sum = 0, count = 0;
    // Days without a crowd must not lower the average: 4000, 0 and 5001 give 9001 / 2 = 4500.
    for (const std::int32_t a : club.attendance)
        if (a > 0) {
            sum += a;
            ++count;
        }
    return count == 0 ? 0 : sum / count;
}

void StepInput::set(long long v) {
    // std::clamp needs its bounds in order, so a maximum below the minimum yields the minimum. The
    // clamp runs on the wide type, before the cast, so a step past the int range ends at the
    // limit.
    value = static_cast<int>(std::clamp<long long>(v, minimum, std::max(minimum, maximum)));
}

FinanceDesk::FinanceDesk(const Game& game) : game_(game) {
    club_ = game.managerClub();
    const std::vector<TPlayer> squad =
        readSquad(game.files(), game.state.league, game.state.clubIndex, club_.playerCount);
    account_ = matchAccount(club_, squad, game.state.day, game.lastMatchDay);
    uefaMoney_ = zobrazKc(static_cast<std::int64_t>(game.state.euroPoints) * 1'000'000);
    places_.step = seats_.step = kPlacesStep;
    // The ticket limits must stand before activate() runs, since it puts the record's prices
    // through set().
    ticket_ = {kTicketMin, kTicketMin, kTicketMax, kTicketStep, true};
    euroTicket_ = {kTicketMin, kTicketMin, kEuroTicketMax, kTicketStep, true};
    activate();
}

void FinanceDesk::activate() {
    club_ = game_.managerClub();
    const auto limit = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT32_MAX));
    };
    places_.maximum = limit(static_cast<std::int64_t>(club_.maxCapacity) - club_.capacity);
    seats_.maximum = limit(static_cast<std::int64_t>(club_.capacity) - club_.seats);
    // Setting a value to itself fits it to the new limit: 500 chosen places become 300 when only
    // 300 are left to build.
    places_.set(places_.value);
    seats_.set(seats_.value);
    places_.enabled = places_.maximum > 0 && club_.money >= 0;
    seats_.enabled = seats_.maximum > 0 && club_.money >= 0;
    // roofStart_ is both the floor for roofDown() and the base from which order() counts the
    // points to pay.
    roof_ = roofStart_ = club_.roofPercent;
    ticket_.set(club_.ticketPrice);
    euroTicket_.set(club_.euroTicketPrice);
    lightsLocked_ = club_.floodlights == 1;
    lights_ = lightsLocked_;
}

void FinanceDesk::setPlaces(int v) {
    if (places_.enabled)
        places_.set(v);
}

void FinanceDesk::setSeats(int v) {
    if (seats_.enabled)
        seats_.set(v);
}

void FinanceDesk::roofUp() {
    if (roof_ < kRoofMax)
        ++roof_;
}

void FinanceDesk::roofDown() {
    if (roof_ > roofStart_)
        --roof_;
}

void FinanceDesk::setLights(bool on) {
    if (!lightsLocked_)
        lights_ = on;
}

StadiumOrder FinanceDesk::order() const {
    StadiumOrder o;
    // Never negative, because roofDown() stops at roofStart_; lowering the bar only takes back
    // points raised since then.
    o.roofPoints = roof_ - roofStart_;
    o.ticketPrice = ticket_.value;
    o.euroTicketPrice = euroTicket_.value;
    o.places = places_.value;
    o.seats = seats_.value;
    // A locked box also reads as checked, so without the second test lighting already built would
    // be charged again.
    o.lights = lights_ && !lightsLocked_;
    return o;
}

FinanceView FinanceDesk::view() const {
    FinanceView v;
    v.title = "Stadion " + cp1250ToUtf8(club_.stadiumName.str());
    v.capacity = std::to_string(club_.capacity) + " z " + std::to_string(club_.maxCapacity);
    v.seats = std::to_string(club_.seats) + " z " + std::to_string(club_.capacity);
    v.placesPrice = zobraz(static_cast<std::int64_t>(places_.value) * kPlacePrice);
    v.seatsPrice = zobraz(static_cast<std::int64_t>(seats_.value) * kSeatPrice);
    // Uses the capacity before the chosen places are added, as applyStadiumOrder() does.
    v.roofPrice = zobraz(static_cast<std::int64_t>(roof_ - roofStart_) * club_.capacity *
                         kRoofPointPricePerPlace);
    v.lightsPrice = zobraz(static_cast<std::int64_t>(club_.maxCapacity) * kLightsPricePerPlace);
    v.attendance = std::to_string(averageAttendance(club_));
    v.account = account_;
    v.uefaMoney = uefaMoney_;
    // The empty book keeps the trial out of the records. The cost is read off the balance: 200
    // places and 100 seats take 2,000,000 + 500,000 = 2,500,000 Kč.
    TClub after = club_;
    applyStadiumOrder(after, order(), MoneyBook{});
    v.purchases = club_.money - after.money;
    v.balanceAfter = after.money;
    const auto alone = [](std::string text) { return text.erase(0, text.find_first_not_of(' ')); };
    v.purchasesLine = "Nákupy celkem: " + alone(zobrazKc(v.purchases)) +
                      ", konto po nich: " + alone(zobrazKc(v.balanceAfter));
    return v;
}

void FinanceDesk::close(const UnitOfWork& unit) {
    TClub c;
    unit([&] {
        // The work starts from club_ and stays in the local copy; if the unit throws, the
        // assignments after it are not reached.
        c = club_;
        applyStadiumOrder(c, order(), managerBook(game_));
        writeClub(game_.files(), game_.state.league, game_.state.clubIndex, c);
    });
    club_ = c;
    // Without this a second close would buy the same places and seats again.
    places_.value = seats_.value = 0;
    places_.enabled = seats_.enabled = true;
    roofStart_ = roof_ = club_.roofPercent;
    // Lighting once built is never bought again.
    if (club_.floodlights == 1)
        lights_ = lightsLocked_ = true;
}

std::string FinanceDesk::saleQuestion() const {
    return "Chceš opravdu prodat stávající stadion za " + zobraz(offerMillions()) + " miliónů Kč?";
}

NewStadiumChoice FinanceDesk::newStadiumChoice() const {
    NewStadiumChoice c;
    std::int64_t after = club_.money;
    // The offer is added to a local balance only, with no booking. An account of 45,900,000 and an
    // offer of 194 make 239 whole millions, so at most 23 thousand places.
    addMoney(after, offerMillions() * 1'000'000);
    c.millions = after / 1'000'000;
    c.maxThousands = newStadiumMaxThousands(c.millions);
    return c;
}

void FinanceDesk::sellAndBuild(const std::string& nameUtf8, int thousands, const UnitOfWork& unit) {
    // Both checks come before the unit, so a refused name or size writes nothing.
    if (!fitsCp1250(nameUtf8))
        throw std::invalid_argument(kCharacterRefused);
    const int most = newStadiumChoice().maxThousands;
    if (thousands < 1 || thousands > most)
        throw std::invalid_argument("Kapacita nového stadionu může být 1 až " +
                                    std::to_string(most) + " tisíc lidí.");
    unit([&] {
        TClub c = club_;
        const MoneyBook book = managerBook(game_);
        // offerMillions() reads club_, not c, so it prices the old stadium whatever has been done
        // to the copy.
        moveMoney(book, MoneyKind::StadiumSale, c.money, offerMillions() * 1'000'000);
        buildNewStadium(c, utf8ToCp1250(nameUtf8), thousands, book);
        writeClub(game_.files(), game_.state.league, game_.state.clubIndex, c);
    });
    activate();
}

fs::path stadiumPicture(const ProgramFolder& program, const TClub& club) {
    const std::string stem = club.stadiumPicture.str();
    const bool plain = !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
    // Dots, separators and accented letters all fail the test, so the stem cannot lead out of the
    // clubs folder.
    if (!plain)
        throw IoError(program.clubsDir(), "neplatný obrázek stadionu „" + cp1250ToUtf8(stem) + "“");
    return program.clubsDir() / (stem + ".jpg");
}

} // namespace dravelin
