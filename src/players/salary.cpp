#include "players/salary.h"

#include <array>

namespace dravelin {

int kurs(std::string_view country) {
    static constexpr std::array<std::string_view, 5> rich{"FRA", "GER", "ITA", "ENG", "ESP"};
    static constexpr std::array<std::string_view, 6> cheap{"CZE", "SVK", "POL",
                                                           "HUN", "LUX", "AND"};
    for (auto c : rich)
        if (country == c)
            return 3;
    for (auto c : cheap)
        if (country == c)
            return 1;
    return 2;
}

std::int32_t plat(const TPlayer& player) {
    // long double is the 80-bit extended format here: each step below is
    // rounded to a 64-bit significand, in this order.
    long double q = static_cast<long double>(player.form) / 100.0L;
    q = q + 0.6L;
    long double w = static_cast<long double>(player.fitness + player.technique) / 8.0L;
    w = w * 1000.0L;
    const long double s = q * w;
    return static_cast<std::int32_t>(s);
}

} // namespace dravelin
