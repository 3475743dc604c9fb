#include "players/positions.h"

#include "records/cp1250.h"

#include <array>

namespace dravelin {

namespace {
const std::array<std::string, 4>& texts() {
    static const std::array<std::string, 4> t{cp("brankář"), cp("obránce"), cp("záložník"),
                                              cp("útočník")};
    return t;
}
} // namespace

const std::string& positionText(Line line) {
    static const std::string none;
    return line == Line::None ? none : texts()[static_cast<std::size_t>(line)];
}

Line lineOf(const TPlayer& p) {
    const auto& t = texts();
    // The four texts begin with four different letters: the first letter
    // picks the one text that can match. The match rules ask this of every
    // player many times a day.
    const std::uint8_t first = p.position.at(0);
    for (std::size_t i = 0; i < t.size(); ++i)
        if (static_cast<std::uint8_t>(t[i][0]) == first)
            return p.position.sameText(t[i]) ? static_cast<Line>(i) : Line::None;
    return Line::None;
}

bool isPlaceholder(const TPlayer& p) {
    const std::uint8_t c = p.surname.at(0);
    return p.firstName.empty() && c >= '1' && c <= '8';
}

bool hasUnnamedSurname(const TPlayer& p) {
    const std::uint8_t c = p.surname.at(0);
    return c >= '1' && c <= '6';
}

} // namespace dravelin
