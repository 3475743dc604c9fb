// The four positions as they are stored in the player records.
#pragma once

#include "records/records.h"

#include <string>

namespace dravelin {

enum class Line { Goalkeeper, Defender, Midfielder, Forward, None };

// Position texts in code page 1250.
const std::string& positionText(Line line);
Line lineOf(const TPlayer& p);

// A slot of the lower leagues' starting data without a name: empty first
// name and a surname beginning with a digit 1 to 8. A new game names it.
bool isPlaceholder(const TPlayer& p);
// A surname beginning with a digit 1 to 6, never taken as a donor of names.
bool hasUnnamedSurname(const TPlayer& p);

} // namespace dravelin
