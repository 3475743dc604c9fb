/*
 * Turns the text sources into the binary files of a new world in three steps: readSources loads
 * and checks the text, generateLeagues draws clubs and squads from it, and writeWorldFiles stores
 * them with a fixture template. Reading stops at the first unusable line with a SourceError, so
 * the generator can rely on the lookups and ranges checked there. All random values come from one
 * seeded stream, which means that adding, removing or reordering a draw changes everything
 * generated after it.
 */
#include "world.h"
#include "validate.h"

#include "core/random.h"
#include "players/salary.h"
#include "records/cp1250.h"
#include "records/gamefiles.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace worldgen {

using namespace dravelin;

namespace {

// An empty cell in the middle is kept, but one at the very end is lost: "a<TAB><TAB>b" gives three
// cells, "a<TAB>" only one. A line whose last column is empty therefore fails the callers' column
// count.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t'))
        out.push_back(cell);
    return out;
}

// Remembers the path and the number of the line last read, so that fail can point to the place.
// Skipped lines are counted too, which keeps the numbers equal to those in an editor.
struct LineReader {
    fs::path path;
    std::ifstream in;
    int number = 0;
    explicit LineReader(const fs::path& p) : path(p), in(p) {
        if (!in)
            throw SourceError(p.string() + ": cannot open");
    }
    // Next line that is neither empty nor a comment.
    bool next(std::string& line) {
        while (std::getline(in, line)) {
            ++number;
            // Done before the test for emptiness, so that files with Windows line ends read alike
            // and a line holding only a carriage return counts as empty.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && line[0] != '#')
                return true;
        }
        return false;
    }
    // The noreturn mark matters to toInt, whose catch branch ends here without returning a value.
    [[noreturn]] void fail(const std::string& why) const {
        throw SourceError(path.string() + ":" + std::to_string(number) + ": " + why);
    }
};

// Accepts whole numbers from 0 to 2,000,000,000, a range that fits an int. Text with something
// left over, such as "12a", is thrown into the same handler as text that is no number or is too
// large, so all of them end in one message with file and line.
int toInt(const LineReader& r, const std::string& s, const char* field) {
    try {
        std::size_t used = 0;
        const long long v = std::stoll(s, &used);
        if (used != s.size() || v < 0 || v > 2'000'000'000)
            throw std::invalid_argument(s);
        return static_cast<int>(v);
    } catch (const std::exception&) {
        r.fail(std::string(field) + ": not a number: \"" + s + "\"");
    }
}

// Text that must fit a string[N] field of the records, in code page 1250.
void checkText(const LineReader& r, const std::string& utf8, std::size_t capacity,
               const char* field) {
    if (!fitsCp1250(utf8))
        r.fail(std::string(field) + " \"" + utf8 + "\" has a character outside code page 1250");
    // Measured after conversion because the record stores one byte per character: "ž" takes two
    // bytes in UTF-8 but one in the field.
    if (utf8ToCp1250(utf8).size() > capacity)
        r.fail(std::string(field) + " \"" + utf8 + "\" is longer than " + std::to_string(capacity) +
               " characters");
}

// The same seven are listed in validateData; a formation added only here would be reported there
// once the world is written.
bool validFormation(const std::string& f) {
    static const std::set<std::string> ok{"5-4-1", "5-3-2", "4-5-1", "4-4-2",
                                          "4-3-3", "3-5-2", "3-4-3"};
    return ok.contains(f);
}

// Checks what can be judged from one line alone. Uniqueness and references to countries and name
// pools are left to readSources, which sees all the lines.
ClubSource parseClub(const LineReader& r, const std::string& line) {
    const auto c = splitTabs(line);
    // Must come first, since the cells are then taken by index without a further check.
    if (c.size() != 18)
        r.fail("expected 18 columns, found " + std::to_string(c.size()));
    ClubSource s;
    s.file = r.path.string();
    s.line = r.number;
    s.name = c[0];
    checkText(r, s.name, 30, "name");
    s.shortName = c[1];
    checkText(r, s.shortName, 15, "shortName");
    s.opponentCaption = c[2];
    checkText(r, s.opponentCaption, 15, "opponentCaption");
    s.stadiumName = c[3];
    checkText(r, s.stadiumName, 15, "stadiumName");
    s.stadiumPicture = c[4];
    checkText(r, s.stadiumPicture, 15, "stadiumPicture");
    // The stem becomes part of a file name. The empty case needs its own test, as a search for a
    // forbidden character finds none in an empty string.
    if (s.stadiumPicture.empty() ||
        s.stadiumPicture.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") !=
            std::string::npos)
        r.fail("stadiumPicture must be a plain lower-case stem");
    s.capacity = toInt(r, c[5], "capacity");
    s.maxCapacity = toInt(r, c[6], "maxCapacity");
    s.seats = toInt(r, c[7], "seats");
    if (s.capacity > s.maxCapacity)
        r.fail("capacity above maxCapacity");
    if (s.seats > s.capacity)
        r.fail("seats above capacity");
    s.ticketPrice = toInt(r, c[8], "ticketPrice");
    s.euroTicketPrice = toInt(r, c[9], "euroTicketPrice");
    s.country = c[10];
    if (s.country.size() != 3)
        r.fail("country must be a three-letter code");
    s.money = toInt(r, c[11], "money");
    s.formation = c[12];
    if (!validFormation(s.formation))
        r.fail("formation \"" + s.formation + "\" is not one of the seven");
    // Level is the centre around which makePlayer spreads fitness and technique.
    s.level = toInt(r, c[13], "level");
    if (s.level < 5 || s.level > 200)
        r.fail("level must lie between 5 and 200");
    // Cells are read in base 16, so "ff8000" becomes 0xff8000. The exception for unreadable text
    // is turned into a message that names the line.
    try {
        s.colour1 = static_cast<unsigned>(std::stoul(c[14], nullptr, 16));
        s.colour2 = static_cast<unsigned>(std::stoul(c[15], nullptr, 16));
    } catch (const std::exception&) {
        r.fail("colours must be hexadecimal RGB");
    }
    s.crestPattern = c[16];
    s.crest = toInt(r, c[17], "crest");
    if (s.crest < 1)
        r.fail("crest must be 1 or more (0 is the empty crest)");
    return s;
}

} // namespace

