/*
 * Checks the chronicle's records at two levels: each record on its own for values out of range or
 * at odds with each other, then the references between the files. The reference pass is one
 * template, run either over vectors that readChronicle() has filled or over records decoded one at
 * a time from the files' bytes. Its steps build on each other: the seasons must be proved
 * ascending before the career lines are looked up among them. The first failure ends the run,
 * because the refusing functions do not return.
 */
#include "records/chronicle.h"

#include "records/checks.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>

namespace dravelin {

namespace {

// Accepts 0 for no decision, or a way of deciding together with exactly one side through. So 0x13
// (lots, home through) passes, while 0x10 (a side but no way), 0x03 (a way but no side) and 0x33
// (both sides) are refused.
void checkDecision(const fs::path& file, std::size_t index, std::uint8_t d) {
    const int how = d & kTieHowMask;
    const int through = d & (kTieHomeThrough | kTieAwayThrough);
    // A bit outside the two masks, such as 0x04, would vanish in how and through, so it is tested
    // on the whole byte.
    const bool known = (d & ~(kTieHowMask | kTieHomeThrough | kTieAwayThrough)) == 0;
    const bool oneSide = through == kTieHomeThrough || through == kTieAwayThrough;
    if (!known || (how == kTieNone) != (through == 0) || (how != kTieNone && !oneSide))
        refuseRecord(file, index, "neplatné rozhodnutí dvojice " + std::to_string(d));
}

} // namespace

void checkRecord(const fs::path& file, std::size_t index, const TChronicleClub& c) {
    checkTexts(file, index, c);
}

void checkRecord(const fs::path& file, std::size_t index, const TChronicleName& n) {
    checkTexts(file, index, n);
}

void checkRecord(const fs::path& file, std::size_t index, const TResult& r) {
    // The day is unsigned, so the upper bound alone is enough.
    if (r.day > 76)
        refuseRecord(file, index, "neplatný den " + std::to_string(r.day));
    if (r.kind < 1 || r.kind > 5)
        refuseRecord(file, index, "neplatná soutěž " + std::to_string(r.kind));
    // The first half ties kinds 1 and 2 to rounds 1 to 30. The second is still needed: kind 3 with
    // round 31 passes the first, since neither side of it holds, and only the demand for round 0
    // refuses it.
    if ((r.kind <= 2) != (r.round >= 1 && r.round <= 30) || (r.kind > 2 && r.round != 0))
        refuseRecord(file, index, "neplatné kolo " + std::to_string(r.round));
    if (r.homeGoals > 10 || r.awayGoals > 10)
        refuseRecord(file, index, "neplatný počet gólů");
    // Club numbers count from 1, so 0 names none. The upper bound depends on the length of
    // clubs.sav and is left to checkReferences().
    if (r.home == 0 || r.away == 0)
        refuseRecord(file, index, "chybí klub");
    if (r.attendance < 0)
        refuseRecord(file, index, "záporná návštěva");
    checkDecision(file, index, r.decision);
}

void checkRecord(const fs::path& file, std::size_t index, const TManagerMatch& m) {
    checkTexts(file, index, m);
    // The three counts are added as int, so large bytes cannot wrap round to 10: 4 + 4 + 2 passes,
    // 255 + 10 + 1 gives 266 and is refused.
    for (const TLineupRef* l : {&m.homeLineup, &m.awayLineup})
        if (l->defenders + l->midfielders + l->forwards != 10)
            refuseRecord(file, index, "sestava nemá 10 hráčů v poli");
    // An unused entry must be zero throughout: no minute, no side, no name. A goal with a minute
    // needs side 1 or 2, but its name may be 0.
    for (const TGoalRef& g : m.goals)
        if (g.minute > 90 || (g.minute == 0) != (g.side == 0) || g.side > 2 ||
            (g.minute == 0 && g.name != 0))
            refuseRecord(file, index, "neplatný gól");
    // The kind of news and the name come together or not at all, so a entry with only one of the
    // two is refused.
    for (const TToldRef& t : m.told)
        if (t.what > kToldLast || (t.what == kToldNone) != (t.name == 0))
            refuseRecord(file, index, "neplatná zpráva o hráči");
}

void checkRecord(const fs::path& file, std::size_t index, const TChronicleSeason& s) {
    if (s.managerLeague < 1 || s.managerLeague > 2)
        refuseRecord(file, index, "neplatná liga " + std::to_string(s.managerLeague));
    if (s.managerPlace < 1 || s.managerPlace > 16)
        refuseRecord(file, index, "neplatné umístění " + std::to_string(s.managerPlace));
    // Winner and finalist are both given or both 0. Of the ways to decide a tie only lots may
    // stand here, so aggregate and away goals are refused.
    for (const TFinalRef& f : s.finals)
        if ((f.winner == 0) != (f.finalist == 0) || (f.how != kTieNone && f.how != kTieLots))
            refuseRecord(file, index, "neplatné finále");
}

void checkRecord(const fs::path& file, std::size_t index, const TCareerLine& c) {
    // Identity 0 is kept for an unknown player, so a line carrying it could not be told apart from
    // one without a player.
    if (c.player == 0)
        refuseRecord(file, index, "hráč bez identity");
    if (c.league < 1 || c.league > 2)
        refuseRecord(file, index, "neplatná liga " + std::to_string(c.league));
}

void checkRecord(const fs::path& file, std::size_t index, const TPlayerName& p) {
    checkTexts(file, index, p);
    if (p.player == 0)
        refuseRecord(file, index, "hráč bez identity");
    if (p.keeper > 1)
        refuseRecord(file, index, "neplatný příznak brankáře");
}

// The references are checked last because they need the sizes of the other files. A missing file
// counts as empty, so results without clubs.sav are refused at the first result, whose club number
// exceeds 0.
ChronicleFiles readChronicle(Store& files) {
    ChronicleFiles c;
    c.clubs = readChronicleFile<TChronicleClub>(files, kChronicleClubsFile);
    c.names = readChronicleFile<TChronicleName>(files, kChronicleNamesFile);
    c.results = readChronicleFile<TResult>(files, kResultsFile);
    c.reports = readChronicleFile<TManagerMatch>(files, kReportsFile);
    c.seasons = readChronicleFile<TChronicleSeason>(files, kSeasonsFile);
    c.careers = readChronicleFile<TCareerLine>(files, kCareersFile);
    c.players = readChronicleFile<TPlayerName>(files, kPlayerNamesFile);
    checkChronicle(files, c);
    return c;
}

namespace {

// The records of a file as its bytes hold them, each decoded and checked as
// it is reached, so that a whole file is checked without a copy of it.
template <class R> class RecordsOf {
public:
    // Whole records are demanded first, so the division in size() leaves no remainder and an index
    // below size() stays within the bytes. The bytes and the name are only viewed and must outlive
    // this object.
    RecordsOf(const Store& store, std::string_view name, std::span<const std::uint8_t> bytes)
        : store_(store), name_(name), bytes_(bytes) {
        checkWholeRecords(store.path(name), bytes.size(), R::kSize);
    }
    std::size_t size() const { return bytes_.size() / R::kSize; }
    // Returns a fresh record by value and repeats the decoding and the check on each call, so
    // callers should index once and keep the result.
    R operator[](std::size_t i) const {
        R r;
        decodeRecord(bytes_.data() + i * R::kSize, r);
        checkRecordIn(store_, name_, i, r);
        return r;
    }

private:
    const Store& store_;
    std::string_view name_;
    std::span<const std::uint8_t> bytes_;
};

// Finds the first record whose player an earlier record of the same group
// (a season's career lines, the names) named. The game numbers its players
// from 1 up, so an array marked by identity finds a repeat in one pass; an
// identity beyond what the file's records could need is looked for in a hash
// set instead.
class Repeats {
public:
    // Bounds the array by the amount of data: 100 records give a limit of 66336. Without it a
    // single damaged identity near the top of 32 bits would ask for gigabytes of memory.
    explicit Repeats(std::size_t records) : limit_(8 * records + 65536) {}

