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
    for (std::size_t i = 0; i < t.size(); ++i)
        if (p.position.sameText(t[i]))
            return static_cast<Line>(i);
    return Line::None;
}

} // namespace dravelin