// The order of the three parts is fixed: league lines are checked against the countries and the
// name pools, so both must be loaded before them.
WorldSources readSources(const fs::path& dir) {
    WorldSources src;
    {
        LineReader r(dir / "countries.tsv");
        std::string line;
        while (r.next(line)) {
            const auto c = splitTabs(line);
            if (c.size() != 2 || c[0].size() != 3)
                r.fail("expected: code<TAB>namepool");
            src.poolOfCountry[c[0]] = c[1];
        }
    }
    // The directory may be listed in any order; this has no effect, because the pools are stored
    // in a map by file stem.
    for (const auto& entry : fs::directory_iterator(dir / "names")) {
        if (entry.path().extension() != ".tsv")
            continue;
        LineReader r(entry.path());
        NamePool pool;
        std::string line;
        while (r.next(line)) {
            const auto c = splitTabs(line);
            if (c.size() != 2 || (c[0] != "first" && c[0] != "last"))
                r.fail("expected: first|last<TAB>name");
            checkText(r, c[1], 15, "name");
            if (c[1].empty())
                r.fail("empty name");
            if (c[0] == "last" && c[1][0] >= '0' && c[1][0] <= '9')
                r.fail("a surname may not begin with a digit (that marks a placeholder)");
            (c[0] == "first" ? pool.first : pool.last).push_back(utf8ToCp1250(c[1]));
        }
        // Both lists are needed because pick cannot draw from an empty one.
        if (pool.first.empty() || pool.last.empty())
            throw SourceError(entry.path().string() + ": needs first names and surnames");
        // The key is the file name without its extension: names/nordic.tsv would be the pool
        // "nordic", and countries.tsv must spell it the same way.
        src.pools[entry.path().stem().string()] = std::move(pool);
    }
    // Declared outside the league loop, so a crest or short name may occur only once in all six
    // leagues.
    std::set<int> crests;
    std::set<std::string> shortNames;
    for (int n = 1; n <= 6; ++n) {
        LineReader r(dir / "leagues" / (std::to_string(n) + ".tsv"));
        std::string line;
        while (r.next(line)) {
            ClubSource c = parseClub(r, line);
            // Tested before the club is added, so the last permitted club still gets in. With
            // record 99 the code is 3 × 100 + 99 = 399; record 100 would give 400 and run into the
            // next league's range.
            if (n == 3 && static_cast<int>(src.leagues[2].size()) >= kMostLowerLeagueClubs)
                r.fail("the lower leagues hold at most " + std::to_string(kMostLowerLeagueClubs) +
                       " clubs: the cup's club code (league × 100 + record) ends at record 99");
            if (!src.poolOfCountry.contains(c.country))
                r.fail("country " + c.country + " is not listed in countries.tsv");
            // Comes after the test for the country because indexing the map would otherwise add an
            // empty entry for an unknown code.
            if (!src.pools.contains(src.poolOfCountry[c.country]))
                r.fail("no name pool for country " + c.country);
            if (!crests.insert(c.crest).second)
                r.fail("crest " + std::to_string(c.crest) + " is used twice");
            if (!shortNames.insert(c.shortName).second)
                r.fail("shortName \"" + c.shortName + "\" is used twice");
            // The position in the source file becomes the club's record number, so reordering
            // lines renumbers the clubs.
            src.leagues[static_cast<std::size_t>(n - 1)].push_back(std::move(c));
        }
    }
    return src;
}