    // The first of `ids` (the group's players, in the records' order) that
    // repeats an earlier one; none when all differ.
    std::optional<std::size_t> first(const std::vector<std::uint32_t>& ids) {
        // A new group number makes the marks of earlier groups stale without clearing the array.
        // The first group is 1, so the zeros that resize() fills in mean "not met".
        ++group_;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            const std::uint32_t id = ids[k];
            // Starts over from the first identity, as those before k are marked only in the array
            // and not in the set. The position found is the same either way.
            if (id >= limit_)
                return byHashing(ids);
            // At least doubles the array, so slowly rising identities do not cause a resize each.
            // For 5, 9, 5 it grows to 6, then to 12, and the third identity is reported at
            // position 2.
            if (id >= seen_.size())
                seen_.resize(std::max<std::size_t>(std::size_t{id} + 1, 2 * seen_.size()));
            if (seen_[id] == group_)
                return k;
            seen_[id] = group_;
        }
        return std::nullopt;
    }

private:
    static std::optional<std::size_t> byHashing(const std::vector<std::uint32_t>& ids) {
        std::unordered_set<std::uint32_t> seen;
        for (std::size_t k = 0; k < ids.size(); ++k)
            if (!seen.insert(ids[k]).second)
                return k;
        return std::nullopt;
    }

