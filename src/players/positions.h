// The four positions as they are stored in the player records.
#pragma once

#include "records/records.h"

#include <string>

namespace dravelin {

enum class Line { Goalkeeper, Defender, Midfielder, Forward, None };

// Position texts in code page 1250.
const std::string& positionText(Line line);
Line lineOf(const TPlayer& p);

} // namespace dravelin
