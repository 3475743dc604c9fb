// The chronicle ("Kronika"): every match of every day, the manager's matches
// as their screen showed them, each finished season's tables, scorers and
// winners, the players' careers and the records. It is written beside the
// rules, in the unit of work of the day that brought it (records/chronicle.h
// for its files), and never changes what the rules draw or write.
#pragma once

#include "core/game.h"
#include "records/chronicle.h"
#include "records/leagues.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace dravelin {

// The chronicle's references, found or added: a club (by its record), a text.
class ChronicleIndex {
public:
    explicit ChronicleIndex(Store& files);
    std::uint16_t club(const TClub& c);
    // The club of a club code as a match of that competition kind names it.
    std::uint16_t clubOfCode(std::int32_t code, int kind);
    std::uint32_t name(const std::string& cp1250);
    // True while the index knows exactly the references of the files: the
    // same store, and no club or name added or dropped since it read them.
    // Only the chronicle adds to its files, and a unit of work dropped takes
    // back whatever it added.
    bool current(Store& files);

private:
    // Text keys found by a string_view without a string made for each.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    template <class V>
    using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;
    void readNames();
    Store& files_;
    TextMap<std::uint16_t> clubs_;
    TextMap<std::uint32_t> names_;
    std::size_t clubCount_ = 0, nameCount_ = 0;
    bool namesRead_ = false;
};

// The chronicle's keeper of the matches: put on a game (Game::observer), it
// writes every match and tie decision into the chronicle's files.
class Chronicle : public MatchObserver {
public:
    // What it knows of a game's chronicle is read again for the next match:
    // another game, or the same one read anew.
    void forget();
    void dayStarted(Game& game) override;
    void matchPlayed(Game& game, const PlayedMatch& match) override;
    void tieDecided(Game& game, std::int32_t home, std::int32_t away,
                    std::uint8_t decision) override;

private:
    struct Today {
        std::int32_t home = 0, away = 0;
        std::size_t record = 0; // in results.sav
    };
    ChronicleIndex& prepared(Game& game);
    std::vector<Today> today_;
    // Kept from day to day while it stays current: reading the clubs and
    // names every day cost more than the day's matches' records.
    std::optional<ChronicleIndex> index_;
    bool dayPrepared_ = false;
    int year_ = 0;
    std::size_t results_ = 0; // records in results.sav
};

// What the season end archives, taken from the leagues as the season ended,
// before clubs move and the counters are cleared.
struct SeasonArchive {
    TChronicleSeason season;
    std::vector<TCareerLine> careers;
    std::vector<TPlayerName> newPlayers;
};

// Takes the season's archive from the leagues as the season end has them
// (after its roster update, before the exchange of clubs): the final tables
// and lists as the season end showed them.
SeasonArchive takeSeasonArchive(Game& game, const Leagues& leagues);
// After the exchange of clubs: the clubs promoted from the lower leagues, now
// in the 2nd league's records of the two relegated from it.
void notePromotedToSecond(Game& game, SeasonArchive& archive, const Leagues& after,
                          const std::vector<int>& order2);
// Writes the archive into the season end's unit of work.
void writeSeasonArchive(Game& game, const SeasonArchive& archive);

// ---- Reading the chronicle: the views of the screens and the simulator ----

// The texts of one chronicle, read once.
class ChronicleView {
public:
    // The chronicle of the files; the manager's club by its name (cp1250)
    // when he has no finished season yet.
    explicit ChronicleView(Store& files, const std::string& managerClub = {});
    const ChronicleFiles& files() const { return c_; }
    // The manager's club in the chronicle, 0 before it has met it.
    std::uint16_t managerClub() const { return manager_; }
    std::string clubName(std::uint16_t club) const; // UTF-8
    std::string clubShort(std::uint16_t club) const;
    std::string name(std::uint32_t ref) const; // UTF-8
    // The club by name (UTF-8, exact or case-insensitive prefix), 0 for none.
    std::uint16_t findClub(const std::string& utf8) const;
    // A player's name by identity, empty when never archived.
    std::string playerName(std::uint32_t id) const;

private:
    ChronicleFiles c_;
    std::unordered_map<std::uint32_t, std::uint32_t> playerNames_;
    std::uint16_t manager_ = 0;
};