namespace {

// Middle value of a player's form by league number minus one. makePlayer moves it by up to 5
// either way, so league 4 gets 95 to 105.
constexpr int kFormByLeague[6] = {45, 25, 5, 100, 50, 30};

// Costs one draw from the stream; the list must not be empty.
std::string pick(RandomSource& rnd, const std::vector<std::string>& v) {
    return v[static_cast<std::size_t>(rnd.Random(static_cast<int>(v.size())))];
}

// Limits the value while it is still an int. Narrowed first, 260 would wrap round to 4; here it
// becomes the upper limit.
std::uint8_t clampByte(int v, int lo, int hi) {
    return static_cast<std::uint8_t>(std::clamp(v, lo, hi));
}

// Countries whose players appear in foreign squads, by league.
const std::vector<std::string>& transferCountries(int league) {
    static const std::vector<std::string> top{"ESP", "FRA", "POR", "NED", "BEL", "CRO",
                                              "SRB", "CZE", "POL", "TUR", "GER", "ITA"};
    // Repeated entries act as weights: three of six make Slovakia half of the draws.
    static const std::vector<std::string> czech{"SVK", "SVK", "SVK", "POL", "HUN", "BIH"};
    static const std::vector<std::string> other{"SRB", "CRO", "BUL", "ROU", "RUS", "GEO", "ALB"};
    return league <= 3 ? czech : league <= 5 ? top : other;
}

// Draws one player and enters his name in squadNames, which the caller shares among one squad. The
// name pool follows the player's own country, while countryGroup, and through it the salary,
// follows the club's.
TPlayer makePlayer(RandomSource& rnd, const WorldSources& src, const ClubSource& club, int league,
                   const std::string& position, const std::string& country, int levelShift,
                   std::set<std::string>& squadNames) {
    TPlayer p;
    const NamePool& pool = src.pools.at(src.poolOfCountry.at(country));
    // No two players of a squad share first name and surname; a name drawn
    // twice is drawn again (a pool too small to avoid it gives up after a while).
    for (int attempt = 0; attempt < 100; ++attempt) {
        p.firstName.set(pick(rnd, pool.first));
        p.surname.set(pick(rnd, pool.last));
        if (squadNames.insert(p.firstName.str() + " " + p.surname.str()).second)
            break;
    }
    p.position.set(cp(position));
    p.nationality.set(country);
    // Two draws added together give ages from 17 to 35 that gather around 26, where a single draw
    // would spread them evenly.
    const int age = 17 + rnd.Random(10) + rnd.Random(10);
    p.age = static_cast<std::uint8_t>(age);
    const int level = club.level + levelShift;
    // Young players are raw, players past thirty lose pace first.
    const int agePace = age < 21 ? -(21 - age) * 3 : age > 30 ? -(age - 30) * 3 : 0;
    // At 18 a player loses 9 points of fitness and 6 of technique; at 33 he loses 9 of fitness but
    // gains 2 of technique.
    const int ageTouch = age < 21 ? -(21 - age) * 2 : age > 31 ? (age - 31) : 0;
    // The draw adds -12 to 12. A regular of 18 in a club of level 60 starts from 60 + 6 - 9 = 57
    // and ends between 45 and 69.
    p.fitness = clampByte(level + agePace + rnd.Random(25) - 12, 3, 250);
    p.technique = clampByte(level + ageTouch + rnd.Random(25) - 12, 3, 250);
    p.talent = static_cast<std::uint8_t>(rnd.Random(120) + 1);
    p.form = clampByte(kFormByLeague[league - 1] + rnd.Random(11) - 5, 0, 120);
    p.countryGroup = static_cast<std::uint8_t>(kurs(club.country));
    // Comes last because plat is given the record and needs it filled in.
    p.salary = plat(p) * p.countryGroup;
    return p;
}

// Copies the checked source and draws only the manager, the floodlights and the roof. playerCount
// stays open until generateLeagues has drawn the squad.
TClub makeClub(const WorldSources& src, const ClubSource& s, RandomSource& rnd, int league) {
    TClub c;
    c.name.set(utf8ToCp1250(s.name));
    const NamePool& pool = src.pools.at(src.poolOfCountry.at(s.country));
    // The pools are already in code page 1250, so these names are joined without the conversion
    // the source texts need.
    c.managerName.set(pick(rnd, pool.first) + " " + pick(rnd, pool.last));
    c.shortName.set(utf8ToCp1250(s.shortName));
    c.formation.set(s.formation);
    c.opponentCaption.set(utf8ToCp1250(s.opponentCaption));
    c.stadiumPicture.set(s.stadiumPicture);
    c.stadiumName.set(utf8ToCp1250(s.stadiumName));
    c.capacity = s.capacity;
    c.maxCapacity = s.maxCapacity;
    c.seats = s.seats;
    c.ticketPrice = s.ticketPrice;
    c.euroTicketPrice = s.euroTicketPrice;
    // Leagues 1, 4, 5 and 6 always have floodlights and use no draw; in leagues 2 and 3 one club
    // in three has them.
    c.floodlights = league == 1 || league >= 4 || rnd.Random(3) == 0 ? 1 : 0;
    // Gives 10 to 50 percent in league 3, 30 to 70 in league 2 and 60 to 100 elsewhere.
    c.roofPercent = static_cast<std::uint8_t>(std::min(100, (league == 3   ? 10
                                                             : league == 2 ? 30
                                                                           : 60) +
                                                                rnd.Random(41)));
    c.country.set(s.country);
    c.money = s.money;
    c.crest = s.crest;
    return c;
}

} // namespace

