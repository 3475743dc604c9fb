// The money format: digits in groups of three, each complete group preceded
// by a space, a minus sign in front of a negative amount.
#pragma once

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

} // namespace dravelin
