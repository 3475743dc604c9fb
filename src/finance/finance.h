// Folder finance/, above calendar/ and beside competitions/ and transfers/:
// the stadium and the club's money.
//
// The club's stadium and money: the finance screen "Finance" with its
// purchases, the account of the manager's last match, and the sale of the
// stadium for a new one built on the screen "Stadion".
#pragma once

#include "core/game.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dravelin {

// Prices, Kč.
constexpr std::int64_t kPlacePrice = 10'000;                  // one additional place
constexpr std::int64_t kSeatPrice = 5'000;                    // a place converted into a seat
constexpr std::int64_t kRoofPointPricePerPlace = 10;          // one roofed point, per place
constexpr std::int64_t kLightsPricePerPlace = 500;            // lighting, per place of maxCapacity
constexpr std::int64_t kStadiumPricePerThousand = 10'000'000; // a new stadium, per 1000 places

// The stepped inputs of the screen.
constexpr int kPlacesStep = 100;
constexpr int kTicketStep = 5;
constexpr int kTicketMin = 5;
constexpr int kTicketMax = TClub::kMostTicketPrice;
constexpr int kEuroTicketMax = TClub::kMostEuroTicketPrice;
constexpr int kRoofMax = TClub::kMostRoofPercent;
constexpr int kStadiumNameLength = 15;
constexpr int kStadiumMaxThousands = TClub::kMostPlaces / 1000;

// What the manager chose on the finance screen; applied when it closes.
struct StadiumOrder {
    int roofPoints = 0; // points raised on the roofing bar since the screen opened
    int ticketPrice = kTicketMin;
    int euroTicketPrice = kTicketMin;
    int places = 0;      // places of capacity to add
    int seats = 0;       // places to convert into seats
    bool lights = false; // the lighting box is enabled and checked
};

// The closing arithmetic, in its order: roof, prices, places (the roofed part
// of the stands keeps its size while they grow), seats, the picture of a new
// stadium growing with it, lighting. Money may go negative.
// The club's book gets the cost (none for a preview).
void applyStadiumOrder(TClub& club, const StadiumOrder& order, const MoneyBook& book);

// The price the club gets for its stadium, in millions of Kč.
std::int64_t stadiumOffer(const TClub& club);
// The largest new stadium (thousands of places) an account of `millions` allows.
int newStadiumMaxThousands(std::int64_t millions);
// Builds a new stadium of `thousands` × 1000 places named `nameCp1250`.
void buildNewStadium(TClub& club, const std::string& nameCp1250, int thousands,
                     const MoneyBook& book);

// The interest on a debt, charged at the end of every day: 5 % of a negative
// balance. True when the club was in debt and so charged.
bool chargeDebtInterest(TClub& club, const MoneyBook& book);

// True on the days that follow a European match day: the account then shows
// the European ticket price.
bool followsEuropeanDay(int day);

// "Hospodaření": the account of the manager's last match, filled only on the
// day after it; all five lines read "0" otherwise.
struct MatchAccount {
    std::string gate;     // "Vstupné:" as A*P=A×P
    std::string stalls;   // "Stánkový prodej:"
    std::string upkeep;   // "Údržba stadionu:"
    std::string salaries; // "Platy hráčů:"
    std::string total;    // "Celkem za kolo:"
};
MatchAccount matchAccount(const TClub& club, const std::vector<TPlayer>& squad, int day,
                          int lastMatchDay);

// "Průměrná návštěva:": the integer average of the home crowds so far.
std::int64_t averageAttendance(const TClub& club);

// The stadium picture of a club; a stem that is not a plain file name is refused.
fs::path stadiumPicture(const ProgramFolder& program, const TClub& club);

// A stepped input of the screen: it moves only in its steps and never leaves
// its limits.
struct StepInput {
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    bool enabled = true;
    // Puts `v` at the nearest limit when it lies outside.
    void set(long long v);
    void up() { set(static_cast<long long>(value) + step); }
    void down() { set(static_cast<long long>(value) - step); }
};

