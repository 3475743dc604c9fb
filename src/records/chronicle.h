// The chronicle's side files: what the game keeps of every season once its
// counters are gone. Each is a headerless file of fixed-size little-endian
// records like the other side files (sidefiles.h); a missing file reads as
// "nothing recorded yet", so a game from an older build opens and starts its
// chronicle from that day on. A damaged one is refused with an IoError naming
// the file, as every other side file is.
//
// Clubs and players are stored by reference: a club by its number in
// clubs.sav (one entry per club the chronicle has met; a club code names a
// record position, which the season end gives to another club), a player by
// his identity and his name by its number in names.sav.
//
// - clubs.sav:    TChronicleClub, the clubs met, in the order met (from 1)
// - names.sav:    TChronicleName, the texts of names, each once (from 1)
// - results.sav:  TResult, every match played, in the order played
// - reports.sav:  TManagerMatch, the manager's matches as the match screen showed them
// - seasons.sav:  TChronicleSeason, one per finished season
// - careers.sav:  TCareerLine, one per player of leagues 1 and 2 per season end,
//                  a season's lines together, seasons in order
// - playernames.sav: TPlayerName, a player's identity with his name, once
#pragma once

#include "records/fields.h"
#include "records/recordfile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace dravelin {

namespace fs = std::filesystem;

inline constexpr const char* kChronicleClubsFile = "clubs.sav";
inline constexpr const char* kChronicleNamesFile = "names.sav";
inline constexpr const char* kResultsFile = "results.sav";
inline constexpr const char* kReportsFile = "reports.sav";
inline constexpr const char* kSeasonsFile = "seasons.sav";
inline constexpr const char* kCareersFile = "careers.sav";
inline constexpr const char* kPlayerNamesFile = "playernames.sav";

// A club as the chronicle knows it.
struct TChronicleClub {
    static constexpr std::size_t kSize = 52;
    PStr<30> name;      // cp1250, as TClub::name
    PStr<15> shortName; // as TClub::shortName
    std::int32_t crest = 0;
    Reserved<1> reserved51;
    template <class V> constexpr void fields(V&& v) {
        v(0, name);
        v(31, shortName);
        v(47, crest);
        v(51, reserved51);
    }
};

// A name text (a player's name or surname, a coach), cp1250.
struct TChronicleName {
    static constexpr std::size_t kSize = 32;
    PStr<31> text;
    template <class V> constexpr void fields(V&& v) { v(0, text); }
};

// How a tie that ended level on the pitch went on. The low bits say how, the
// high bits who went through of the match's two sides.
enum TieHow : std::uint8_t {
    kTieNone = 0,      // not a decided tie (or not the tie's deciding match)
    kTieAggregate = 1, // two legs: more goals over both
    kTieAwayGoals = 2, // two legs level: more away goals
    kTieLots = 3,      // level to the end: drawn by lot, one goal to the winner
    kTieHowMask = 0x03,
    kTieHomeThrough = 0x10,
    kTieAwayThrough = 0x20,
};

// One match played.
struct TResult {
    static constexpr std::size_t kSize = 16;
    std::uint16_t year = 0;     // the season's year (main.hst)
    std::uint8_t day = 0;       // calendar day 0..76
    std::uint8_t kind = 0;      // competition kind 1..5
    std::uint8_t round = 0;     // league round 1..30 for kinds 1 and 2, else 0
    std::uint8_t decision = 0;  // TieHow bits
    std::uint16_t home = 0;     // club (clubs.sav, from 1)
    std::uint16_t away = 0;     // club
    std::uint8_t homeGoals = 0; // as the match ended, before a lot's goal
    std::uint8_t awayGoals = 0;
    std::int32_t attendance = 0;
    template <class V> constexpr void fields(V&& v) {
        v(0, year);
        v(2, day);
        v(3, kind);
        v(4, round);
        v(5, decision);
        v(6, home);
        v(8, away);
        v(10, homeGoals);
        v(11, awayGoals);
        v(12, attendance);
    }
};

