// One weighted pick over a table of thresholds: the draws that choose a league
// or a league file with unequal chances.
#pragma once

#include "core/random.h"

#include <span>
#include <stdexcept>

namespace dravelin {

// One row of a table of weights: a draw x of at most `upTo` (and above the
// row before) gives `value`.
struct Weight {
    int upTo;
    int value;
};

// The value of the first row whose `upTo` is x or more; the last row's value
// for an x beyond it. A table has at least one row. Inline, as the draws of a
// new game's names call it many thousand times.
inline int weightedValue(std::span<const Weight> table, int x) {
    if (table.empty())
        throw std::logic_error("weightedValue: a table without rows");
    for (const Weight& w : table)
        if (x <= w.upTo)
            return w.value;
    return table.back().value;
}

// Draws x = Random(n) + 1, n the last row's `upTo`, and gives its row's value:
// one draw of the random source, whatever the table.
inline int weightedPick(RandomSource& rnd, std::span<const Weight> table) {
    if (table.empty())
        throw std::logic_error("weightedPick: a table without rows");
    return weightedValue(table, rnd.Random(table.back().upTo) + 1);
}

} // namespace dravelin
