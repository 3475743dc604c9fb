// The game's pictures, drawn from scratch: crests, competition logos, stadiums,
// menu arrows, match screen buttons, the welcome picture, the animated logo
// and the backgrounds.
#pragma once

#include "world.h"

#include <QImage>
#include <QString>

#include <vector>

namespace worldgen {

void drawAllPictures(const WorldSources& src, const fs::path& dataDir);

// The letters on the crests of one league, in club order: no two alike, so
// that two clubs meeting on the main screen are told apart.
std::vector<QString> crestInitials(const std::vector<ClubSource>& league);

// The game's icon in the sizes a desktop asks for, as dravelin-<size>.png.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
QImage iconImage(int size);
void writeIcons(const fs::path& dir);

} // namespace worldgen
