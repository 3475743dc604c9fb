// The game's pictures, drawn from scratch: crests, competition logos, stadiums,
// menu arrows, match screen buttons, the welcome picture, the animated logo
// and the backgrounds.
#pragma once

#include "world.h"

#include <QString>

namespace worldgen {

void drawAllPictures(const WorldSources& src, const fs::path& dataDir);

} // namespace worldgen