// A result as a line: "Sparta - Slavia 2:1", with how a level tie went on.
std::string resultText(const ChronicleView& v, const TResult& r);
// How a decided tie went on, e.g. " (postupuje Sparta na penalty losem)"; empty for none.
std::string decisionText(const ChronicleView& v, const TResult& r);
// The competition's name of a kind.
std::string competitionName(int kind);
// The round's caption: "12. kolo" for league days, the calendar's caption else.
std::string roundCaption(const TResult& r);

// A row of the seasons' list.
struct SeasonRow {
    int year = 0;
    std::string seasonText; // "2000/2001"
    std::string champion1, champion2, cup, uefa, champions, manager;
};
std::vector<SeasonRow> seasonRows(const ChronicleView& v);

// The results of a season (the running one's when `year` is none), filtered.
struct ResultFilter {
    std::optional<int> year, league, round, kind;
};
std::vector<const TResult*> filterResults(const ChronicleView& v, int runningYear,
                                          const ResultFilter& f);

// The manager's matches with their report.
struct ClubMatch {
    const TResult* result = nullptr;
    const TManagerMatch* report = nullptr;
    std::size_t resultIndex = 0;
};
// Every match of the manager's club in the chronicle, oldest first; of one
// season, of one competition, against one club when given.
std::vector<ClubMatch> managerMatches(const ChronicleView& v, std::optional<int> year,
                                      std::optional<int> kind, std::uint16_t against);
// Won, drawn, lost, scored, conceded of those matches from the manager's side.
struct HeadToHead {
    int matches = 0, won = 0, drawn = 0, lost = 0, scored = 0, conceded = 0;
};
HeadToHead headToHead(const ChronicleView& v, const std::vector<ClubMatch>& matches);
// The manager's club in a result: its side (1 home, 2 away), 0 when not his.
int managerSide(const ChronicleView& v, const TResult& r);

// The match screen's report of a kept match: its lines as the screen shows
// them, the half-time score from the goals' minutes and the messages told.
struct ReportText {
    std::string title, stadium, crowd, homeName, awayName, homeCoach, awayCoach;
    std::string homeLineup, awayLineup, score, halfTime;
    std::vector<std::string> homeScorers, awayScorers, told;
};
ReportText reportText(const ChronicleView& v, const ClubMatch& m);

// One line of a player's career.
struct PlayerSeasonRow {
    int year = 0;
    std::string season, club; // "2000/2001", UTF-8
    int league = 0, age = 0;
    int leagueMatches = 0, leagueGoals = 0, cupMatches = 0, cupGoals = 0, euroMatches = 0,
        euroGoals = 0, domesticYellows = 0, domesticReds = 0, euroYellows = 0, euroReds = 0;
};
// A line as a row, at the club of that name (UTF-8).
PlayerSeasonRow careerRow(const TCareerLine& c, std::string club);
// Every line of the player's career, oldest first.
std::vector<PlayerSeasonRow> playerSeasons(const ChronicleView& v, std::uint32_t player);
// "First Surname" of a player's name record, UTF-8.
std::string playerNameText(const TPlayerName& p);

// The season of that year, none when it is not archived.
const TChronicleSeason* findSeason(const ChronicleView& v, int year);
// The season's year now running.
int runningYear(Game& game);

// The records.
struct RecordsView {
    std::string mostGoals;                                       // most league goals in a season
    std::vector<std::pair<std::string, int>> firstLeagueScorers; // all-time, best first (20)
    std::string biggestWin, recordAttendance, biggestPurchase, biggestSale, unbeatenRun;
};
RecordsView recordsView(const ChronicleView& v, Store& files);

} // namespace dravelin
