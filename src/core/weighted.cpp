/*
 * Turns a draw into the value of its table row. With rows ending at 3 and 10, Random(10) + 1 gives
 * 1 to 10, and 4 picks the second.
 */
#include "core/weighted.h"

#include <stdexcept>

namespace dravelin {

int weightedValue(std::span<const Weight> table, int x) {
    if (table.empty())
        throw std::logic_error("weightedValue: a table without rows");
    for (const Weight& w : table)
        if (x <= w.upTo)
            return w.value;
    return table.back().value;
}

int weightedPick(RandomSource& rnd, std::span<const Weight> table) {
    if (table.empty())
        throw std::logic_error("weightedPick: a table without rows");
    return weightedValue(table, rnd.Random(table.back().upTo) + 1);
}

} // namespace dravelin
