// What the main screen shows of the current day: the event, the home/away
// caption and the crests of the manager's match, or the competition's logo.
#pragma once

#include "core/game.h"

#include <optional>
#include <string>

namespace dravelin {

struct NextEvent {
    std::optional<std::string> caption; // UTF-8; absent when it stays as it was
    std::string homeAway;               // "Doma …" / "Venku …" or empty
    bool managerPlays = false;
    bool managerHome = true;
    fs::path left, right; // home crest (or logo) and away crest
};

// The calendar caption of the current day (the operation `popisek`).
NextEvent popisek(const Game& game, const TClub& managerClub);

struct CaptionLayoutInput {
    double scale;        // the design's scale: min(width / 800, height / 600)
    int designLeft;      // where the scaled design begins (its letterbox offset)
    int vsLeft, vsWidth; // the "vs." label, in the screen's pixels
    int captionWidth, pictureWidth, homeAwayWidth, crestWidth;
};

struct CaptionLayout {
    int pictureLeft, captionLeft, homeAwayLeft;
    int leftCrestLeft, rightCrestLeft; // when the manager plays
    int logoLeft; // when he does not: centred on the design's 548, the letterbox offset added
};

// Round(x): to the nearest whole number, halves to the even neighbour.
int roundEven(double x);
CaptionLayout layoutCaption(const CaptionLayoutInput& in);

} // namespace dravelin