// A side's line-up as the match screen shows it: the formation and its places
// line by line (goalkeeper, defenders, midfielders, forwards), each a surname
// in names.sav, 0 for a place nobody filled.
struct TLineupRef {
    static constexpr std::size_t kSize = 47;
    std::uint8_t defenders = 0, midfielders = 0, forwards = 0;
    std::array<std::uint32_t, 11> places{};
    template <class V> constexpr void fields(V&& v) {
        v(0, defenders);
        v(1, midfielders);
        v(2, forwards);
        v(3, places);
    }
};

// A goal: its minute (0: no goal in this entry), its side (1 home, 2 away)
// and the scorer's name (0 when nobody of the side could score).
struct TGoalRef {
    static constexpr std::size_t kSize = 6;
    std::uint8_t minute = 0;
    std::uint8_t side = 0;
    std::uint32_t name = 0;
    template <class V> constexpr void fields(V&& v) {
        v(0, minute);
        v(1, side);
        v(2, name);
    }
};

// What the match told of one of the manager's players after the match screen.
enum ToldWhat : std::uint8_t {
    kToldNone = 0,
    kToldYellow = 1,
    kToldFourthYellow = 2,
    kToldThirdEuroYellow = 3,
    kToldEuroRed = 4,
    kToldRed = 5,
    kToldInjury = 6, // `matches` the matches he misses
    kToldLast = kToldInjury,
};

struct TToldRef {
    static constexpr std::size_t kSize = 6;
    std::uint32_t name = 0; // "First Surname"
    std::uint8_t what = 0;  // ToldWhat
    std::uint8_t matches = 0;
    template <class V> constexpr void fields(V&& v) {
        v(0, name);
        v(4, what);
        v(5, matches);
    }
};

inline constexpr std::size_t kReportGoals = 18; // 9 a side at most
inline constexpr std::size_t kReportTold = 11;  // one for each of his players on the pitch

// A match of the manager's club as its match screen showed it.
struct TManagerMatch {
    static constexpr std::size_t kSize = 304;
    std::uint32_t result = 0;    // its record in results.sav, from 0
    PStr<23> stadium;            // "Stadion …" as shown, cp1250
    std::uint32_t homeCoach = 0; // names.sav: the text after "Trenér: "
    std::uint32_t awayCoach = 0;
    TLineupRef homeLineup, awayLineup;
    std::array<TGoalRef, kReportGoals> goals{}; // in the order the match drew them
    std::array<TToldRef, kReportTold> told{};   // in the order told
    template <class V> constexpr void fields(V&& v) {
        v(0, result);
        v(4, stadium);
        v(28, homeCoach);
        v(32, awayCoach);
        v(36, homeLineup);
        v(83, awayLineup);
        v(130, goals);
        v(238, told);
    }
};

// A row of a final table.
struct TTableRow {
    static constexpr std::size_t kSize = 8;
    std::uint16_t club = 0;
    std::uint8_t wins = 0, draws = 0, losses = 0, goalsFor = 0, goalsAgainst = 0, points = 0;
    template <class V> constexpr void fields(V&& v) {
        v(0, club);
        v(2, wins);
        v(3, draws);
        v(4, losses);
        v(5, goalsFor);
        v(6, goalsAgainst);
        v(7, points);
    }
};

// A row of the scorers' or the goalkeepers' list; club 0 for an empty row.
struct TStatRow {
    static constexpr std::size_t kSize = 12;
    std::uint32_t player = 0; // identity, 0 when unknown
    std::uint32_t name = 0;   // names.sav: "First Surname"
    std::uint16_t club = 0;
    std::uint8_t matches = 0; // league matches
    std::uint8_t goals = 0;   // league goals (a goalkeeper: conceded)
    template <class V> constexpr void fields(V&& v) {
        v(0, player);
        v(4, name);
        v(8, club);
        v(10, matches);
        v(11, goals);
    }
};

