/*
 * Records matches as they are played and turns the records back into text for the screens. Clubs
 * and texts are stored once and referred to by record position plus one, so 0 can mean none. On a
 * match day the observer appends a result, then a report if the match carries one, and rewrites
 * the result when its tie is decided. At the season end the archive is taken, completed with the
 * promoted clubs and then written, in that order. The reading half loads the files into a
 * ChronicleView; rows and filters may point into it, so it must outlive them.
 */
#include "day/chronicle.h"

#include "day/careers.h"

#include "calendar/calendar.h"
#include "calendar/tables.h"
#include "core/money.h"
#include "core/words.h"
#include "match/hra.h"
#include "players/positions.h"
#include "records/clubcode.h"
#include "records/cp1250.h"
#include "records/gamefiles.h"
#include "records/playerids.h"
#include "records/sidefiles.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace dravelin {

namespace {

// The year comes from the last history record and not from the chronicle's own files, so results
// can carry it before their season is archived.
int seasonYear(Store& files) {
    return readLastHistory(files).year;
}

// Lots and away goals as the results board's readers know them.
const char* howText(int how) {
    // decisionText returns before this for kTieNone; whatever is neither of the two named cases
    // reads as lots.
    switch (how) {
    case kTieAggregate:
        return "celkové skóre";
    case kTieAwayGoals:
        return "góly venku";
    default:
        return "los";
    }
}

// Each text starts with a space because reportText puts it straight after the player's name. An
// injury is not among the cases: its sentence needs the number of matches, so reportText builds it
// itself, and an unknown kind adds nothing to the name.
const char* toldText(int what) {
    switch (what) {
    case kToldYellow:
        return " dostal žlutou kartu!";
    case kToldFourthYellow:
        return " dostal 4.žlutou kartu a v příštím ligovém zápase nebo v poháru ČMFS nemůže hrát!";
    case kToldThirdEuroYellow:
        return " dostal 3.žlutou kartu a v příštím pohárovém zápase nemůže hrát!";
    case kToldEuroRed:
        return " dostal červenou kartu a v příštích 2 pohárových zápasech nemůže hrát!";
    case kToldRed:
        return " dostal červenou kartu a v příštích 2 ligových zápasech a v poháru ČMFS nemůže "
               "hrát!";
    default:
        return "";
    }
}

// Both years are written in full: 1999 gives "1999/2000".
std::string seasonText(int year) {
    return std::to_string(year) + "/" + std::to_string(year + 1);
}

} // namespace

// ---- ChronicleIndex ----

ChronicleIndex::ChronicleIndex(Store& files) : files_(files) {
    // A club's reference is its place in the file plus one: the first record is 1. Should a name
    // occur twice, emplace keeps the first, so the lower reference is the one found.
    const auto clubs = readChronicleFile<TChronicleClub>(files, kChronicleClubsFile);
    for (std::size_t i = 0; i < clubs.size(); ++i)
        clubs_.emplace(clubs[i].name.str(), static_cast<std::uint16_t>(i + 1));
    // Counts the file's records, not the map's entries, because the next reference must follow the
    // file's length even where two records share a name.
    clubCount_ = clubs.size();
}

// Compares sizes, not contents: with 40 clubs known, the clubs file must be exactly 40 records
// long. An append that was taken back leaves 39, and the index no longer passes. A missing file
// passes only for a count of 0.
bool ChronicleIndex::current(Store& files) {
    const auto holds = [&](const char* name, std::size_t count, std::size_t size) {
        return files.exists(name) ? files.size(name) == count * size : count == 0;
    };
    // Names not yet read cannot be out of date, so their file is checked only once readNames has
    // run.
    return &files == &files_ && holds(kChronicleClubsFile, clubCount_, TChronicleClub::kSize) &&
           (!namesRead_ || holds(kChronicleNamesFile, nameCount_, TChronicleName::kSize));
}

// Turns a match's club code into a reference. The kind chooses the code table, for kinds from the
// Champions League up are read with the European codes and those below with the domestic ones. A
// code that yields no club throws before anything is written.
std::uint16_t ChronicleIndex::clubOfCode(std::int32_t code, int kind) {
    const ClubCodes& codes =
        kind >= static_cast<int>(Competition::ChampionsLeague) ? kEuropeanCodes : kDomesticCodes;
    const std::optional<ClubRef> c = codes.club(code, kLeagues);
    if (!c)
        throw IoError(files_.path(kMainSavName), "neplatný kód klubu " + std::to_string(code));
    const int league = c->league, r = c->record;
    // The name tells a club met before; a new one is read whole.
    const PStr<30> name = readClubName(files_, league, r);
    // The text begins one byte into `raw`. The view borrows from `name` and serves only for this
    // lookup, which TextHash allows without building a string.
    const auto text =
        std::string_view(reinterpret_cast<const char*>(name.raw.data() + 1), name.length());
    if (const auto it = clubs_.find(text); it != clubs_.end())
        return it->second;
    return club(readClub(files_, league, r));
}

