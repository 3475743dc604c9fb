// Folder economy/, above core/ and beside players/: the money of a match day.
//
// The gate, the wages and the stadium's upkeep of a match: the match books
// them into the clubs' accounts, the finance screen's account shows them.
#pragma once

#include "core/money.h"
#include "records/records.h"

#include <cstdint>
#include <span>

namespace dravelin {

// What a spectator spends at the stalls besides his ticket, Kč.
constexpr std::int64_t kStallsPerSpectator = 25;
// The stadium's upkeep of a match, Kč per place of its capacity.
constexpr std::int64_t kUpkeepPerPlace = 5;

// What the tickets bring: attendance × price.
constexpr std::int64_t ticketTakings(std::int64_t attendance, std::int64_t price) {
    return attendance * price;
}
// What the stalls bring.
constexpr std::int64_t stallTakings(std::int64_t attendance) {
    return attendance * kStallsPerSpectator;
}
// The gate of a home match: the tickets and the stalls.
constexpr std::int64_t gateMoney(std::int64_t attendance, std::int64_t price) {
    return ticketTakings(attendance, price) + stallTakings(attendance);
}
// The wages of the whole roster for one match.
std::int64_t wageBill(std::span<const TPlayer> squad);
// The stadium's upkeep of one match.
constexpr std::int64_t stadiumUpkeep(const TClub& club) {
    return static_cast<std::int64_t>(club.capacity) * kUpkeepPerPlace;
}

// The bookings of a match into a club's account (saturating, as every
// booking is), and into its book when it keeps one. The gate is booked as
// its tickets and its stalls.
void bookGate(TClub& club, std::int64_t attendance, std::int64_t price, const MoneyBook& book);
// Each player's salary is added on its own; the book gets their sum.
void bookWages(TClub& club, std::span<const TPlayer> squad, const MoneyBook& book);
void bookUpkeep(TClub& club, const MoneyBook& book);

} // namespace dravelin
