// One weighted pick over a table of thresholds: the draws that choose a league
// or a league file with unequal chances.
#pragma once

#include "core/random.h"

#include <span>

namespace dravelin {

// One row of a table of weights: a draw x of at most `upTo` (and above the
// row before) gives `value`.
struct Weight {
    int upTo;
    int value;
};

// The value of the first row whose `upTo` is x or more; the last row's value
// for an x beyond it. A table has at least one row.
int weightedValue(std::span<const Weight> table, int x);

// Draws x = Random(n) + 1, n the last row's `upTo`, and gives its row's value:
// one draw of the random source, whatever the table.
int weightedPick(RandomSource& rnd, std::span<const Weight> table);

} // namespace dravelin
