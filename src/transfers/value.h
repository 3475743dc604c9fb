// What a player is worth: the base value that prices purchases, exchanges,
// the offers of other clubs and a sale forced by debts.
#pragma once

#include "records/records.h"

#include <cstdint>

namespace dravelin {

// (fitness + technique) div 2.
int averageOf(const TPlayer& p);
// B(a) = trunc(e^(0.066 × a) × 84.7): the product is truncated, in 80-bit arithmetic.
std::int64_t baseValueOf(int average);
std::int64_t baseValue(const TPlayer& p);

} // namespace dravelin