// The winner and finalist of a final with its score (the winner's goals
// first, a lot's goal counted); club 0 when the final was not played.
struct TFinalRef {
    static constexpr std::size_t kSize = 8;
    std::uint16_t winner = 0, finalist = 0;
    std::uint8_t winnerGoals = 0, finalistGoals = 0;
    std::uint8_t how = 0; // kTieNone or kTieLots
    Reserved<1> reserved7;
    template <class V> constexpr void fields(V&& v) {
        v(0, winner);
        v(2, finalist);
        v(4, winnerGoals);
        v(5, finalistGoals);
        v(6, how);
        v(7, reserved7);
    }
};

enum FinalIndex : std::size_t { kCupFinal = 0, kUefaFinal = 1, kChampionsFinal = 2 };

// One finished season.
struct TChronicleSeason {
    static constexpr std::size_t kSize = 1072;
    std::uint16_t year = 0;
    std::uint8_t managerLeague = 0; // 1 or 2
    std::uint8_t managerPlace = 0;  // 1..16
    std::uint16_t managerClub = 0;
    Reserved<2> reserved6;
    std::array<std::array<TTableRow, 16>, 2> tables{}; // leagues 1 and 2, places 1..16
    std::array<std::array<TStatRow, 16>, 2> scorers{};
    std::array<std::array<TStatRow, 16>, 2> keepers{};
    std::array<std::uint16_t, 2> upToFirst{};     // promoted from the 2nd league
    std::array<std::uint16_t, 2> downFromFirst{}; // relegated from the 1st
    std::array<std::uint16_t, 2> upToSecond{};    // promoted from the lower leagues
    std::array<std::uint16_t, 2> downFromSecond{};
    std::array<TFinalRef, 3> finals{}; // FinalIndex
    template <class V> constexpr void fields(V&& v) {
        v(0, year);
        v(2, managerLeague);
        v(3, managerPlace);
        v(4, managerClub);
        v(6, reserved6);
        v(8, tables);
        v(264, scorers);
        v(648, keepers);
        v(1032, upToFirst);
        v(1036, downFromFirst);
        v(1040, upToSecond);
        v(1044, downFromSecond);
        v(1048, finals);
    }
};

// A player's season as it ended: his numbers of the season, as the squad
// view shows them, at the club he ended it at.
struct TCareerLine {
    static constexpr std::size_t kSize = 20;
    std::uint32_t player = 0; // identity
    std::uint16_t year = 0;   // the season's year (seasons.sav)
    std::uint16_t club = 0;   // the club he ended the season at (clubs.sav, from 1)
    std::uint8_t league = 0;  // that club's league then, 1 or 2
    std::uint8_t age = 0;     // his age at the season's end
    std::uint8_t leagueMatches = 0, leagueGoals = 0; // a goalkeeper's goals: let in
    std::uint8_t cupMatches = 0, cupGoals = 0;
    std::uint8_t euroMatches = 0, euroGoals = 0;
    std::uint8_t domesticYellows = 0, domesticReds = 0; // league and cup
    std::uint8_t euroYellows = 0, euroReds = 0;
    template <class V> constexpr void fields(V&& v) {
        v(0, player);
        v(4, year);
        v(6, club);
        v(8, league);
        v(9, age);
        v(10, leagueMatches);
        v(11, leagueGoals);
        v(12, cupMatches);
        v(13, cupGoals);
        v(14, euroMatches);
        v(15, euroGoals);
        v(16, domesticYellows);
        v(17, domesticReds);
        v(18, euroYellows);
        v(19, euroReds);
    }
};

// A player's identity with his name as the chronicle first met him; each
// identity once. The name is kept here, not in names.sav: nearly every
// player's name is met once, and the season end writes them in one pass.
struct TPlayerName {
    static constexpr std::size_t kSize = 41;
    std::uint32_t player = 0;
    PStr<15> firstName; // cp1250, as TPlayer::firstName
    PStr<15> surname;   // as TPlayer::surname
    PStr<3> nationality;
    std::uint8_t keeper = 0; // 1 for a goalkeeper (his goals are those let in)
    template <class V> constexpr void fields(V&& v) {
        v(0, player);
        v(4, firstName);
        v(20, surname);
        v(36, nationality);
        v(40, keeper);
    }
};

