// The club's scout: one player of another club at a time. The task is given
// in the transfer window ("INFORMACE"), shown and cancelled on the status
// screen "Skaut", and the report comes after a later round.
#pragma once

#include "core/game.h"

#include <string>

namespace dravelin {

// Chance (per cent threshold) that the scout reports today.
int scoutThreshold(int watchedLeague, int managerLeague);
// The scout's report on a player of `clubName` (both code page 1250), UTF-8.
std::string scoutReport(const TPlayer& p, const std::string& clubName);
// The end-of-day step: with a task set, the report comes when Random(100) + 1
// is below the threshold, and the scout is free again.
void scoutDay(Game& game);

// The status screen "Skaut": its text, the cancel button (remembered until
// the screen closes) and the close button.
class ScoutStatus {
public:
    explicit ScoutStatus(TGameState& state) : state_(state) {}
    // "Právě zjišťuji údaje o hráči: …" or "Nemám zadanou žádnou práci.", UTF-8.
    std::string text() const;
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    // Closing: a task cancelled while the screen was open ends now.
    void close();

private:
    TGameState& state_;
    bool cancelled_ = false;
};

} // namespace dravelin