// The name alone identifies a club. A club met again under the same name keeps the short name and
// crest of its first record, and one that comes under another name gets a new record and
// reference.
std::uint16_t ChronicleIndex::club(const TClub& c) {
    const std::string key = c.name.str();
    if (const auto it = clubs_.find(key); it != clubs_.end())
        return it->second;
    // References are 16 bits wide and start at 1, so 65535 is the last one. The check stands
    // before the append, so a full chronicle throws without growing its file.
    if (clubCount_ >= 0xFFFF)
        throw IoError(files_.path(kChronicleClubsFile), "kronika zná příliš mnoho klubů");
    TChronicleClub r;
    r.name = c.name;
    r.shortName = c.shortName;
    r.crest = c.crest;
    appendChronicle(files_, kChronicleClubsFile, r);
    // Counted only after the append has succeeded: if that throws, the count and the map still
    // describe the file as it was known.
    const auto ref = static_cast<std::uint16_t>(++clubCount_);
    clubs_.emplace(key, ref);
    return ref;
}

// Gives the reference of a cp1250 text, appending it when it is new. Empty text is 0 and never
// reaches the file; ChronicleView::name turns 0 back into empty text.
std::uint32_t ChronicleIndex::name(const std::string& cp1250) {
    if (cp1250.empty())
        return 0;
    // Must come before any append: nameCount_ starts at 0, so without the reading a new text would
    // get reference 1 whatever the file already holds.
    if (!namesRead_)
        readNames();
    // Cut before the lookup, so that the key is the same text that gets stored: a 40-byte text and
    // its first 31 bytes share one reference. In cp1250 a character is one byte, so the cut cannot
    // split one.
    const std::string key = cp1250.substr(0, 31);
    if (const auto it = names_.find(key); it != names_.end())
        return it->second;
    TChronicleName r;
    r.text.set(key);
    appendChronicle(files_, kChronicleNamesFile, r);
    const auto ref = static_cast<std::uint32_t>(++nameCount_);
    names_.emplace(key, ref);
    return ref;
}

void ChronicleIndex::readNames() {
    // The names are read only when a name is asked for: most matches ask none.
    const auto names = readChronicleFile<TChronicleName>(files_, kChronicleNamesFile);
    names_.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        names_.emplace(names[i].text.str(), static_cast<std::uint32_t>(i + 1));
    nameCount_ = names.size();
    namesRead_ = true;
}

// ---- Chronicle ----

void Chronicle::forget() {
    // Only the index and the day's mark are dropped; the next match then goes through prepared(),
    // which builds a new index and counts the results again.
    index_.reset();
    dayPrepared_ = false;
}

// The index stays, but clearing the mark makes the day's first match check it against the files.
// Nothing is read here, so a day without matches costs no reading.
void Chronicle::dayStarted(Game&) {
    today_.clear();
    dayPrepared_ = false;
    results_ = 0;
}

ChronicleIndex& Chronicle::prepared(Game& game) {
    // What the day's first match reads stays valid for the day: only the
    // chronicle writes its files, and a day that fails is played again from
    // its start.
    if (!dayPrepared_) {
        // The index holds a reference to its store, so one made for another game's store must be
        // replaced; current() compares the stores' addresses for that.
        if (!index_ || !index_->current(game.files()))
            index_.emplace(game.files());
        year_ = seasonYear(game.files());
        // Counted once a day and then raised by one with each match, so the positions noted in
        // today_ agree with the file without asking for its size again.
        results_ = chronicleCount<TResult>(game.files(), kResultsFile);
        dayPrepared_ = true;
    }
    return *index_;
}

