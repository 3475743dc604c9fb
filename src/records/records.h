// Folder records/, the ground floor (docs/layers.txt): the record layouts, the
// record-level file access and the unit of work on a slot's files.
//
// The record layouts of the game files. All numbers are little-endian; every
// field is listed once with its byte offset (see fields.h).
#pragma once

#include "records/fields.h"

#include <array>
#include <cstdint>

namespace dravelin {

// One player slot of a league's player file (`<N>liga.plr`); every club owns a
// block of 40 consecutive slots, of which the first `playerCount` are its squad.
struct TPlayer {
    static constexpr std::size_t kSize = 80;

    PStr<15> firstName;               // first name; empty for placeholders of the lower leagues
    PStr<15> surname;                 // surname; a leading digit marks a placeholder slot
    PStr<15> position;                // "brankář", "obránce", "záložník" or "útočník"
    PStr<3> nationality;              // three-letter country code such as "CZE"
    std::uint8_t age = 0;             // age in years
    std::uint8_t fitness = 0;         // physical rating
    std::uint8_t technique = 0;       // technical rating
    std::uint8_t talent = 0;          // 1..120, drawn at creation; no effect on play
    std::uint8_t form = 0;            // match form; moved by results, part of the salary
    std::uint8_t status = 0;          // records/statuscodes.h
    std::uint8_t leagueGoals = 0;     // league goals (goalkeeper: conceded)
    std::uint8_t leagueMatches = 0;   // league appearances
    std::uint8_t domesticYellows = 0; // yellow cards in league and cup
    std::uint8_t domesticReds = 0;    // red cards in league and cup
    std::uint8_t cupGoals = 0;        // domestic cup goals (goalkeeper: conceded)
    std::uint8_t cupMatches = 0;      // domestic cup appearances
    std::uint8_t euroGoals = 0;       // European goals (goalkeeper: conceded)
    std::uint8_t euroMatches = 0;     // European appearances
    std::uint8_t euroYellows = 0;     // European yellow cards
    std::uint8_t euroReds = 0;        // European red cards
    std::uint16_t saleListNo = 0;     // 0 = not for sale, else his number on the sale list
    Reserved<2> reserved70;
    std::int32_t salary = 0;       // salary in Kč: plat × countryGroup
    std::uint8_t countryGroup = 0; // wage group of the club he was created for
    std::uint8_t selected = 0;     // 1 = in his club's current line-up
    Reserved<2> reserved78;

    template <class V> constexpr void fields(V&& v) {
        v(0, firstName);
        v(16, surname);
        v(32, position);
        v(48, nationality);
        v(52, age);
        v(53, fitness);
        v(54, technique);
        v(55, talent);
        v(56, form);
        v(57, status);
        v(58, leagueGoals);
        v(59, leagueMatches);
        v(60, domesticYellows);
        v(61, domesticReds);
        v(62, cupGoals);
        v(63, cupMatches);
        v(64, euroGoals);
        v(65, euroMatches);
        v(66, euroYellows);
        v(67, euroReds);
        v(68, saleListNo);
        v(70, reserved70);
        v(72, salary);
        v(76, countryGroup);
        v(77, selected);
        v(78, reserved78);
    }
};

// One club of a league's club file (`<N>liga.sav`).
struct TClub {
    static constexpr std::size_t kSize = 552;
    static constexpr int kAttendanceDays = 76;
    // The limits that the finance screen and the stadium builder keep and a
    // loaded club must keep too: the rules compute with these fields.
    static constexpr int kMostTicketPrice = 700;      // league and cup ticket, Kč
    static constexpr int kMostEuroTicketPrice = 1000; // European ticket, Kč
    static constexpr int kMostPlaces = 150'000;       // the largest stadium that can be built
    static constexpr int kMostRoofPercent = 100;

