#include "players/status.h"

namespace dravelin {

std::uint8_t advanceStatus(std::uint8_t status, bool european) {
    if (status >= 1 && status <= 199)
        return static_cast<std::uint8_t>(status - 1);
    if (!european) {
        switch (status) {
        case 200:
            return 201;
        case 201:
            return 0;
        case 202:
            return 203;
        case 203:
            return 204;
        case 204:
            return 0;
        default:
            return status;
        }
    }
    switch (status) {
    case 205:
        return 206;
    case 206:
        return 0;
    case 207:
        return 208;
    case 208:
        return 209;
    case 209:
        return 0;
    default:
        return status;
    }
}

bool eligible(std::uint8_t status, int d) {
    if (status == 0)
        return true;
    if (d == kDomestic)
        return status >= 205;
    if (d == kEuropean)
        return status >= 200 && status <= 204;
    return false;
}

Availability availability(std::uint8_t status) {
    Availability a;
    if (status == 0)
        return a;
    if (status == kRetiring) {
        a.absence = Absence::Retiring;
        return a;
    }
    bool european = false;
    if (status >= 1 && status <= 199) {
        a.absence = Absence::Injured; // every match serves it, as a domestic one does
    } else if (status >= 200 && status <= 204) {
        a.absence = Absence::DomesticSuspension;
    } else if (status >= 205 && status <= 209) {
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
