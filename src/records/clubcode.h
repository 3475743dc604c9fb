// A club as a number: how the game state's ties, groups and the scout's task
// name a club by its league and its record in the league's club file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace dravelin {

// A club by its league (1..6) and its record number in the league's club file
// (from 1).
struct ClubRef {
    int league = 0;
    int record = 0;
    bool operator==(const ClubRef&) const = default;
};

// One of the two ways of spelling a club as a number: league × base + record.
// The domestic one (base 100) names the clubs of the league matches and of the
// domestic cup's ties; the European one (base 1000) those of the European ties
// and groups and the scout's task.
class ClubCodes {
public:
    explicit constexpr ClubCodes(std::int32_t base) : base_(base) {}

    constexpr std::int32_t code(int league, int record) const { return league * base_ + record; }
    constexpr std::int32_t code(ClubRef club) const { return code(club.league, club.record); }

    // The club that `code` names, or nothing when it names none: a code below
    // 1, a league outside 1..lastLeague or a record of 0. The record is not
    // held against the league's clubs.
    constexpr std::optional<ClubRef> club(std::int64_t code, int lastLeague) const {
        if (code < 1)
            return std::nullopt;
        const std::int64_t league = code / base_, record = code % base_;
        if (league < 1 || league > lastLeague || record < 1)
            return std::nullopt;
        return ClubRef{static_cast<int>(league), static_cast<int>(record)};
    }
    // As above, the league from 1 to clubs.size() and the record from 1 to
    // clubs[league - 1], the number of clubs of that league.
    constexpr std::optional<ClubRef> club(std::int64_t code, std::span<const int> clubs) const {
        const std::optional<ClubRef> c = club(code, static_cast<int>(clubs.size()));
        if (c && c->record > clubs[static_cast<std::size_t>(c->league - 1)])
            return std::nullopt;
        return c;
    }

private:
    std::int32_t base_;
};

inline constexpr ClubCodes kDomesticCodes{100};
inline constexpr ClubCodes kEuropeanCodes{1000};

} // namespace dravelin