// Appends the result and, for a match with a report, a second record that points to it. Club and
// name references are resolved on the way, which may itself append to the clubs and names files.
void Chronicle::matchPlayed(Game& game, const PlayedMatch& match) {
    Store& files = game.files();
    ChronicleIndex& index = prepared(game);
    TResult r;
    r.year = static_cast<std::uint16_t>(year_);
    // Held to 0..76 before it is narrowed to a byte: a day of -1 is kept as 0, one of 80 as 76.
    r.day = static_cast<std::uint8_t>(std::clamp(game.state.day, 0, 76));
    r.kind = static_cast<std::uint8_t>(match.kind);
    // Only league results carry a round. The others keep 0, and roundCaption finds their caption
    // from the day.
    r.round =
        match.kind <= static_cast<int>(Competition::SecondLeague) ? game.state.leagueRound : 0;
    r.home = index.clubOfCode(match.home, match.kind);
    r.away = index.clubOfCode(match.away, match.kind);
    r.homeGoals = static_cast<std::uint8_t>(match.homeGoals);
    r.awayGoals = static_cast<std::uint8_t>(match.awayGoals);
    r.attendance = match.attendance;
    // The position the result is about to take, counted from 0, unlike club and name references:
    // with 120 results in the file this one is record 120 and results_ becomes 121.
    const std::size_t record = results_++;
    appendChronicle(files, kResultsFile, r);
    today_.push_back({match.home, match.away, record});
    if (match.report == nullptr)
        return;

    const MatchReport& rep = *match.report;
    TManagerMatch m;
    m.result = static_cast<std::uint32_t>(record);
    m.stadium.set(utf8ToCp1250(rep.stadium));
    // Stores the bare name without the heading "Trenér: ", which reportText puts back when it
    // reads. A text that lacks the heading is taken whole.
    const auto coach = [&](const std::string& text) {
        const std::string prefix = "Trenér: ";
        const std::string name = text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
        return index.name(utf8ToCp1250(name));
    };
    m.homeCoach = coach(rep.homeCoach);
    m.awayCoach = coach(rep.awayCoach);
    // The three numbers of `lines` are the defenders, midfielders and forwards. Places beyond the
    // record's room are left out, and the position of each name is kept.
    const auto lineup = [&](const std::vector<std::string>& places, const std::array<int, 3>& lines,
                            TLineupRef& out) {
        out.defenders = static_cast<std::uint8_t>(lines[0]);
        out.midfielders = static_cast<std::uint8_t>(lines[1]);
        out.forwards = static_cast<std::uint8_t>(lines[2]);
        for (std::size_t i = 0; i < places.size() && i < out.places.size(); ++i)
            out.places[i] = index.name(utf8ToCp1250(places[i]));
    };
    lineup(rep.homePlaces, rep.homeLines, m.homeLineup);
    lineup(rep.awayPlaces, rep.awayLines, m.awayLineup);
    // One counter runs through both sides, for they share one array: the home goals go in first,
    // the away goals after them, and goals beyond its size are dropped. A goal line without a
    // matching name gets reference 0.
    std::size_t g = 0;
    for (int side = 1; side <= 2; ++side) {
        const auto& lines = side == 1 ? rep.homeScorers : rep.awayScorers;
        const auto& names = side == 1 ? rep.homeScorerNames : rep.awayScorerNames;
        for (std::size_t k = 0; k < lines.size() && g < m.goals.size(); ++k)
            m.goals[g++] = {static_cast<std::uint8_t>(lines[k].minute),
                            static_cast<std::uint8_t>(side),
                            k < names.size() ? index.name(utf8ToCp1250(names[k])) : 0};
    }
    std::size_t t = 0;
    // Messages are kept in the order told until the record is full; later ones are left out.
    for (const ToldLine& told : rep.told)
        if (t < m.told.size())
            m.told[t++] = {index.name(utf8ToCp1250(told.player)),
                           static_cast<std::uint8_t>(told.what),
                           static_cast<std::uint8_t>(told.matches)};
    // Written after the result it refers to, so m.result names a record that is already there.
    appendChronicle(files, kReportsFile, m);
}

// Finds the match by both club codes in their home and away order among today's matches only.
// Going from the latest back, it takes the newer one if the same pairing was noted twice; when
// none fits, nothing is written.
void Chronicle::tieDecided(Game& game, std::int32_t home, std::int32_t away,
                           std::uint8_t decision) {
    for (auto it = today_.rbegin(); it != today_.rend(); ++it)
        if (it->home == home && it->away == away) {
            // The whole record is read back and rewritten with only the decision changed, so the
            // score, round and crowd stay as matchPlayed wrote them.
            TResult r = readRecord<TResult>(game.files(), kResultsFile, it->record);
            r.decision = decision;
            writeRecord(game.files(), kResultsFile, it->record, r);
            return;
        }
}

} // namespace dravelin

