// Wage groups and the salary rule.
#pragma once

#include "records/records.h"

#include <cstdint>
#include <string_view>

namespace dravelin {

// Wage group of a country code (raw bytes): 3 for the five richest football
// countries, 1 for the Czech Republic and its cheap neighbours, 2 otherwise.
int kurs(std::string_view country);

// Base salary: Trunc((form / 100 + 0.6) × ((fitness + technique) / 8 × 1000)),
// in 80-bit extended arithmetic and exactly this order, so that the results
// that fall just below a whole number truncate one lower.
std::int32_t plat(const TPlayer& player);

} // namespace dravelin
