// The club's scout: one player of another club at a time. The task is given
// in the transfer window ("INFORMACE"), shown and cancelled on the status
// screen "Skaut", and the report comes after a later round.
#pragma once

#include "core/game.h"

#include <cstdint>
#include <span>
#include <string>

namespace dravelin {

// Chance (per cent threshold) that the scout reports today.
int scoutThreshold(int watchedLeague, int managerLeague);
// The scout's report on a player of `clubName` (both code page 1250), UTF-8.
std::string scoutReport(const TPlayer& p, const std::string& clubName);
// The end-of-day step: with a task set, the report comes (and is kept in the
// scout's notebook, finder.h) when Random(100) + 1
// is below the threshold, and the scout is free again. When the watched
// player is no longer in the club of the task by then, there is nothing to
// report: the task ends as if the manager had cancelled it.
void scoutDay(Game& game);

// The same player: the names, the nationality, the position and the talent
// drawn at his creation, none of which a season changes.
bool samePlayer(const TPlayer& a, const TPlayer& b);

// A club that changes its league or record at the season end.
struct ClubMove {
    int fromLeague = 0, fromRecord = 0;
    int toLeague = 0, toRecord = 0;
};
// The scout's task (its European club code) after clubs have moved at once by
// `moves`: it follows its club, as the manager's club index does.
std::uint16_t scoutClubAfter(std::uint16_t scoutClub, std::span<const ClubMove> moves);

// The status screen "Skaut": its text, the cancel button (remembered until
// the screen closes) and the close button.
class ScoutStatus {
public:
    explicit ScoutStatus(TGameState& state) : state_(state) {}
    // "Právě zjišťuji údaje o hráči: …" or "Nemám zadanou žádnou práci.", UTF-8.
    std::string text() const;
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    // Whether there is a task the manager may cancel: one is set and it was
    // not cancelled yet.
    bool cancellable() const { return state_.scoutClub != 0 && !cancelled_; }
    // Closing: a task cancelled while the screen was open ends now.
    void close();

private:
    TGameState& state_;
    bool cancelled_ = false;
};

} // namespace dravelin
