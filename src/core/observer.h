// Whoever keeps what the matches of a day brought (the chronicle) is told of
// them here by the rules, after each match and each tie's decision, without
// any say in what they draw or write.
#pragma once

#include <cstdint>

namespace dravelin {

struct Game;
struct MatchReport;

// A match as it ended, before a tie decision adds a lot's goal.
struct PlayedMatch {
    int kind = 0;          // competition kind 1..5
    std::int32_t home = 0; // club codes as the match was played
    std::int32_t away = 0;
    int homeGoals = 0, awayGoals = 0;
    int attendance = 0;
    // The match screen's report with what was told after it, for the
    // manager's match; none for any other.
    const MatchReport* report = nullptr;
};

class MatchObserver {
public:
    virtual ~MatchObserver() = default;
    // A day begins: nothing of it has been played yet.
    virtual void dayStarted(Game& game) = 0;
    virtual void matchPlayed(Game& game, const PlayedMatch& match) = 0;
    // The tie whose deciding match was `home` against `away` (codes as
    // played) is decided: `decision` holds the TieHow bits (records/chronicle.h).
    virtual void tieDecided(Game& game, std::int32_t home, std::int32_t away,
                            std::uint8_t decision) = 0;
};

} // namespace dravelin