    std::size_t limit_;
    std::vector<std::uint32_t> seen_; // the group in which an identity was last met
    std::uint32_t group_ = 0;
};

// The references between the files, each record of `c`'s results, reports,
// careers and players reached once, in order.
template <class Files> void checkReferences(const Store& files, const Files& c) {
    const std::size_t clubs = c.clubs.size(), names = c.names.size();
    // References count from 1, so a number equal to the count of clubs is still valid. The flag
    // says whether 0, meaning no club, is allowed in this place.
    const auto club = [&](const char* file, std::size_t i, std::uint32_t ref, bool optional) {
        if ((ref == 0 && !optional) || ref > clubs)
            refuseRecord(files.path(file), i, "odkaz na neznámý klub " + std::to_string(ref));
    };
    // Name 0 stands for no name and is accepted wherever a name is referred to.
    const auto name = [&](const char* file, std::size_t i, std::uint32_t ref) {
        if (ref > names)
            refuseRecord(files.path(file), i, "odkaz na neznámé jméno " + std::to_string(ref));
    };
    for (std::size_t i = 0; i < c.results.size(); ++i) {
        // Where the files are viewed, indexing yields a temporary. Binding it to a const reference
        // keeps it alive for the loop body, and the same line avoids a copy when the files are
        // vectors.
        const TResult& r = c.results[i];
        club(kResultsFile, i, r.home, false);
        club(kResultsFile, i, r.away, false);
    }
    const std::size_t results = c.results.size();
    std::uint32_t lastResult = 0;
    for (std::size_t i = 0; i < c.reports.size(); ++i) {
        const TManagerMatch& m = c.reports[i];
        // Result numbers count from 0, unlike clubs and names, and must rise strictly, so no match
        // has two reports. The test for i lets the first report name result 0, which is also what
        // lastResult starts with.
        if (m.result >= results || (i > 0 && m.result <= lastResult))
            refuseRecord(files.path(kReportsFile), i,
                         "odkaz na neznámý zápas " + std::to_string(m.result));
        lastResult = m.result;
        name(kReportsFile, i, m.homeCoach);
        name(kReportsFile, i, m.awayCoach);
        for (const TLineupRef* l : {&m.homeLineup, &m.awayLineup})
            for (std::uint32_t p : l->places)
                name(kReportsFile, i, p);
        for (const TGoalRef& g : m.goals)
            name(kReportsFile, i, g.name);
        for (const TToldRef& t : m.told)
            name(kReportsFile, i, t.name);
    }
    for (std::size_t i = 0; i < c.seasons.size(); ++i) {
        const TChronicleSeason& s = c.seasons[i];
        // Strictly rising years rule out a season archived twice and are what the binary search
        // for the career lines relies on.
        if (i > 0 && s.year <= c.seasons[i - 1].year)
            refuseRecord(files.path(kSeasonsFile), i,
                         "sezóna " + std::to_string(s.year) + " nenásleduje po předchozí");
        club(kSeasonsFile, i, s.managerClub, false);
        for (const auto& table : s.tables)
            for (const TTableRow& r : table)
                club(kSeasonsFile, i, r.club, false);
        for (const auto* lists : {&s.scorers, &s.keepers})
            for (const auto& list : *lists)
                for (const TStatRow& r : list) {
                    club(kSeasonsFile, i, r.club, true);
                    name(kSeasonsFile, i, r.name);
                }
        // None promoted from the lower leagues when the season ended the game.
        for (const auto* pair : {&s.upToFirst, &s.downFromFirst, &s.upToSecond, &s.downFromSecond})
            for (std::uint16_t ref : *pair)
                club(kSeasonsFile, i, ref, pair == &s.upToSecond);
        for (const TFinalRef& f : s.finals) {
            club(kSeasonsFile, i, f.winner, true);
            club(kSeasonsFile, i, f.finalist, true);
        }
    }
    // A season's lines stand together, the seasons in order, each player
    // once a season, and every season of a line is archived.
    std::vector<std::uint32_t> season;
    Repeats repeats(c.careers.size() + c.players.size());
    std::size_t first = 0; // the season's first line
    // Checks the lines gathered for one season and empties the list for the next. A position in
    // the list becomes a record number by adding first, so this must run before first moves on.
    const auto onceEach = [&] {
        if (const auto again = repeats.first(season))
            refuseRecord(files.path(kCareersFile), first + *again,
                         "hráč " + std::to_string(season[*again]) + " je v sezóně dvakrát");
        season.clear();
    };
    std::uint16_t year = 0;
    for (std::size_t i = 0; i < c.careers.size(); ++i) {
        const TCareerLine& l = c.careers[i];
        club(kCareersFile, i, l.club, false);
        // The test for i makes the first line open a season even if its year is 0, the starting
        // value of year.
        if (i == 0 || l.year != year) {
            // A return to an earlier year is refused, which also keeps a season's lines together:
            // in 1997, 1998, 1997 the third line fails.
            if (i > 0 && l.year < year)
                refuseRecord(files.path(kCareersFile), i,
                             "sezóna " + std::to_string(l.year) + " nenásleduje po předchozí");
            const auto s = std::lower_bound(
                c.seasons.begin(), c.seasons.end(), l.year,
                [](const TChronicleSeason& a, std::uint16_t y) { return a.year < y; });
            // The search gives the first season not before the year, which may be a later one:
            // with 1996 and 1998 archived, 1997 lands on 1998 and is refused.
            if (s == c.seasons.end() || s->year != l.year)
                refuseRecord(files.path(kCareersFile), i,
                             "odkaz na neznámou sezónu " + std::to_string(l.year));
            onceEach();
            first = i;
            year = l.year;
        }
        season.push_back(l.player);
    }
    // The loop checks a season only when the next one begins, so the last season is checked here.
    // With no career lines the list is empty and passes.
    onceEach();
    std::vector<std::uint32_t> players;
    players.reserve(c.players.size());
    for (std::size_t i = 0; i < c.players.size(); ++i)
        players.push_back(c.players[i].player);
    // The whole file forms one group, as an identity may appear in it once, whatever the season.
    if (const auto again = repeats.first(players))
        refuseRecord(files.path(kPlayerNamesFile), *again,
                     "hráč " + std::to_string(players[*again]) + " je uveden dvakrát");
}

} // namespace