namespace dravelin {

// ---- The season end ----

namespace {

// The final of `day` among the season's results: its winner and finalist.
TFinalRef finalOf(Store& files, int year, int day) {
    TFinalRef f;
    // The season's results are the file's last: read back from its end.
    for (std::size_t i = chronicleCount<TResult>(files, kResultsFile); i-- > 0;) {
        const TResult r = readRecord<TResult>(files, kResultsFile, i);
        const TResult* it = &r;
        // Results are appended season after season, so the first one of another year ends the
        // search. If no final was found by then, `f` goes back unfilled.
        if (it->year != year)
            break;
        if (it->day != day)
            continue;
        const int how = it->decision & kTieHowMask;
        // A final decided by lots has no winner in its score, so the decision's home bit tells who
        // won; otherwise the goals do.
        const bool homeWon =
            how == kTieLots ? (it->decision & kTieHomeThrough) != 0 : it->homeGoals > it->awayGoals;
        // The lot counts as one goal more for the winner: 1:1 decided for the home club is kept as
        // 2:1 with `how` at kTieLots, which tells it from a 2:1 that was played.
        const int lot = how == kTieLots ? 1 : 0;
        f.winner = homeWon ? it->home : it->away;
        f.finalist = homeWon ? it->away : it->home;
        f.winnerGoals = static_cast<std::uint8_t>((homeWon ? it->homeGoals : it->awayGoals) + lot);
        f.finalistGoals = homeWon ? it->awayGoals : it->homeGoals;
        f.how = how == kTieLots ? kTieLots : kTieNone;
        break;
    }
    return f;
}

} // namespace

// Gathers the season into memory. The archive itself is not written here, but clubs and names met
// for the first time are appended at once by the index.
SeasonArchive takeSeasonArchive(Game& game, const Leagues& leagues) {
    Store& files = game.files();
    // The identities before anything is written: a write makes the store
    // read them anew.
    const CareerIds ids = careerIds(files, leagues);
    ChronicleIndex index(files);
    SeasonArchive a;
    TChronicleSeason& s = a.season;
    s.year = static_cast<std::uint16_t>(seasonYear(files));
    s.managerLeague = game.state.league;
    for (int n = 1; n <= 2; ++n) {
        const League& lg = leagues[static_cast<std::size_t>(n - 1)];
        // The order holds club numbers from the best down, so order[0] is the champion and table
        // row k is place k + 1.
        const std::vector<int> order = finalOrder(lg.clubs);
        auto& table = s.tables[static_cast<std::size_t>(n - 1)];
        for (std::size_t k = 0; k < table.size() && k < order.size(); ++k) {
            const TClub& c = lg.club(order[k]);
            table[k] = {index.club(c), c.wins,         c.draws, c.losses,
                        c.goalsFor,    c.goalsAgainst, c.points};
            // Both the league and the club number must agree, for the same number exists in either
            // league. A match at k = 4 is 5th place.
            if (n == game.state.league && order[k] == game.state.clubIndex) {
                s.managerClub = table[k].club;
                s.managerPlace = static_cast<std::uint8_t>(k + 1);
            }
        }
        const StatLists lists = statisticsLists(game, n);
        // Turns a list entry into a row. An entry with club 0 is an empty place in the list and
        // gives an untouched row. Club and slot count from 1, the identities from 0, hence the
        // subtractions; a slot outside the squad leaves the player's identity unset while the name
        // and numbers are still kept.
        const auto stat = [&](const StatEntry& e) {
            TStatRow row;
            if (e.club == 0)
                return row;
            const auto& squad =
                ids[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(e.club - 1)];
            if (e.slot >= 1 && static_cast<std::size_t>(e.slot) <= squad.size())
                row.player = squad[static_cast<std::size_t>(e.slot - 1)];
            row.name = index.name(e.player.firstName.str() + " " + e.player.surname.str());
            row.club = index.club(lg.club(e.club));
            row.matches = e.player.leagueMatches;
            row.goals = e.player.leagueGoals;
            return row;
        };
        for (std::size_t k = 0; k < 16; ++k) {
            s.scorers[static_cast<std::size_t>(n - 1)][k] = stat(lists.scorers[k]);
            s.keepers[static_cast<std::size_t>(n - 1)][k] = stat(lists.keepers[k]);
        }
        if (n == 1) {
            // Indexes 14 and 15 are the 15th and 16th places, so the order must hold at least 16
            // clubs.
            s.downFromFirst = {index.club(lg.club(order[14])), index.club(lg.club(order[15]))};
        } else {
            s.upToFirst = {index.club(lg.club(order[0])), index.club(lg.club(order[1]))};
            s.downFromSecond = {index.club(lg.club(order[14])), index.club(lg.club(order[15]))};
        }
    }
    // Looked up among the results already in the file, so the season's finals must have been
    // recorded before the archive is taken.
    s.finals[kCupFinal] = finalOf(files, s.year, kCupFinalDay);
    s.finals[kUefaFinal] = finalOf(files, s.year, kUefaFinalDay);
    s.finals[kChampionsFinal] = finalOf(files, s.year, kChampionsFinalDay);
    takeCareerLines(files, index, leagues, ids, s.year, a);
    return a;
}

// `order2` is the 2nd league's order from before the exchange: its entries 14 and 15 are the
// record numbers the relegated clubs had, and in `after` the promoted ones stand there. The index
// is built anew and so reads the clubs file as takeSeasonArchive left it.
void notePromotedToSecond(Game& game, SeasonArchive& archive, const Leagues& after,
                          const std::vector<int>& order2) {
    ChronicleIndex index(game.files());
    archive.season.upToSecond = {index.club(after[1].club(order2[14])),
                                 index.club(after[1].club(order2[15]))};
}

// Belongs after notePromotedToSecond: the season record is appended as it stands, and a change
// made to the archive later would not reach the file.
void writeSeasonArchive(Game& game, const SeasonArchive& archive) {
    Store& files = game.files();
    appendChronicle(files, kSeasonsFile, archive.season);
    appendChronicleRecords<TCareerLine>(files, kCareersFile, archive.careers);
    appendChronicleRecords<TPlayerName>(files, kPlayerNamesFile, archive.newPlayers);
}

} // namespace dravelin

