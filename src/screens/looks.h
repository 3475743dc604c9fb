// The look the player chose: the size of the text (100, 125 or 150 %) and
// the high-contrast variant of the game's theme, kept per user. The game's
// own look (100 %, the gold-on-green theme) is the default.
#pragma once

#include <QColor>
#include <QString>

#include <array>

class QWidget;

namespace dravelin::screens {

inline constexpr std::array<int, 3> kTextSizes = {100, 125, 150};

// As kept in the user's settings; a value that is not one of kTextSizes
// reads as 100.
int textPercent();
bool highContrast();
// The factor every text of the game is drawn at: textPercent() / 100.
double textScale();

// Keeps the look and applies it to every window there is: texts grow or
// shrink to the new size, style sheets take the theme's colours or their
// high-contrast ones. Windows made later take the look as they are made.
void setLook(int percent, bool contrast);
// Applies the kept look to `window` and all within it (a window made
// before the look was read, or one that set its own style).
void applyLook(QWidget* window);

// A style sheet in the high-contrast variant when that is on: every light
// colour becomes a bright one and every dark colour black, so that any
// text (light on dark or dark on light) stands at least 7 : 1 against its
// background.
QString themed(const QString& sheet);
// One colour of the theme in its high-contrast variant.
QColor contrasted(const QColor& colour);
// A colour a window sets on a cell or a row of a list: itself, or its
// high-contrast variant when that is on.
QColor cellColour(const QColor& colour);
// The contrast ratio of two colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);

} // namespace dravelin::screens
