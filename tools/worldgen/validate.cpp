/*
 * Checks a generated data folder and returns its problems as a list of texts, empty when none were
 * found. For each of six leagues it compares the club and player files, then goes through the
 * clubs and their players. Names, crests and stadium pictures are gathered across the leagues, and
 * the remaining pictures and the fixture template are checked at the end. A problem is noted and
 * the work goes on; a step is skipped only where later checks would rest on what just failed.
 */
#include "validate.h"

#include "players/positions.h"
#include "records/cp1250.h"
#include "records/gamefiles.h"

#include <QImageReader>

#include <map>
#include <set>

namespace worldgen {

using namespace dravelin;
namespace fs = std::filesystem;

namespace {

struct Report {
    std::vector<std::string> problems;
    void add(const std::string& s) { problems.push_back(s); }
};

// Decodes the picture itself, not just its header, so a file with a good beginning and broken
// contents fails. `frames`, when given, is filled even if decoding failed.
bool pictureDecodes(const fs::path& p, int* frames = nullptr) {
    QImageReader reader(QString::fromStdString(p.string()));
    const QImage img = reader.read();
    if (frames)
        *frames = reader.imageCount();
    return !img.isNull();
}

// Adds at most one problem for a picture: it is either missing or does not decode.
void checkPicture(Report& rep, const fs::path& p) {
    if (!fs::exists(p))
        rep.add("missing picture " + p.string());
    else if (!pictureDecodes(p))
        rep.add("picture does not decode: " + p.string());
}

// Indexed by league number minus one: league 3 may hold 80 to kMostLowerLeagueClubs clubs, leagues
// 1 and 2 exactly 16.
const int kMinClubs[6] = {16, 16, 80, 31, 31, 126};
const int kMaxClubs[6] = {16, 16, kMostLowerLeagueClubs, 255, 255, 255};

// The club records as they lie in the file: the validator reports what is
// wrong with each in its own words, where the loader's checks would stop at
// the first.
std::vector<TClub> clubsAsStored(const fs::path& sav) {
    Store folder(sav.parent_path());
    const std::vector<std::uint8_t> bytes = folder.readAll(sav.filename().string());
    // The division drops an incomplete record at the end, so decoding never reads past the bytes.
    // The caller reports such a file size itself.
    std::vector<TClub> out(bytes.size() / TClub::kSize);
    for (std::size_t i = 0; i < out.size(); ++i)
        decodeRecord(bytes.data() + i * TClub::kSize, out[i]);
    return out;
}

} // namespace

std::vector<std::string> validateData(const fs::path& dataDir) {
    Report rep;
    const fs::path clubs = dataDir / "clubs";
    const std::set<std::string> formations{"5-4-1", "5-3-2", "4-5-1", "4-4-2",
                                           "4-3-3", "3-5-2", "3-4-3"};
    // The order gives the index into lineCount below: goalkeepers 0, defenders 1, midfielders 2,
    // attackers 3.
    const std::string positions[4] = {cp("brankář"), cp("obránce"), cp("záložník"), cp("útočník")};
    // These sets live outside the league loop, so a crest or name used in league 1 also counts as
    // taken in league 6.
    std::set<int> crests;
    std::set<std::string> names, shortNames, stems;
    for (int n = 1; n <= 6; ++n) {
        const std::string tag = "league " + std::to_string(n);
        const fs::path sav = clubFile(clubs, n), plr = playerFile(clubs, n);
        if (!fs::exists(sav) || !fs::exists(plr)) {
            // Names one file only: the club file when it is missing, even if the player file is
            // missing too.
            rep.add(tag + ": missing " + (fs::exists(sav) ? plr : sav).string());
            continue;
        }
        const auto savSize = fs::file_size(sav), plrSize = fs::file_size(plr);
        if (savSize % TClub::kSize != 0)
            rep.add(tag + ": club file size is not a multiple of " + std::to_string(TClub::kSize));
        if (plrSize % TPlayer::kSize != 0)
            rep.add(tag + ": player file size is not a multiple of " +
                    std::to_string(TPlayer::kSize));
        const auto clubList = clubsAsStored(sav);
        const int count = static_cast<int>(clubList.size());
        if (count < kMinClubs[n - 1] || count > kMaxClubs[n - 1])
            rep.add(sav.string() + ": " + tag + ": " + std::to_string(count) + " clubs, " +
                    std::to_string(kMinClubs[n - 1]) + " to " + std::to_string(kMaxClubs[n - 1]) +
                    " allowed");
        // Each club owns a fixed block of 40 slots, used or not, so 16 clubs need 640 player
        // records. The player index below relies on this, which is why a wrong size skips the rest
        // of the league.
        if (plrSize != static_cast<std::uintmax_t>(count) * kSquadSlots * TPlayer::kSize) {
            rep.add(tag + ": player file does not hold 40 slots per club");
            continue;
        }
        const auto players = readAllRecords<TPlayer>(plr);
        int placeholders = 0;
        for (int r = 1; r <= count; ++r) {
            const TClub& c = clubList[static_cast<std::size_t>(r - 1)];
            const std::string who =
                tag + " club " + std::to_string(r) + " (" + cp1250ToUtf8(c.name.str()) + ")";
            if (c.name.empty() || c.shortName.empty() || c.opponentCaption.empty() ||
                c.stadiumName.empty())
                rep.add(who + ": a name field is empty");
            // insert() tells whether the name was new, so the problem is reported for the later
            // club and not for the first one that has the name.
            if (!names.insert(c.name.str()).second)
                rep.add(who + ": name used by another club");
            if (!shortNames.insert(c.shortName.str()).second)
                rep.add(who + ": short name used by another club");
            if (!formations.contains(c.formation.str()))
                rep.add(who + ": formation \"" + c.formation.str() + "\" is not one of the seven");
            // The rule is 0 <= seats <= capacity <= maxCapacity <= kMostPlaces, with a capacity of
            // at least 1.
            if (c.capacity <= 0 || c.capacity > c.maxCapacity || c.seats < 0 ||
                c.seats > c.capacity || c.maxCapacity > TClub::kMostPlaces)
                rep.add(who + ": capacity, maximum and seats do not agree");
            if (c.ticketPrice <= 0 || c.euroTicketPrice <= 0 ||
                c.ticketPrice > TClub::kMostTicketPrice ||
                c.euroTicketPrice > TClub::kMostEuroTicketPrice)
                rep.add(who + ": ticket prices must be positive and within the finance screen's");
            if (c.roofPercent > TClub::kMostRoofPercent)
                rep.add(who + ": roof share above 100");
            if (c.country.length() != 3)
                rep.add(who + ": country is not a three-letter code");
            if (c.points || c.goalsFor || c.goalsAgainst || c.wins || c.draws || c.losses)
                rep.add(who + ": league counters are not zero");
            // A number below 1 is reported with the same words as a repeated one. The picture is
            // checked only at a crest's first use, so a missing file is not reported again.
            if (c.crest < 1 || !crests.insert(c.crest).second)
                rep.add(who + ": crest " + std::to_string(c.crest) + " is not unique");
            else
                checkPicture(rep, clubs / (std::to_string(c.crest) + ".gif"));
            // Only collected here. Clubs may share a stadium picture, and the set has each one
            // checked once after the leagues.
            stems.insert(c.stadiumPicture.str());
            // With more than 40 players the index below would run into the next club's block or,
            // for the last club, past the end of the list.
            if (c.playerCount > kSquadSlots) {
                rep.add(who + ": more than 40 players");
                continue;
            }
            int lineCount[4] = {};
            std::set<std::string> playerNames;
            for (int i = 0; i < c.playerCount; ++i) {
                // Club 2 starts at index (2 - 1) * 40 = 40. Slots beyond the club's playerCount
                // are not looked at.
                const TPlayer& p = players[static_cast<std::size_t>((r - 1) * kSquadSlots + i)];
                const std::string pw = who + " player " + std::to_string(i + 1);
                int line = -1;
                for (int k = 0; k < 4; ++k)
                    if (p.position.sameText(positions[k]))
                        line = k;
                // A player with an unknown position counts for no line, so the club may also fail
                // the squad check below.
                if (line < 0)
                    rep.add(pw + ": unknown position");
                else
                    ++lineCount[line];
                const std::uint8_t counters[] = {
                    p.leagueGoals, p.leagueMatches, p.domesticYellows, p.domesticReds, p.cupGoals,
                    p.cupMatches,  p.euroGoals,     p.euroMatches,     p.euroYellows,  p.euroReds};
                for (auto v : counters)
                    if (v != 0) {
                        rep.add(pw + ": a season counter is not zero");
                        // One report for a player is enough, however many counters are set.
                        break;
                    }
                if (p.status != kFit)
                    rep.add(pw + ": status is not 0");
                const std::uint8_t first = p.surname.at(0);
                // Placeholders must be sorted out first: the digit and name checks after this are
                // for named players only, and a placeholder does not enter playerNames.
                if (isPlaceholder(p)) {
                    ++placeholders;
                    if (n != 3)
                        rep.add(pw + ": placeholder outside the lower leagues");
                } else if (first >= '0' && first <= '9') {
                    rep.add(pw + ": a named player's surname begins with a digit");
                } else if (p.firstName.empty() || p.surname.empty()) {
                    rep.add(pw + ": a name is empty");
                } else if (!playerNames.insert(p.firstName.str() + " " + p.surname.str()).second) {
                    rep.add(pw + ": a second player of the squad with the same name");
                }
                if (p.nationality.length() != 3)
                    rep.add(pw + ": nationality is not a three-letter code");
            }
            // Five defenders, five midfielders and three attackers are the most that any of the
            // seven formations asks for. The goalkeepers must number two, one more than a line-up
            // fields.
            if (lineCount[0] < 2 || lineCount[1] < 5 || lineCount[2] < 5 || lineCount[3] < 3)
                rep.add(who + ": squad cannot field every formation");
        }
        // Placeholders are allowed only in league 3, and there at least one is required.
        if (n == 3 && placeholders == 0)
            rep.add(tag + ": no placeholder players for the new game to name");
    }
    // These three pictures are required even when no club names them.
    for (const char* stem : {"novy1", "novy2", "novy3"})
        stems.insert(stem);
    for (const std::string& s : stems)
        checkPicture(rep, clubs / (s + ".jpg"));
    for (const char* p : {"0.gif", "lm.gif", "cmfs.gif", "uefa.gif"})
        checkPicture(rep, clubs / p);
    for (const char* p : {"sipka.bmp", "sipka2.bmp", "_hrat.gif", "_ok.gif", "dalsi.gif",
                          "menu.gif", "uvod.jpg", "pozadi.jpg", "zapas.jpg", "hriste.jpg"})
        checkPicture(rep, dataDir / p);
    int frames = 0;
    // The order matters: pictureDecodes() fills `frames` before it is compared. A file that
    // decodes but holds a single picture is reported as not animated.
    if (!fs::exists(dataDir / "logo.gif") || !pictureDecodes(dataDir / "logo.gif", &frames) ||
        frames < 2)
        rep.add("the animated logo data/logo.gif is missing or not animated");

    // Fixture template: 30 rounds in which every club plays once, and every
    // ordered pair of clubs exactly once over the season.
    const fs::path los = dataDir / "liga.los";
    // The size is tested only when the file exists, as file_size() throws otherwise. A wrong size
    // also keeps readFixtures() from being called.
    if (!fs::exists(los) || fs::file_size(los) != kLeagueRounds * TFixture::kSize) {
        rep.add("data/liga.los must hold exactly 30 rounds of 96 bytes");
    } else {
        const FixtureList list = readFixtures(los);
        // Counts the matches of each home and away pair. 16 clubs give 16 * 15 = 240 ordered
        // pairs, 8 for each of the 30 rounds.
        std::map<std::pair<int, int>, int> pairs;
        for (int r = 0; r < kLeagueRounds; ++r) {
            // Starts empty in each round. A club drawn twice is held once, which leaves the set
            // short of 16.
            std::set<int> seen;
            for (const TFixtureMatch& m : list[static_cast<std::size_t>(r)].matches) {
                if (m.home < 1 || m.home > 16 || m.away < 1 || m.away > 16 || m.home == m.away)
                    rep.add("round " + std::to_string(r + 1) + ": invalid pairing");
                seen.insert(m.home);
                seen.insert(m.away);
                ++pairs[{m.home, m.away}];
            }
            if (seen.size() != 16)
                rep.add("round " + std::to_string(r + 1) + " does not pair the 16 clubs once");
        }
        for (int h = 1; h <= 16; ++h)
            for (int a = 1; a <= 16; ++a)
                if (h != a && pairs[{h, a}] != 1) {
                    rep.add("the fixture list does not hold every home-away pair exactly once");
                    // Ends the outer loop as the break ends the inner one, so the problem is
                    // reported once and not for every wrong pair.
                    h = 17;
                    break;
                }
    }
    return rep.problems;
}

} // namespace worldgen
