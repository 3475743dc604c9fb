// The codes of a player's status byte (TPlayer::status): fit, injured for a
// number of matches, suspended for domestic or European matches, or at the end
// of his career. How a match moves a status on, and whom it keeps out, is in
// players/status.h; the loader refuses any other code.
#pragma once

#include <cstdint>

namespace dravelin {

// A run of status codes, from `first` to `last`.
struct StatusRange {
    std::uint8_t first;
    std::uint8_t last;
    constexpr bool holds(std::uint8_t status) const { return status >= first && status <= last; }
};

// Fit: nothing keeps him out.
constexpr std::uint8_t kFit = 0;
// Injured: the matches he still misses plus one, lowered by one before every
// match of his club, of any kind.
constexpr StatusRange kInjured{1, 199};
// Suspensions: each runs from `first`, given by the card, one step for every
// match of its kind up to `last`, and then back to fit.
constexpr StatusRange kFourthYellowBan{200, 201};    // the fourth domestic yellow card
constexpr StatusRange kRedCardBan{202, 204};         // a domestic red card
constexpr StatusRange kThirdEuroYellowBan{205, 206}; // the third European yellow card
constexpr StatusRange kEuroRedCardBan{207, 209};     // a European red card
// Every domestic and every European suspension.
constexpr StatusRange kDomesticBans{kFourthYellowBan.first, kRedCardBan.last};
constexpr StatusRange kEuropeanBans{kThirdEuroYellowBan.first, kEuroRedCardBan.last};
// His career ends at the season's end; he still plays domestic matches.
constexpr std::uint8_t kRetiring = 255;

// The status of a player injured for `misses` matches (1..198).
constexpr std::uint8_t injuryStatus(int misses) {
    return static_cast<std::uint8_t>(misses + 1);
}

// The statuses of the table: fit, injured, suspended, retiring.
constexpr bool isPlayerStatus(std::uint8_t status) {
    return status == kFit || kInjured.holds(status) || kDomesticBans.holds(status) ||
           kEuropeanBans.holds(status) || status == kRetiring;
}

static_assert(kInjured.last + 1 == kDomesticBans.first);
static_assert(kDomesticBans.last + 1 == kEuropeanBans.first);

} // namespace dravelin
