#include "players/status.h"

#include <array>

namespace dravelin {

namespace {

// One step of a suspension: on to its next code, and fit after its last.
std::uint8_t stepBan(std::uint8_t status, StatusRange ban) {
    return status == ban.last ? kFit : static_cast<std::uint8_t>(status + 1);
}

} // namespace

std::uint8_t advanceStatus(std::uint8_t status, bool european) {
    if (kInjured.holds(status))
        return static_cast<std::uint8_t>(status - 1);
    for (const StatusRange ban : european ? std::array{kThirdEuroYellowBan, kEuroRedCardBan}
                                          : std::array{kFourthYellowBan, kRedCardBan})
        if (ban.holds(status))
            return stepBan(status, ban);
    return status;
}

bool eligible(std::uint8_t status, int d) {
    if (status == kFit)
        return true;
    // A player suspended for the other kind of match plays, and so does one
    // at the end of his career in a domestic match.
    if (d == kDomestic)
        return status >= kEuropeanBans.first;
    if (d == kEuropean)
        return kDomesticBans.holds(status);
    return false;
}

Availability availability(std::uint8_t status) {
    Availability a;
    if (status == kFit)
        return a;
    if (status == kRetiring) {
        a.absence = Absence::Retiring;
        return a;
    }
    bool european = false;
    if (kInjured.holds(status)) {
        a.absence = Absence::Injured; // every match serves it, as a domestic one does
    } else if (kDomesticBans.holds(status)) {
        a.absence = Absence::DomesticSuspension;
    } else if (kEuropeanBans.holds(status)) {
        a.absence = Absence::EuropeanSuspension;
        european = true;
    } else {
        return a; // no status of the rules
    }
    // The matches of that class, one by one, until one lets him play.
    for (std::uint8_t s = advanceStatus(status, european);
         !eligible(s, european ? kEuropean : kDomestic) && a.matches < 255;
         s = advanceStatus(s, european))
        ++a.matches;
    if (a.matches == 0)
        a.absence = Absence::None;
    return a;
}

std::string availabilityText(std::uint8_t status) {
    const Availability a = availability(status);
    const std::string n = "(" + std::to_string(a.matches) + ")";
    switch (a.absence) {
    case Absence::None:
        return {};
    case Absence::Injured:
        return "zraněn " + n;
    case Absence::DomesticSuspension:
    case Absence::EuropeanSuspension:
        return "stop " + n;
    case Absence::Retiring:
        return "konec kariéry";
    }
    return {};
}

} // namespace dravelin