    PStr<30> name;        // full name; equal names mean the same club
    PStr<30> managerName; // the club's manager, "Trenér: " on the match screen
    PStr<15> shortName;   // name on the results boards
    PStr<5> formation;    // such as "4-4-2": defenders, midfielders, forwards
    Reserved<10> reserved84;
    PStr<15> opponentCaption; // follows "Doma " / "Venku " in the next-match caption
    Reserved<16> reserved110;
    PStr<15> stadiumPicture;      // stem of data/clubs/<stem>.jpg
    std::uint8_t playerCount = 0; // squad size, 0..40
    Reserved<1> reserved143;
    PStr<15> stadiumName; // shown after "Stadion "
    Reserved<32> reserved160;
    std::int32_t capacity = 0;    // spectator places
    std::int32_t maxCapacity = 0; // the largest capacity the stadium can reach
    std::int32_t seats = 0;       // seated places, never above capacity
    std::int32_t ticketPrice = 0; // league and cup ticket, Kč
    std::uint8_t floodlights = 0; // 1 = artificial lighting built
    Reserved<3> reserved209;
    std::int32_t euroTicketPrice = 0; // European ticket, Kč
    std::uint8_t roofPercent = 0;     // roofed share of the stands, 0..100
    Reserved<3> reserved217;
    std::array<std::int32_t, kAttendanceDays> attendance{}; // home crowd of days 1..76
    PStr<3> country;                                        // three-letter country code
    std::int64_t money = 0;                                 // account in Kč, may be negative
    std::uint8_t wins = 0;                                  // league wins this season
    std::uint8_t draws = 0;
    std::uint8_t losses = 0;
    std::uint8_t points = 0;
    std::uint8_t goalsFor = 0;
    std::uint8_t goalsAgainst = 0;
    Reserved<2> reserved542;
    std::int32_t crest = 0;     // data/clubs/<crest>.gif
    std::uint8_t euroStage = 0; // where the club stands in Europe (0, 1..9, 10..18)
    std::uint8_t cupStage = 0;  // where the club stands in the domestic cup
    Reserved<2> reserved550;

    // Attendance of the home match on calendar day d (1..76); day 0 has no entry.
    std::int32_t attendanceOn(int day) const {
        return day >= 1 && day <= kAttendanceDays ? attendance[static_cast<std::size_t>(day - 1)]
                                                  : 0;
    }
    void setAttendanceOn(int day, std::int32_t value) {
        if (day >= 1 && day <= kAttendanceDays)
            attendance[static_cast<std::size_t>(day - 1)] = value;
    }

    template <class V> constexpr void fields(V&& v) {
        v(0, name);
        v(31, managerName);
        v(62, shortName);
        v(78, formation);
        v(84, reserved84);
        v(94, opponentCaption);
        v(110, reserved110);
        v(126, stadiumPicture);
        v(142, playerCount);
        v(143, reserved143);
        v(144, stadiumName);
        v(160, reserved160);
        v(192, capacity);
        v(196, maxCapacity);
        v(200, seats);
        v(204, ticketPrice);
        v(208, floodlights);
        v(209, reserved209);
        v(212, euroTicketPrice);
        v(216, roofPercent);
        v(217, reserved217);
        v(220, attendance);
        v(524, country);
        v(528, money);
        v(536, wins);
        v(537, draws);
        v(538, losses);
        v(539, points);
        v(540, goalsFor);
        v(541, goalsAgainst);
        v(542, reserved542);
        v(544, crest);
        v(548, euroStage);
        v(549, cupStage);
        v(550, reserved550);
    }
};

// One match: two club codes and the two goal counts. In the game state the
// codes are club codes; a fixture list slot has the same layout with plain
// club numbers 1..16 (see TFixtureMatch).
struct TCupTie {
    static constexpr std::size_t kSize = 12;

    std::int32_t home = 0;
    std::int32_t away = 0;
    std::uint8_t homeGoals = 0;
    std::uint8_t awayGoals = 0;
    Reserved<2> reserved10; // spare; carried unchanged

    template <class V> constexpr void fields(V&& v) {
        v(0, home);
        v(4, away);
        v(8, homeGoals);
        v(9, awayGoals);
        v(10, reserved10);
    }
};

using TFixtureMatch = TCupTie;

// Two legs between the same clubs; the second leg has the sides reversed.
struct TTwoLegTie {
    static constexpr std::size_t kSize = 24;

    TCupTie first;  // first leg: home and away codes, goals
    TCupTie second; // second leg: the first leg's away club at home

    template <class V> constexpr void fields(V&& v) {
        v(0, first);
        v(12, second);
    }
};

// One league round of a fixture list: eight matches.
struct TFixture {
    static constexpr std::size_t kSize = 96;
    static constexpr int kMatches = 8;