std::array<GeneratedLeague, 6> generateLeagues(const WorldSources& src, std::uint64_t seed) {
    GameRandom rnd(seed);
    std::array<GeneratedLeague, 6> out;
    static const char* const kPositions[4] = {"brankář", "obránce", "záložník", "útočník"};
    for (int n = 1; n <= 6; ++n) {
        GeneratedLeague& lg = out[static_cast<std::size_t>(n - 1)];
        for (const ClubSource& s : src.leagues[static_cast<std::size_t>(n - 1)]) {
            TClub club = makeClub(src, s, rnd, n);
            // A squad that can field every formation: 2-3 goalkeepers, 6-9
            // defenders, 6-9 midfielders and 4-6 forwards.
            const int lines[4] = {2 + rnd.Random(2), 6 + rnd.Random(4), 6 + rnd.Random(4),
                                  4 + rnd.Random(3)};
            // The line sizes add up to between 18 and 27 players, well within the 40 slots.
            std::vector<TPlayer> squad;
            std::set<std::string> names;
            // The bonus of 6 goes to one goalkeeper, two defenders, three midfielders and four
            // forwards; the others get 0 to 11 points less than the club's level.
            for (int line = 0; line < 4; ++line)
                for (int k = 0; k < lines[line]; ++k) {
                    // The first of each line is the regular; the rest are reserves.
                    const int shift = k < 1 + line ? 6 : -rnd.Random(12);
                    std::string country = s.country;
                    // Chance in percent that a player is drawn from the transfer list. The list
                    // may yield the club's own country, so the real share can be a little lower.
                    const int foreignShare = n >= 4 ? 25 : n <= 2 ? 10 : 3;
                    if (rnd.Random(100) < foreignShare) {
                        const auto& pool = transferCountries(n);
                        country = pool[static_cast<std::size_t>(
                            rnd.Random(static_cast<int>(pool.size())))];
                        // A country without an entry in countries.tsv falls back to the club's
                        // own, as makePlayer's lookup would throw.
                        if (!src.poolOfCountry.contains(country))
                            country = s.country;
                    }
                    squad.push_back(
                        makePlayer(rnd, src, s, n, kPositions[line], country, shift, names));
                }
            // Lower-league squads are partly unnamed: the new game names them.
            if (n == 3)
                for (TPlayer& p : squad)
                    if (rnd.Random(100) < 35) {
                        // Position, age, abilities and salary stay as drawn; only the identity is
                        // removed, and the nationality is reset with it because it belonged to the
                        // old name.
                        p.firstName.set("");
                        std::string surname = cp("_hráč");
                        // Replaces the underscore with a digit from 1 to 8, giving for instance
                        // "3hráč". The digit marks the placeholder, which is why readSources
                        // refuses real surnames that begin with one.
                        surname[0] = static_cast<char>('1' + rnd.Random(8));
                        p.surname.set(surname);
                        p.nationality.set("CZE");
                    }
            // Taken before the resize, which would make it 40 for every club.
            club.playerCount = static_cast<std::uint8_t>(squad.size());
            // Pads with blank records so that each club fills exactly 40 slots and the players of
            // club r start at (r - 1) × 40.
            squad.resize(kSquadSlots);
            lg.clubs.push_back(club);
            lg.players.insert(lg.players.end(), squad.begin(), squad.end());
        }
    }
    return out;
}

