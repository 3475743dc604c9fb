/*
 * Formats amounts from the last digit forward and adds to balances without wrapping.
 */
#include "core/money.h"

#include <limits>

namespace dravelin {

std::string zobraz(std::int64_t amount) {
    // Work on the unsigned magnitude so that the most negative amount is exact.
    std::uint64_t v =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string out;
    int digits = 0;
    do {
        out.insert(out.begin(), static_cast<char>('0' + v % 10));
        v /= 10;
        // Every full group gets its space, even the leading one: 1234567 gives "1 234 567", but
        // 123456 gives " 123 456" and -500 gives "- 500".
        if (++digits % 3 == 0)
            out.insert(out.begin(), ' ');
    } while (v != 0);
    if (amount < 0)
        out.insert(out.begin(), '-');
    return out;
}

void addMoney(std::int64_t& balance, std::int64_t amount) {
    // An overflow can only go in the direction of the amount's sign, which therefore picks the
    // limit.
    if (__builtin_add_overflow(balance, amount, &balance))
        balance = amount < 0 ? std::numeric_limits<std::int64_t>::min()
                             : std::numeric_limits<std::int64_t>::max();
}

std::string zobrazKc(std::int64_t amount) {
    return zobraz(amount) + " Kč";
}

} // namespace dravelin