    std::array<TFixtureMatch, kMatches> matches{};

    template <class V> constexpr void fields(V&& v) { v(0, matches); }
};

// A Champions League group: matchdays 1..6, two matches each.
using TGroupSchedule = std::array<std::array<TCupTie, 2>, 6>;

// The single record of `main.sav`: everything of a running game that is not
// kept in the league files.
struct TGameState {
    static constexpr std::size_t kSize = 3416;
    // European points of a season: the manager plays at most one match a
    // day, worth at most 3 points, on the 77 days of a season.
    static constexpr int kMostEuroPoints = 3 * 77;

    PStr<15> slotName;            // the slot digit, "0".."9"; names the save folder
    PStr<30> managerName;         // the manager, shown after "Manažer:"
    std::uint8_t league = 0;      // the manager's league, 1 or 2
    std::uint8_t clubIndex = 0;   // the manager's club record (from 1) in that league
    std::uint8_t leagueRound = 0; // the next league round, 1..30 (31 after the last)
    Reserved<2> reserved50;
    std::int32_t day = 0;                     // calendar day 0..76 (-1 only inside the season end)
    std::array<TCupTie, 48> cupTies{};        // the domestic cup round
    std::array<TTwoLegTie, 48> uefaTies{};    // the UEFA Cup round
    std::array<TGroupSchedule, 8> clGroups{}; // Champions League group schedules
    std::array<TTwoLegTie, 16> clTies{};      // the Champions League knock-out round
    std::uint8_t saleListCount = 0;           // players on the manager's sale list
    Reserved<3> reserved3321;
    std::int32_t euroPoints = 0; // European points of this season
    std::uint16_t scoutClub = 0; // 0 or the European code of the scouted player's club
    Reserved<2> reserved3330;
    TPlayer scoutPlayer;    // the scouted player as he was when the task was given
    std::uint16_t year = 0; // 2000, written by a new game
    Reserved<2> reserved3414;

    template <class V> constexpr void fields(V&& v) {
        v(0, slotName);
        v(16, managerName);
        v(47, league);
        v(48, clubIndex);
        v(49, leagueRound);
        v(50, reserved50);
        v(52, day);
        v(56, cupTies);
        v(632, uefaTies);
        v(1784, clGroups);
        v(2936, clTies);
        v(3320, saleListCount);
        v(3321, reserved3321);
        v(3324, euroPoints);
        v(3328, scoutClub);
        v(3330, reserved3330);
        v(3332, scoutPlayer);
        v(3412, year);
        v(3414, reserved3414);
    }
};

// One season of the manager's history (`main.hst`).
struct THistoryEntry {
    static constexpr std::size_t kSize = 76;

    std::uint16_t year = 0;          // the year the season began
    std::uint8_t league = 0;         // the manager's league that season
    std::uint8_t place = 0;          // final place, 0 while the season runs
    std::uint8_t topScorerGoals = 0; // goals of the club's best scorer
    PStr<12> cupResult;              // "hraje se" or the round of elimination
    PStr<12> uefaResult;             // "neúčast", "hraje se" or the round of elimination
    PStr<12> clResult;
    PStr<30> topScorer; // "firstName surname" of the best scorer
    Reserved<1> reserved75;

    template <class V> constexpr void fields(V&& v) {
        v(0, year);
        v(2, league);
        v(3, place);
        v(4, topScorerGoals);
        v(5, cupResult);
        v(18, uefaResult);
        v(31, clResult);
        v(44, topScorer);
        v(75, reserved75);
    }
};

// One entry of `saves/saves.dat`.
struct TSaveSlot {
    static constexpr std::size_t kSize = 17;

    PStr<15> gameName;     // the name typed at "Název hry:"
    std::uint8_t slot = 0; // slot 0..9

    template <class V> constexpr void fields(V&& v) {
        v(0, gameName);
        v(16, slot);
    }
};

// The side files of a save folder (records/sidefiles.h).

// One day of money.sav: the account as the day came up.
struct TDayBalance {
    static constexpr std::size_t kSize = 16;
    static constexpr std::uint8_t kMatchFlag = 1;
    static constexpr int kLastDay = 76;

