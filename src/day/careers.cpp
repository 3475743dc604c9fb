/*
 * Archives what each player did in a season and builds a player's career card from that archive.
 * careerIds collects the squads' player ids, and takeCareerLines later pairs them by position with
 * the squads to add career lines and first-time names to the season's archive. careerCard goes the
 * other way: it gathers a player's archived lines, adds the running season from his present squad
 * and sums the rows. careerLineText then lays out a row under the columns of careerHeadingText.
 */
#include "day/careers.h"

#include "players/positions.h"
#include "records/cp1250.h"
#include "records/gamefiles.h"
#include "transfers/trade.h"

#include <unordered_set>

namespace dravelin {

namespace {

TCareerLine careerLineOf(const TPlayer& p, PlayerId id, int year, std::uint16_t club, int league) {
    TCareerLine l;
    l.player = id;
    l.year = static_cast<std::uint16_t>(year);
    l.club = club;
    l.league = static_cast<std::uint8_t>(league);
    l.age = p.age;
    l.leagueMatches = p.leagueMatches;
    l.leagueGoals = p.leagueGoals;
    l.cupMatches = p.cupMatches;
    l.cupGoals = p.cupGoals;
    l.euroMatches = p.euroMatches;
    l.euroGoals = p.euroGoals;
    l.domesticYellows = p.domesticYellows;
    l.domesticReds = p.domesticReds;
    l.euroYellows = p.euroYellows;
    l.euroReds = p.euroReds;
    return l;
}

TPlayerName nameOf(const TPlayer& p, PlayerId id) {
    TPlayerName n;
    n.player = id;
    n.firstName = p.firstName;
    n.surname = p.surname;
    n.nationality = p.nationality;
    n.keeper = lineOf(p) == Line::Goalkeeper ? 1 : 0;
    return n;
}

// Leagues count from 1 while the entries count from 0; a number outside the list gives a dash
// instead of reading past it.
std::string leagueText(int league) {
    if (league < 1 || league > static_cast<int>(TradeWindow::kLeagueEntries.size()))
        return "–";
    return TradeWindow::kLeagueEntries[static_cast<std::size_t>(league - 1)];
}

// Adds the counts alone. Season, club, league and age of the sum stay as they were, so the total
// row keeps its own label.
void add(PlayerSeasonRow& sum, const PlayerSeasonRow& r) {
    sum.leagueMatches += r.leagueMatches;
    sum.leagueGoals += r.leagueGoals;
    sum.cupMatches += r.cupMatches;
    sum.cupGoals += r.cupGoals;
    sum.euroMatches += r.euroMatches;
    sum.euroGoals += r.euroGoals;
    sum.domesticYellows += r.domesticYellows;
    sum.domesticReds += r.domesticReds;
    sum.euroYellows += r.euroYellows;
    sum.euroReds += r.euroReds;
}

// The files a card reads, with the checks of every reference among them.
ChronicleFiles careerFiles(Store& files) {
    ChronicleFiles c;
    c.clubs = readChronicleFile<TChronicleClub>(files, kChronicleClubsFile);
    c.seasons = readChronicleFile<TChronicleSeason>(files, kSeasonsFile);
    c.careers = readChronicleFile<TCareerLine>(files, kCareersFile);
    c.players = readChronicleFile<TPlayerName>(files, kPlayerNamesFile);
    // The seasons' names are not read: their references are not checked here.
    ChronicleFiles checked = c;
    // The references are cleared in the copy alone; the caller gets the seasons as they were read.
    for (TChronicleSeason& s : checked.seasons)
        for (auto* lists : {&s.scorers, &s.keepers})
            for (auto& list : *lists)
                for (TStatRow& r : list)
                    r.name = 0;
    checkChronicle(files, checked);
    return c;
}

} // namespace

// The result is indexed by league and club, both less one, and each inner list follows the squad's
// order. takeCareerLines relies on this without checking the outer sizes, so the leagues passed to
// it must not have more clubs than here.
CareerIds careerIds(Store& files, const Leagues& leagues) {
    CareerIds ids;
    for (int n = 1; n <= kCareerLeagues; ++n)
        for (int r = 1; r <= leagues[static_cast<std::size_t>(n - 1)].size(); ++r)
            ids[static_cast<std::size_t>(n - 1)].push_back(squadIds(files, n, r));
    return ids;
}

void takeCareerLines(Store& files, ChronicleIndex& index, const Leagues& leagues,
                     const CareerIds& careers, int year, SeasonArchive& archive) {
    // Starts with the players already named on file and grows as lines are taken, so a player gets
    // at most one new name entry, even if his id turns up in two squads.
    std::unordered_set<PlayerId> named;
    for (const TPlayerName& n : readChronicleFile<TPlayerName>(files, kPlayerNamesFile))
        named.insert(n.player);
    for (int n = 1; n <= kCareerLeagues; ++n) {
        const League& lg = leagues[static_cast<std::size_t>(n - 1)];
        for (int r = 1; r <= lg.size(); ++r) {
            const std::span<const TPlayer> squad = lg.squad(r);
            const std::vector<PlayerId>& ids =
                careers[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(r - 1)];
            const std::uint16_t club = index.club(lg.club(r));
            // Player k belongs to id k, so the squad must still stand in the order in which its
            // ids were collected. The loop stops at the shorter list, and an id of 0 gets no line.
            for (std::size_t k = 0; k < squad.size() && k < ids.size(); ++k) {
                if (ids[k] == 0)
                    continue;
                archive.careers.push_back(careerLineOf(squad[k], ids[k], year, club, n));
                if (named.insert(ids[k]).second)
                    archive.newPlayers.push_back(nameOf(squad[k], ids[k]));
            }
        }
    }
}

CareerCard careerCard(Store& files, PlayerId player) {
    const ChronicleFiles c = careerFiles(files);
    CareerCard card;
    card.player = player;
    const auto clubName = [&](std::uint16_t ref) {
        // Club references count from 1: 1 is the first club on file, while 0 or a number past the
        // end shows a dash.
        return ref == 0 || ref > c.clubs.size() ? std::string("–")
                                                : cp1250ToUtf8(c.clubs[ref - 1u].name.str());
    };
    for (const TPlayerName& n : c.players)
        if (n.player == player) {
            card.name = playerNameText(n);
            card.nationality = cp1250ToUtf8(n.nationality.str());
            card.keeper = n.keeper != 0;
        }
    // The age is overwritten by each matching line, so the last one in the file stands unless the
    // player is found in a squad below.
    for (const TCareerLine& l : c.careers)
        if (l.player == player) {
            card.seasons.push_back(careerRow(l, clubName(l.club)));
            card.age = l.age;
        }
    // A player found in a squad has his archived name, nationality and age replaced by the present
    // ones. One who is not found keeps the archived values and gets no current club, position or
    // running season.
    if (const std::optional<PlayerPlace> at = findPlayer(files, player)) {
        const TClub club = readClub(files, at->league, at->club);
        // Slots count from 1, hence the step back; at() throws if the slot lies outside the squad.
        const TPlayer p = readSquad(files, at->league, at->club, club.playerCount)
                              .at(static_cast<std::size_t>(at->slot - 1));
        card.name = cp1250ToUtf8(p.firstName.str() + " " + p.surname.str());
        card.position = cp1250ToUtf8(p.position.str());
        card.nationality = cp1250ToUtf8(p.nationality.str());
        card.keeper = lineOf(p) == Line::Goalkeeper;
        card.age = p.age;
        card.now = cp1250ToUtf8(club.name.str()) + ", " + leagueText(at->league);
        const int year = readLastHistory(files).year;
        // The running season is a line only once it is not archived yet (a
        // season end that ended the game leaves the last one archived).
        if (card.seasons.empty() || card.seasons.back().year < year) {
            // Club reference 0 and an empty name are placeholders, as this line is never archived;
            // the name comes from the club's own record just below. The star marks the season as
            // unfinished.
            PlayerSeasonRow row = careerRow(careerLineOf(p, player, year, 0, at->league), "");
            row.club = cp1250ToUtf8(club.name.str());
            row.season += " *";
            card.running = row;
        }
    }
    card.total.season = "Celkem";
    for (const PlayerSeasonRow& r : card.seasons)
        add(card.total, r);
    // The running season is kept apart from the archived rows, so it has to be added separately
    // for the total to include it.
    if (card.running)
        add(card.total, *card.running);
    return card;
}

// Each heading starts where careerLineText starts its column: the padded width plus one space, so
// 13 characters for the season and 32 for the club. A width changed in one must be changed in the
// other.
std::string careerHeadingText() {
    return "Sezóna       Klub                            Liga           Věk  Liga z/g  Pohár z/g  "
           "Evropa z/g  Karty";
}

std::string careerLineText(const PlayerSeasonRow& r) {
    const auto pad = [](std::string s, std::size_t width) {
        // Width in characters, not bytes: Czech letters take two bytes.
        std::size_t chars = 0;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "Věk" has 4
        // bytes but counts as 3, so a width of 4 adds one space. A text longer than its column is
        // not cut and shifts the rest of the line.
        for (const char ch : s)
            chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
        if (chars < width)
            s.append(width - chars, ' ');
        return s;
    };
    const auto pair = [](int a, int b) { return std::to_string(a) + "/" + std::to_string(b); };
    // A league or age of 0 leaves its column blank. Cards read yellow(red), domestic before
    // European: 3 yellows and 1 red at home with none in Europe give "3(1) / 0(0)".
    std::string out =
        pad(r.season, 12) + " " + pad(r.club, 31) + " " +
        pad(r.league == 0 ? std::string() : leagueText(r.league), 14) + " " +
        pad(r.age == 0 ? std::string() : std::to_string(r.age), 4) + " " +
        pad(pair(r.leagueMatches, r.leagueGoals), 9) + " " +
        pad(pair(r.cupMatches, r.cupGoals), 10) + " " + pad(pair(r.euroMatches, r.euroGoals), 11) +
        " " + std::to_string(r.domesticYellows) + "(" + std::to_string(r.domesticReds) + ") / " +
        std::to_string(r.euroYellows) + "(" + std::to_string(r.euroReds) + ")";
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace dravelin
