// The money format: digits in groups of three, each complete group preceded
// by a space, a minus sign in front of a negative amount.
#pragma once

#include <cstdint>
#include <string>

namespace dravelin {

std::string zobraz(std::int64_t amount);
// zobraz(amount) + " Kč"
std::string zobrazKc(std::int64_t amount);

} // namespace dravelin