    std::int64_t money = 0; // the manager's account in Kč when the day came up
    std::uint8_t day = 0;   // calendar day 0..76; the days of a file rise
    std::uint8_t flags = 0; // bit 0: the manager's club played a match on this day
    Reserved<6> reserved10; // zero

    bool matchDay() const { return (flags & kMatchFlag) != 0; }

    template <class V> constexpr void fields(V&& v) {
        v(0, money);
        v(8, day);
        v(9, flags);
        v(10, reserved10);
    }
};

// A transfer of the manager's club: the player and the amount.
struct TDeal {
    static constexpr std::size_t kSize = 40;

    PStr<30> player;         // first name, space and surname; empty: no deal
    Reserved<1> reserved31;  // zero
    std::int64_t amount = 0; // Kč, never negative

    bool empty() const { return player.empty() && amount == 0; }

    template <class V> constexpr void fields(V&& v) {
        v(0, player);
        v(31, reserved31);
        v(32, amount);
    }
};

// The one record of deals.sav: the running season's biggest deals so far.
struct TSeasonDeals {
    static constexpr std::size_t kSize = 80;

    TDeal purchase; // the biggest amount the manager paid for a player
    TDeal sale;     // the biggest amount he received for one

    template <class V> constexpr void fields(V&& v) {
        v(0, purchase);
        v(40, sale);
    }
};

// One finished season of career.sav.
struct TCareerSeason {
    static constexpr std::size_t kSize = 128;

    std::uint16_t year = 0;        // the year the season began (main.hst's year)
    std::uint8_t league = 0;       // the manager's league in that season, 1 or 2
    std::uint8_t place = 0;        // final place in that league, 1..16
    std::uint8_t points = 0;       // league points
    std::uint8_t goalsFor = 0;     // league goals scored
    std::uint8_t goalsAgainst = 0; // league goals conceded
    Reserved<1> reserved7;         // zero
    PStr<12> cupResult;            // as in main.hst
    PStr<12> uefaResult;           // as in main.hst
    PStr<12> clResult;             // as in main.hst
    Reserved<1> reserved47;        // zero
    TDeal purchase;                // the season's biggest purchase
    TDeal sale;                    // the season's biggest sale

    template <class V> constexpr void fields(V&& v) {
        v(0, year);
        v(2, league);
        v(3, place);
        v(4, points);
        v(5, goalsFor);
        v(6, goalsAgainst);
        v(7, reserved7);
        v(8, cupResult);
        v(21, uefaResult);
        v(34, clResult);
        v(47, reserved47);
        v(48, purchase);
        v(88, sale);
    }
};

// One player of the shortlist "Sledovaní hráči" (shortlist.sav): his
// identity for life, and how he was when the manager put him on the list, to
// name him once he has retired.
struct TShortlistEntry {
    static constexpr std::size_t kSize = 64;

    std::uint32_t player = 0; // his identity (records/playerids.h); never 0
    PStr<15> firstName;       // as when he was put on the list
    PStr<15> surname;         //
    PStr<15> position;        //
    PStr<3> nationality;      //
    std::uint8_t age = 0;     // his age then
    Reserved<7> reserved57;   // zero

    template <class V> constexpr void fields(V&& v) {
        v(0, player);
        v(4, firstName);
        v(20, surname);
        v(36, position);
        v(52, nationality);
        v(56, age);
        v(57, reserved57);
    }
};

// One report of the scout's notebook (notebook.sav): when it came, the club
// the player was at, and the player as the scout saw him.
struct TScoutNote {
    static constexpr std::size_t kSize = 128;

    std::uint32_t player = 0; // his identity (records/playerids.h); 0: not known
    std::uint16_t year = 0;   // the season's year (main.hst's year) when it came
    std::uint8_t day = 0;     // the calendar day, 0..76, that came up with it
    std::uint8_t league = 0;  // the league of his club then, 1..6
    PStr<30> club;            // the name of his club then
    Reserved<9> reserved39;   // zero
    TPlayer seen;             // the player as the task's copy held him

    template <class V> constexpr void fields(V&& v) {
        v(0, player);
        v(4, year);
        v(6, day);
        v(7, league);
        v(8, club);
        v(39, reserved39);
        v(48, seen);
    }
};

// The one record of ended.sav: the manager's career in this game is over.
struct TCareerEnd {
    static constexpr std::size_t kSize = 8;
    static constexpr std::uint8_t kDismissed = 1;