// Everything the finance screen shows (UTF-8).
struct FinanceView {
    std::string title;    // "Stadion " + stadiumName
    std::string capacity; // "Kapacita": capacity " z " maxCapacity
    std::string seats;    // "Místa k sezení": seats " z " capacity
    std::string placesPrice, seatsPrice, roofPrice, lightsPrice; // the "Cena:" lines
    std::string attendance;                                      // "Průměrná návštěva:"
    MatchAccount account;
    std::string uefaMoney; // "Peníze od UEFA:"
    // What the purchases now set will cost when the screen closes, and the
    // account after them; they are not limited by the money, so the account
    // may go below zero.
    std::int64_t purchases = 0;
    std::int64_t balanceAfter = 0;
    std::string purchasesLine; // "Nákupy celkem: … Kč, konto po nich: … Kč"
};

// The values of the screen "Stadion" that builds a new stadium.
struct NewStadiumChoice {
    // What the screen "Stadion" says of the new stadium's places.
    static constexpr const char* kStartsWith =
        "Nový stadion začíná s 1 000 místy, další místa se přikupují.";
    std::int64_t millions = 0; // the account in millions after the sale
    int maxThousands = 1;      // "Maximální kapacita:" 1..maxThousands
    // "Konto (mil.Kč):" for a choice.
    std::int64_t kontoAfter(int thousands) const { return millions - 10LL * thousands; }
};

// The finance screen's model. It holds its own copy of the manager's club
// record from the activation to the closing; the purchases change nothing
// until close() applies them.
class FinanceDesk {
public:
    // Opening: fills the account of the last match and the European money,
    // then activates.
    explicit FinanceDesk(const Game& game);

    // Re-reads the club record and sets every input from it. Places to add
    // and to convert keep a value already chosen, within the new limits.
    void activate();

    const TClub& club() const { return club_; }
    const StepInput& places() const { return places_; }
    const StepInput& seats() const { return seats_; }
    const StepInput& ticket() const { return ticket_; }
    const StepInput& euroTicket() const { return euroTicket_; }
    void setPlaces(int v);
    void setSeats(int v);
    void setTicket(int v) { ticket_.set(v); }
    void setEuroTicket(int v) { euroTicket_.set(v); }

    // The roofing bar: ">" raises it one point up to 100, "<" lowers it one
    // point but not below the value it opened with.
    int roof() const { return roof_; }
    int roofStart() const { return roofStart_; }
    void roofUp();
    void roofDown();

    // The lighting box: checked and locked once the lighting is built.
    bool lights() const { return lights_; }
    bool lightsLocked() const { return lightsLocked_; }
    void setLights(bool on);

    StadiumOrder order() const;
    FinanceView view() const;
    // data/clubs/<stadiumPicture>.jpg; a stem that is no plain name throws IoError.
    fs::path picture() const { return stadiumPicture(game_.program, club_); }

    // Runs the writes of one action of the screen as one unit of work on the
    // slot's files (Session::asOneUnit): they land whole or not at all.
    using UnitOfWork = std::function<void(const std::function<void()>& writes)>;

    // The close button: applies the order to the club record, writes it as
    // one unit of work and, once that landed, resets the inputs. When the
    // unit throws, the desk is as before.
    void close(const UnitOfWork& unit);

    // The sale of the stadium for a new one.
    std::int64_t offerMillions() const { return stadiumOffer(club_); }
    std::string saleQuestion() const; // UTF-8
    NewStadiumChoice newStadiumChoice() const;
    // The sale and the build in one: money += the offer, the new stadium,
    // the record written as one unit of work, the activation run again. A name with a
    // character outside code page 1250 or a size outside 1..maxThousands
    // throws std::invalid_argument with the message for the player.
    void sellAndBuild(const std::string& nameUtf8, int thousands, const UnitOfWork& unit);

private:
    const Game& game_;
    TClub club_;
    StepInput places_, seats_, ticket_, euroTicket_;
    int roof_ = 0, roofStart_ = 0;
    bool lights_ = false, lightsLocked_ = false;
    MatchAccount account_;
    std::string uefaMoney_;
};

} // namespace dravelin
