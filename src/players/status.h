// A player's status: fit, injured for a number of matches, suspended for the
// domestic or the European matches, or retiring; how a match serves it, whom
// it keeps out, and what the screens say of it.
#pragma once

#include "records/statuscodes.h"

#include <cstdint>
#include <string>

namespace dravelin {

// Match class d: 1 domestic, 10 European.
constexpr int kDomestic = 1;
constexpr int kEuropean = 10;

// A status after one more match of this class (1 domestic, 10 European).
std::uint8_t advanceStatus(std::uint8_t status, bool european);
// Whether a player of this status may play a match of class d (after the
// match has advanced his status).
bool eligible(std::uint8_t status, int d);

enum class Absence { None, Injured, DomesticSuspension, EuropeanSuspension, Retiring };
struct Availability {
    Absence absence = Absence::None;
    // His club's next matches he misses, of the class that serves it (any
    // match serves an injury); 0 for a retiring player, who still plays.
    int matches = 0;
};
// What the status keeps him from, counted by the two rules above.
Availability availability(std::uint8_t status);
// "zraněn (n)", "stop (n)", "konec kariéry", or empty for a player who misses
// nothing.
std::string availabilityText(std::uint8_t status);

} // namespace dravelin