    std::uint16_t year = 0; // the year the last season began
    std::uint8_t how = 0;   // kDismissed
    Reserved<5> reserved3;  // zero

    template <class V> constexpr void fields(V&& v) {
        v(0, year);
        v(2, how);
        v(3, reserved3);
    }
};

// One finished career of the hall of fame (halloffame.dat, outside the slots).
struct TFameEntry {
    static constexpr std::size_t kSize = 200;
    static constexpr std::uint8_t kDismissed = 1; // ended by the dismissal
    static constexpr std::uint8_t kReplaced = 2;  // a new game took its slot

    std::uint64_t key = 0;         // the career's mark: the same career, the same key
    std::uint32_t check = 0;       // checksum of the record with this field zero
    std::uint16_t firstYear = 0;   // the first season's year
    std::uint16_t lastYear = 0;    // the last finished season's year
    std::uint8_t seasons = 0;      // finished seasons, 1..255
    std::uint8_t leagueTitles = 0; // 1st places of the 1st league
    std::uint8_t cupTitles = 0;    // pohár ČMFS won
    std::uint8_t uefaTitles = 0;   // pohár UEFA won
    std::uint8_t clTitles = 0;     // Liga mistrů won
    std::uint8_t bestPlace = 0;    // over both leagues: 1..16 the 1st, 17..32 the 2nd
    std::uint8_t how = 0;          // kDismissed or kReplaced
    Reserved<1> reserved23;        // zero
    PStr<30> manager;              // the manager's name
    PStr<15> game;                 // the game's name in the slot list
    Reserved<1> reserved71;        // zero
    PStr<120> clubs;               // the manager's clubs, ", " between them
    Reserved<7> reserved193;       // zero

    int titles() const { return leagueTitles + cupTitles + uefaTitles + clTitles; }

    template <class V> constexpr void fields(V&& v) {
        v(0, key);
        v(8, check);
        v(12, firstYear);
        v(14, lastYear);
        v(16, seasons);
        v(17, leagueTitles);
        v(18, cupTitles);
        v(19, uefaTitles);
        v(20, clTitles);
        v(21, bestPlace);
        v(22, how);
        v(23, reserved23);
        v(24, manager);
        v(55, game);
        v(71, reserved71);
        v(72, clubs);
        v(193, reserved193);
    }
};

static_assert(layoutIsExact<TCareerEnd>());
static_assert(layoutIsExact<TFameEntry>());
// One season of the manager's account book (ledger.sav): the account as the
// book opened and every movement since, summed by its kind (core/ledger.h).
struct TSeasonBook {
    static constexpr std::size_t kSize = 208;
    // Places for kinds; the kinds not yet named keep 0.
    static constexpr int kKindPlaces = 24;

    std::int64_t opening = 0; // the manager's account in Kč as the book opened
    std::uint16_t year = 0;   // the season's year (main.sav's year)
    std::uint8_t fromDay = 0; // the day the book opened: 0, or later in a game saved before
                              // books were kept
    Reserved<5> reserved11;   // zero
    std::array<std::int64_t, kKindPlaces> amounts{}; // Kč by kind, income above 0, costs below

    template <class V> constexpr void fields(V&& v) {
        v(0, opening);
        v(8, year);
        v(10, fromDay);
        v(11, reserved11);
        v(16, amounts);
    }
};

static_assert(layoutIsExact<TDayBalance>());
static_assert(layoutIsExact<TSeasonBook>());
static_assert(layoutIsExact<TShortlistEntry>());
static_assert(layoutIsExact<TScoutNote>());
static_assert(layoutIsExact<TDeal>());
static_assert(layoutIsExact<TSeasonDeals>());
static_assert(layoutIsExact<TCareerSeason>());

static_assert(layoutIsExact<TPlayer>());
static_assert(layoutIsExact<TClub>());
static_assert(layoutIsExact<TCupTie>());
static_assert(layoutIsExact<TTwoLegTie>());
static_assert(layoutIsExact<TFixture>());
static_assert(layoutIsExact<TGameState>());
static_assert(layoutIsExact<THistoryEntry>());
static_assert(layoutIsExact<TSaveSlot>());

} // namespace dravelin
