// The money format: digits in groups of three, each complete group preceded
// by a space, a minus sign in front of a negative amount.
#pragma once

#include "records/sidefiles.h"

#include <cstdint>
#include <string>

namespace dravelin {

std::string zobraz(std::int64_t amount);
// zobraz(amount) + " Kč"
std::string zobrazKc(std::int64_t amount);

// Every change of a club's account goes through here: the amount (negative for
// a payment) is added to the balance, which stops at the limits of its 64-bit
// type instead of wrapping over them.
void addMoney(std::int64_t& balance, std::int64_t amount);

// Where the movements of one club's account are booked: the manager's club
// books into the running season's book (ledger.sav) of the game's files,
// inside the unit of work open on them; any other club keeps no book.
struct MoneyBook {
    Store* files = nullptr; // none: the club keeps no book
    int day = 0;            // the calendar day, for a book that opens now
};

// A movement of a club's account: adds `amount` as addMoney does and books
// the change that happened under `kind`.
void moveMoney(const MoneyBook& book, MoneyKind kind, std::int64_t& balance, std::int64_t amount);
// Books a change of the account from `before` to `after` that was made
// already (the wages, added player by player). A game saved before books
// were kept opens its book at the first movement, from `before`.
void bookMovement(const MoneyBook& book, MoneyKind kind, std::int64_t before, std::int64_t after);

} // namespace dravelin