// Looks only at references and order; the ranges inside each record are not tested again here.
void checkChronicle(const Store& files, const ChronicleFiles& c) {
    checkReferences(files, c);
}

void checkChronicleFiles(Store& files) {
    // Only the seasons are read whole: the careers look them up.
    struct Viewed {
        std::vector<Store::FileBytes> holders;
        std::span<const std::uint8_t> bytes(Store& files, const char* name) {
            // A missing file gives an empty span, which holds zero records.
            if (!files.exists(name))
                return {};
            return files.view(name, holders.emplace_back());
        }
    } viewed;
    // The members bear the names of those in ChronicleFiles because checkReferences() is written
    // against both. The seasons must be a vector, since the search needs iterators and RecordsOf
    // has none.
    struct Files {
        RecordsOf<TChronicleClub> clubs;
        RecordsOf<TChronicleName> names;
        RecordsOf<TResult> results;
        RecordsOf<TManagerMatch> reports;
        std::vector<TChronicleSeason> seasons;
        RecordsOf<TCareerLine> careers;
        RecordsOf<TPlayerName> players;
    } const c{
        {files, kChronicleClubsFile, viewed.bytes(files, kChronicleClubsFile)},
        {files, kChronicleNamesFile, viewed.bytes(files, kChronicleNamesFile)},
        {files, kResultsFile, viewed.bytes(files, kResultsFile)},
        {files, kReportsFile, viewed.bytes(files, kReportsFile)},
        readChronicleFile<TChronicleSeason>(files, kSeasonsFile),
        {files, kCareersFile, viewed.bytes(files, kCareersFile)},
        {files, kPlayerNamesFile, viewed.bytes(files, kPlayerNamesFile)},
    };
    // The reference pass asks clubs and names only for their counts, so their records would go
    // unchecked. Indexing each one runs its check, and the value is dropped.
    for (std::size_t i = 0; i < c.clubs.size(); ++i)
        (void)c.clubs[i];
    for (std::size_t i = 0; i < c.names.size(); ++i)
        (void)c.names[i];
    checkReferences(files, c);
}

} // namespace dravelin