std::array<TFixture, 30> makeFixtureTemplate() {
    // Circle method: club 16 stays, the others rotate; the fixed club's home
    // side alternates by round, the other pairs by their distance, which keeps
    // every club's home and away days as even as the method allows.
    std::array<TFixture, 30> rounds{};
    constexpr int n = 16;
    // Clubs are numbered 0 to 15 inside the loop. In each round the two numbers of a pair lie
    // equally far on either side of r on a circle of 15: round 0 pairs 1 with 14, 2 with 13 and so
    // on to 7 with 8.
    for (int r = 0; r < n - 1; ++r) {
        for (int i = 0; i < n / 2; ++i) {
            int home = (r + i) % (n - 1);
            int away = (n - 1 - i + r) % (n - 1);
            // For i = 0 both formulas give r, so the fixed club takes the away place. In round 0
            // club 1 receives club 16; in round 1 the swap puts club 16 at home to club 2.
            if (i == 0) {
                away = n - 1;
                if (r % 2 == 1)
                    std::swap(home, away);
            } else if (i % 2 == 1) {
                std::swap(home, away);
            }
            TFixtureMatch& m =
                rounds[static_cast<std::size_t>(r)].matches[static_cast<std::size_t>(i)];
            m.home = home + 1;
            m.away = away + 1;
            // The return match is 15 rounds later with the sides exchanged, so the second half
            // mirrors the first and every ordered pair occurs once.
            TFixtureMatch& back =
                rounds[static_cast<std::size_t>(r + n - 1)].matches[static_cast<std::size_t>(i)];
            back.home = away + 1;
            back.away = home + 1;
        }
    }
    return rounds;
}

void writeWorldFiles(const std::array<GeneratedLeague, 6>& leagues, const fs::path& dataDir) {
    // Also creates dataDir itself, which liga.los needs, and does nothing if the folders exist.
    fs::create_directories(dataDir / "clubs");
    for (int n = 1; n <= 6; ++n) {
        const GeneratedLeague& lg = leagues[static_cast<std::size_t>(n - 1)];
        writeAllRecords<TClub>(clubFile(dataDir / "clubs", n), lg.clubs);
        // Players must be written in the same club order as the club file, since only their
        // position ties them to a club.
        writeAllRecords<TPlayer>(playerFile(dataDir / "clubs", n), lg.players);
    }
    const auto fixtures = makeFixtureTemplate();
    writeAllRecords<TFixture>(dataDir / "liga.los", fixtures);
}

} // namespace worldgen
