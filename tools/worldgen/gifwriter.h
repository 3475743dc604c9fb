// GIF output through giflib: Qt reads GIF but cannot write it.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace worldgen {

// Writes one picture, or the frames of an animation (delay in 1/100 s, looping
// for ever). Pixels with alpha below 128 become the transparent colour; the
// rest is reduced to at most 255 colours.
void writeGif(const QString& path, const QImage& image);
void writeAnimatedGif(const QString& path, const std::vector<QImage>& frames, int delayCs);

} // namespace worldgen
