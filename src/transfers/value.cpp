/*
 * Turns the whole-number average of fitness and technique into an exponentially growing value:
 * average 50 gives 2296.
 */
#include "transfers/value.h"

#include <cmath>

namespace dravelin {

int averageOf(const TPlayer& p) {
    return (p.fitness + p.technique) / 2;
}

std::int64_t baseValueOf(int average) {
    return static_cast<std::int64_t>(std::exp(0.066L * average) * 84.7L);
}

std::int64_t baseValue(const TPlayer& p) {
    return baseValueOf(averageOf(p));
}

} // namespace dravelin
