#include "economy/matchday.h"

#include "core/money.h"

namespace dravelin {

std::int64_t wageBill(std::span<const TPlayer> squad) {
    std::int64_t sum = 0;
    for (const TPlayer& p : squad)
        sum += p.salary;
    return sum;
}

void bookGate(TClub& club, std::int64_t attendance, std::int64_t price) {
    addMoney(club.money, gateMoney(attendance, price));
}

void bookWages(TClub& club, std::span<const TPlayer> squad) {
    for (const TPlayer& p : squad)
        addMoney(club.money, -static_cast<std::int64_t>(p.salary));
}

void bookUpkeep(TClub& club) {
    addMoney(club.money, -stadiumUpkeep(club));
}

} // namespace dravelin
