#include "economy/matchday.h"

#include "core/money.h"

namespace dravelin {

std::int64_t wageBill(std::span<const TPlayer> squad) {
    std::int64_t sum = 0;
    for (const TPlayer& p : squad)
        sum += p.salary;
    return sum;
}

void bookGate(TClub& club, std::int64_t attendance, std::int64_t price, const MoneyBook& book) {
    // Both parts are never negative: added one after the other they saturate
    // exactly as their sum would.
    moveMoney(book, MoneyKind::Tickets, club.money, ticketTakings(attendance, price));
    moveMoney(book, MoneyKind::Stalls, club.money, stallTakings(attendance));
}

void bookWages(TClub& club, std::span<const TPlayer> squad, const MoneyBook& book) {
    const std::int64_t before = club.money;
    for (const TPlayer& p : squad)
        addMoney(club.money, -static_cast<std::int64_t>(p.salary));
    bookMovement(book, MoneyKind::Wages, before, club.money);
}

void bookUpkeep(TClub& club, const MoneyBook& book) {
    moveMoney(book, MoneyKind::Upkeep, club.money, -stadiumUpkeep(club));
}

} // namespace dravelin