static_assert(layoutIsExact<TChronicleClub>());
static_assert(layoutIsExact<TChronicleName>());
static_assert(layoutIsExact<TResult>());
static_assert(layoutIsExact<TLineupRef>());
static_assert(layoutIsExact<TGoalRef>());
static_assert(layoutIsExact<TToldRef>());
static_assert(layoutIsExact<TManagerMatch>());
static_assert(layoutIsExact<TTableRow>());
static_assert(layoutIsExact<TStatRow>());
static_assert(layoutIsExact<TFinalRef>());
static_assert(layoutIsExact<TChronicleSeason>());
static_assert(layoutIsExact<TCareerLine>());
static_assert(layoutIsExact<TPlayerName>());

// The record checks of each file on its own (ranges of every value the
// chronicle computes with); the references between the files are checked by
// checkChronicle().
void checkRecord(const fs::path& file, std::size_t index, const TChronicleClub& c);
void checkRecord(const fs::path& file, std::size_t index, const TChronicleName& n);
void checkRecord(const fs::path& file, std::size_t index, const TResult& r);
void checkRecord(const fs::path& file, std::size_t index, const TManagerMatch& m);
void checkRecord(const fs::path& file, std::size_t index, const TChronicleSeason& s);
void checkRecord(const fs::path& file, std::size_t index, const TCareerLine& c);
void checkRecord(const fs::path& file, std::size_t index, const TPlayerName& p);

// The chronicle's files with their record sizes, in the order of ChronicleFiles.
struct ChronicleFileInfo {
    const char* name;
    std::size_t recordSize;
};
inline constexpr std::array<ChronicleFileInfo, 7> kChronicleFiles{{
    {kChronicleClubsFile, TChronicleClub::kSize},
    {kChronicleNamesFile, TChronicleName::kSize},
    {kResultsFile, TResult::kSize},
    {kReportsFile, TManagerMatch::kSize},
    {kSeasonsFile, TChronicleSeason::kSize},
    {kCareersFile, TCareerLine::kSize},
    {kPlayerNamesFile, TPlayerName::kSize},
}};

// The whole chronicle as read from its files; a missing file is empty.
struct ChronicleFiles {
    std::vector<TChronicleClub> clubs;
    std::vector<TChronicleName> names;
    std::vector<TResult> results;
    std::vector<TManagerMatch> reports;
    std::vector<TChronicleSeason> seasons;
    std::vector<TCareerLine> careers;
    std::vector<TPlayerName> players;
};

// The records of one chronicle file, none when it is missing.
template <class R> std::vector<R> readChronicleFile(Store& files, std::string_view name) {
    if (!files.exists(name))
        return {};
    return readAllRecords<R>(files, name);
}

// Every file read and checked, the references between them included.
ChronicleFiles readChronicle(Store& files);
// The same checks on files read already.
void checkChronicle(const Store& files, const ChronicleFiles& c);
// The same checks on the files as they lie, without reading them into
// records: what a slot's load runs.
void checkChronicleFiles(Store& files);

// The number of records of a chronicle file, 0 when it is missing.
template <class R> std::size_t chronicleCount(Store& files, std::string_view name) {
    return files.exists(name) ? recordCount<R>(files, name) : 0;
}

// Appends a record to a chronicle file, creating it when missing.
template <class R> void appendChronicle(Store& files, std::string_view name, const R& r) {
    if (files.exists(name)) {
        (void)recordCount<R>(files, name); // never append to a torn record
        appendRecord(files, name, r);
    } else {
        writeAllRecords<R>(files, name, std::span<const R>(&r, 1));
    }
}

// Appends records to a chronicle file in one write, creating it when missing.
template <class R>
void appendChronicleRecords(Store& files, std::string_view name, const std::vector<R>& records) {
    if (records.empty())
        return;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * R::kSize);
    for (const R& r : records) {
        const auto one = encodeRecord(r);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    if (files.exists(name)) {
        (void)recordCount<R>(files, name);
        files.append(name, bytes);
    } else {
        files.replace(name, bytes);
    }
}

} // namespace dravelin