namespace dravelin {

// ---- Reading ----

ChronicleView::ChronicleView(Store& files, const std::string& managerClub)
    : c_(readChronicle(files)) {
    // Maps an identity to the place of its name record, so a name is found without searching the
    // whole list each time.
    for (std::size_t i = 0; i < c_.players.size(); ++i)
        playerNames_.emplace(c_.players[i].player, static_cast<std::uint32_t>(i));
    // The last finished season names the manager's club first; a given name that matches a known
    // club then overrides it. A name without a match leaves the season's club in place.
    if (!c_.seasons.empty())
        manager_ = c_.seasons.back().managerClub;
    for (std::size_t i = 0; i < c_.clubs.size() && !managerClub.empty(); ++i)
        if (c_.clubs[i].name.sameText(managerClub))
            manager_ = static_cast<std::uint16_t>(i + 1);
}

// References count from 1, so club 1 is clubs[0]. For 0 or a number past the end a dash is shown.
std::string ChronicleView::clubName(std::uint16_t club) const {
    if (club == 0 || club > c_.clubs.size())
        return "–";
    return cp1250ToUtf8(c_.clubs[club - 1u].name.str());
}

std::string ChronicleView::clubShort(std::uint16_t club) const {
    if (club == 0 || club > c_.clubs.size())
        return "–";
    return cp1250ToUtf8(c_.clubs[club - 1u].shortName.str());
}

// Unlike a club, a missing name gives empty text and no dash, so an unnamed place or coach simply
// stays blank.
std::string ChronicleView::name(std::uint32_t ref) const {
    if (ref == 0 || ref > c_.names.size())
        return {};
    return cp1250ToUtf8(c_.names[ref - 1u].text.str());
}

std::uint16_t ChronicleView::findClub(const std::string& utf8) const {
    const std::string wanted = utf8ToCp1250(utf8);
    // Whole names and short names are tried over all clubs before any beginning of a name, so an
    // exact hit wins even when an earlier club's name starts with the same text.
    for (std::size_t i = 0; i < c_.clubs.size(); ++i)
        if (c_.clubs[i].name.sameText(wanted) || c_.clubs[i].shortName.sameText(wanted))
            return static_cast<std::uint16_t>(i + 1);
    for (std::size_t i = 0; i < c_.clubs.size(); ++i)
        if (c_.clubs[i].name.str().rfind(wanted, 0) == 0)
            return static_cast<std::uint16_t>(i + 1);
    return 0;
}

std::string ChronicleView::playerName(std::uint32_t id) const {
    const auto it = playerNames_.find(id);
    return it == playerNames_.end() ? std::string() : playerNameText(c_.players[it->second]);
}

std::string playerNameText(const TPlayerName& p) {
    return cp1250ToUtf8(p.firstName.str() + " " + p.surname.str());
}

std::string competitionName(int kind) {
    return kindTitle(static_cast<Competition>(kind));
}

// League results show their own round, the others the calendar's caption for their day. A group
// day gets its matchday added, such as " (3. zápas)", and a day without a caption falls back to
// its number, as in "den 40".
std::string roundCaption(const TResult& r) {
    if (r.kind <= static_cast<int>(Competition::SecondLeague))
        return std::to_string(r.round) + ". kolo";
    const CalendarDay* d = calendarDay(r.day);
    std::string caption = d != nullptr && d->caption != nullptr ? d->caption : "";
    if (d != nullptr && d->kind == DayKind::Group)
        caption += " (" + std::to_string(d->matchday) + ". zápas)";
    return caption.empty() ? "den " + std::to_string(r.day) : caption;
}

// The home bit says which club went on. The text begins with a space so that it can follow a score
// directly, and is empty for an undecided tie, so callers append it without asking.
std::string decisionText(const ChronicleView& v, const TResult& r) {
    const int how = r.decision & kTieHowMask;
    if (how == kTieNone)
        return {};
    const std::uint16_t through = (r.decision & kTieHomeThrough) ? r.home : r.away;
    return " (postupuje " + v.clubName(through) + ", " + howText(how) + ")";
}

std::string resultText(const ChronicleView& v, const TResult& r) {
    return v.clubName(r.home) + " - " + v.clubName(r.away) + " " + std::to_string(r.homeGoals) +
           ":" + std::to_string(r.awayGoals) + decisionText(v, r);
}

namespace {

std::string winnerOf(const ChronicleView& v, const TFinalRef& f) {
    return f.winner == 0 ? "–" : v.clubName(f.winner);
}

// The manager's club: the same club every season, for he follows it.
std::uint16_t managerClubOf(const ChronicleView& v) {
    return v.managerClub();
}

} // namespace

std::vector<SeasonRow> seasonRows(const ChronicleView& v) {
    std::vector<SeasonRow> rows;
    // Rows follow the file, one for each archived season; the running season has none until its
    // archive is written.
    for (const TChronicleSeason& s : v.files().seasons) {
        SeasonRow row;
        row.year = s.year;
        row.seasonText = seasonText(s.year);
        row.champion1 = v.clubName(s.tables[0][0].club);
        row.champion2 = v.clubName(s.tables[1][0].club);
        row.cup = winnerOf(v, s.finals[kCupFinal]);
        row.uefa = winnerOf(v, s.finals[kUefaFinal]);
        row.champions = winnerOf(v, s.finals[kChampionsFinal]);
        row.manager = v.clubName(s.managerClub) + ", " + std::to_string(s.managerLeague) +
                      ".liga, " + std::to_string(s.managerPlace) + ". místo";
        rows.push_back(std::move(row));
    }
    return rows;
}

// A condition that is not set lets everything through, save the year, which falls back to the
// running one. `league` and `kind` are both compared with the result's kind, so when both are
// given they must agree. The pointers lead into the view's own results.
std::vector<const TResult*> filterResults(const ChronicleView& v, int runningYear,
                                          const ResultFilter& f) {
    const int year = f.year.value_or(runningYear);
    std::vector<const TResult*> out;
    for (const TResult& r : v.files().results) {
        if (r.year != year)
            continue;
        if (f.league && r.kind != *f.league)
            continue;
        if (f.kind && r.kind != *f.kind)
            continue;
        if (f.round && r.round != *f.round)
            continue;
        out.push_back(&r);
    }
    return out;
}

int managerSide(const ChronicleView& v, const TResult& r) {
    const std::uint16_t club = managerClubOf(v);
    return r.home == club ? 1 : r.away == club ? 2 : 0;
}

// Goes through the reports, not the results, and reaches each result by the position stored in the
// report. `against` 0 stands for any opponent; otherwise the club may have been on either side.
std::vector<ClubMatch> managerMatches(const ChronicleView& v, std::optional<int> year,
                                      std::optional<int> kind, std::uint16_t against) {
    std::vector<ClubMatch> out;
    for (const TManagerMatch& m : v.files().reports) {
        const TResult& r = v.files().results[m.result];
        if (year && r.year != *year)
            continue;
        if (kind && r.kind != *kind)
            continue;
        if (against != 0 && r.home != against && r.away != against)
            continue;
        out.push_back({&r, &m, m.result});
    }
    return out;
}

HeadToHead headToHead(const ChronicleView& v, const std::vector<ClubMatch>& matches) {
    HeadToHead h;
    for (const ClubMatch& m : matches) {
        const TResult& r = *m.result;
        // His side: the club of his that is not the opponent's; a report is
        // always of his match.
        const int side = managerSide(v, r) != 0 ? managerSide(v, r) : 1;
        // Turns the score to his side: an away match that ended 1:3 gives mine 3 and theirs 1, a
        // win.
        const int mine = side == 1 ? r.homeGoals : r.awayGoals;
        const int theirs = side == 1 ? r.awayGoals : r.homeGoals;
        ++h.matches;
        h.scored += mine;
        h.conceded += theirs;
        if (mine > theirs)
            ++h.won;
        else if (mine == theirs)
            ++h.drawn;
        else
            ++h.lost;
    }
    return h;
}

// Rebuilds the screen's texts from the two records: the result gives clubs, score and crowd, the
// report gives coaches, lineups, scorers and messages.
ReportText reportText(const ChronicleView& v, const ClubMatch& cm) {
    const TResult& r = *cm.result;
    const TManagerMatch& m = *cm.report;
    ReportText t;
    t.title = competitionName(r.kind);
    t.stadium = cp1250ToUtf8(m.stadium.str());
    t.crowd = "( " + std::to_string(r.attendance) + " diváků )";
    t.homeName = v.clubName(r.home);
    t.awayName = v.clubName(r.away);
    t.homeCoach = "Trenér: " + v.name(m.homeCoach);
    t.awayCoach = "Trenér: " + v.name(m.awayCoach);
    const auto lineup = [&](const TLineupRef& l) {
        std::vector<std::string> places;
        // A place without a name stays in the list as empty text, so those after it keep their
        // position against the line counts.
        for (std::uint32_t p : l.places)
            places.push_back(v.name(p));
        return lineupTextOf(places, {l.defenders, l.midfielders, l.forwards});
    };
    t.homeLineup = lineup(m.homeLineup);
    t.awayLineup = lineup(m.awayLineup);
    t.score = std::to_string(r.homeGoals) + ":" + std::to_string(r.awayGoals) + decisionText(v, r);
    std::vector<GoalLine> home, away;
    int halfHome = 0, halfAway = 0;
    // Minute 0 marks an unused entry. The half-time score is not stored but counted here, with
    // minute 45 still in the first half: home goals at 12 and 45 and an away goal at 46 give
    // (2:0).
    for (const TGoalRef& g : m.goals) {
        if (g.minute == 0)
            continue;
        GoalLine line{g.minute, std::to_string(g.minute) + ". " + v.name(g.name)};
        (g.side == 1 ? home : away).push_back(line);
        if (g.minute <= 45)
            ++(g.side == 1 ? halfHome : halfAway);
    }
    for (const GoalLine& g : sortedGoalLines(home))
        t.homeScorers.push_back(g.text);
    for (const GoalLine& g : sortedGoalLines(away))
        t.awayScorers.push_back(g.text);
    t.halfTime = "(" + std::to_string(halfHome) + ":" + std::to_string(halfAway) + ")";
    for (const TToldRef& told : m.told) {
        if (told.what == kToldNone)
            continue;
        if (told.what == kToldInjury)
            t.told.push_back(v.name(told.name) + " se zranil a nebude moci hrát v přístích " +
                             std::to_string(told.matches) + " zápasech!");
        else
            t.told.push_back(v.name(told.name) + toldText(told.what));
    }
    return t;
}

// A career line holds only a club reference, so the caller passes the name to show.
PlayerSeasonRow careerRow(const TCareerLine& c, std::string club) {
    PlayerSeasonRow row;
    row.year = c.year;
    row.season = seasonText(c.year);
    row.club = std::move(club);
    row.league = c.league;
    row.age = c.age;
    row.leagueMatches = c.leagueMatches;
    row.leagueGoals = c.leagueGoals;
    row.cupMatches = c.cupMatches;
    row.cupGoals = c.cupGoals;
    row.euroMatches = c.euroMatches;
    row.euroGoals = c.euroGoals;
    row.domesticYellows = c.domesticYellows;
    row.domesticReds = c.domesticReds;
    row.euroYellows = c.euroYellows;
    row.euroReds = c.euroReds;
    return row;
}

std::vector<PlayerSeasonRow> playerSeasons(const ChronicleView& v, std::uint32_t player) {
    std::vector<PlayerSeasonRow> rows;
    for (const TCareerLine& c : v.files().careers)
        if (c.player == player)
            rows.push_back(careerRow(c, v.clubName(c.club)));
    return rows;
}

// The pointer leads into the view and is valid only as long as the view is.
const TChronicleSeason* findSeason(const ChronicleView& v, int year) {
    for (const TChronicleSeason& s : v.files().seasons)
        if (s.year == year)
            return &s;
    return nullptr;
}

int runningYear(Game& game) {
    return seasonYear(game.files());
}

// Goes through the loaded careers, results and reports, and reads only the deals from the store.
// Comparisons are strict, so among equals the earlier one keeps the record.
RecordsView recordsView(const ChronicleView& v, Store& files) {
    RecordsView out;
    const ChronicleFiles& c = v.files();
    // A keeper's goals are those he let in, so keepers have to be known before the career lines
    // are compared, or they would head the scorers.
    std::unordered_set<std::uint32_t> keepers;
    for (const TPlayerName& p : c.players)
        if (p.keeper)
            keepers.insert(p.player);
    // The most league goals in a season and the all-time scorers of the 1st league.
    const TCareerLine* best = nullptr;
    std::unordered_map<std::uint32_t, int> firstLeague;
    for (const TCareerLine& l : c.careers) {
        if (keepers.count(l.player) != 0)
            continue;
        if (best == nullptr || l.leagueGoals > best->leagueGoals)
            best = &l;
        if (l.league == 1)
            firstLeague[l.player] += l.leagueGoals;
    }
    out.mostGoals = best == nullptr || best->leagueGoals == 0
                        ? "–"
                        : v.playerName(best->player) + " (" + v.clubName(best->club) + ", " +
                              seasonText(best->year) + "): " + std::to_string(best->leagueGoals) +
                              " gólů";
    std::vector<std::pair<std::uint32_t, int>> all(firstLeague.begin(), firstLeague.end());
    // The map gives its entries in no fixed order; breaking ties by identity makes equal scorers
    // come out the same way each time.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    for (std::size_t i = 0; i < all.size() && i < 20; ++i)
        if (all[i].second > 0)
            out.firstLeagueScorers.emplace_back(v.playerName(all[i].first), all[i].second);
    // The biggest win and the record crowd, of every match kept.
    const TResult* win = nullptr;
    const TResult* crowd = nullptr;
    for (const TResult& r : c.results) {
        const int margin = std::abs(r.homeGoals - r.awayGoals);
        // A draw is no win and is passed over. At the same margin more goals decide: 5:1 beats
        // 4:0, both by 4, because 6 goals are more than 4.
        if (margin > 0 && (win == nullptr || margin > std::abs(win->homeGoals - win->awayGoals) ||
                           (margin == std::abs(win->homeGoals - win->awayGoals) &&
                            r.homeGoals + r.awayGoals > win->homeGoals + win->awayGoals)))
            win = &r;
        if (crowd == nullptr || r.attendance > crowd->attendance)
            crowd = &r;
    }
    const auto when = [](const TResult& r) {
        return " (" + competitionName(r.kind) + ", " + seasonText(r.year) + ", " + roundCaption(r) +
               ")";
    };
    out.biggestWin = win == nullptr ? "–" : resultText(v, *win) + when(*win);
    out.recordAttendance = crowd == nullptr
                               ? "–"
                               : std::to_string(crowd->attendance) +
                                     " diváků: " + resultText(v, *crowd) + when(*crowd);
    // The manager's deals: the finished seasons' and the running one's.
    TDeal purchase, sale;
    int purchaseYear = 0, saleYear = 0;
    for (const TCareerSeason& s : readCareer(files)) {
        if (s.purchase.amount > purchase.amount) {
            purchase = s.purchase;
            purchaseYear = s.year;
        }
        if (s.sale.amount > sale.amount) {
            sale = s.sale;
            saleYear = s.year;
        }
    }
    const TSeasonDeals running = readSeasonDeals(files);
    const int runningYear = readLastHistory(files).year;
    if (running.purchase.amount > purchase.amount) {
        purchase = running.purchase;
        purchaseYear = runningYear;
    }
    if (running.sale.amount > sale.amount) {
        sale = running.sale;
        saleYear = runningYear;
    }
    const auto deal = [](const TDeal& d, int year) {
        return d.amount == 0 ? std::string("–")
                             : cp1250ToUtf8(d.player.str()) + " za " + zobrazKc(d.amount) + " (" +
                                   seasonText(year) + ")";
    };
    out.biggestPurchase = deal(purchase, purchaseYear);
    out.biggestSale = deal(sale, saleYear);
    // The manager's longest run of league matches without a defeat.
    const std::uint16_t club = managerClubOf(v);
    // `runFrom` is the first match of the run now counted, `bestFrom` and `bestTo` are the ends of
    // the longest. For win, draw, defeat, win, win, draw the first run reaches 2; the second
    // passes it only at its third match, and the best becomes 3, from the fourth match to the
    // sixth.
    int run = 0, longest = 0;
    const TResult* runFrom = nullptr;
    const TResult *bestFrom = nullptr, *bestTo = nullptr;
    for (const TManagerMatch& m : c.reports) {
        const TResult& r = c.results[m.result];
        // Cup and European matches neither lengthen the run nor end it.
        if (r.kind > static_cast<int>(Competition::SecondLeague))
            continue;
        const int side = r.home == club ? 1 : r.away == club ? 2 : club == 0 ? 1 : 0;
        if (side == 0)
            continue;
        const int mine = side == 1 ? r.homeGoals : r.awayGoals;
        const int theirs = side == 1 ? r.awayGoals : r.homeGoals;
        if (mine < theirs) {
            run = 0;
            continue;
        }
        if (run++ == 0)
            runFrom = &r;
        if (run > longest) {
            longest = run;
            bestFrom = runFrom;
            bestTo = &r;
        }
    }
    // bestFrom and bestTo are set whenever `longest` rises above 0, so they are followed only in
    // that case.
    out.unbeatenRun = longest == 0
                          ? "–"
                          : counted(longest, "zápas", "zápasy", "zápasů") + " (" +
                                seasonText(bestFrom->year) + " " + roundCaption(*bestFrom) + " – " +
                                seasonText(bestTo->year) + " " + roundCaption(*bestTo) + ")";
    return out;
}

} // namespace dravelin
