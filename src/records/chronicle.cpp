#include "records/chronicle.h"

#include "records/checks.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace dravelin {

namespace {

void checkDecision(const fs::path& file, std::size_t index, std::uint8_t d) {
    const int how = d & kTieHowMask;
    const int through = d & (kTieHomeThrough | kTieAwayThrough);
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
    if (r.day > 76)
        refuseRecord(file, index, "neplatný den " + std::to_string(r.day));
    if (r.kind < 1 || r.kind > 5)
        refuseRecord(file, index, "neplatná soutěž " + std::to_string(r.kind));
    if ((r.kind <= 2) != (r.round >= 1 && r.round <= 30) || (r.kind > 2 && r.round != 0))
        refuseRecord(file, index, "neplatné kolo " + std::to_string(r.round));
    if (r.homeGoals > 10 || r.awayGoals > 10)
        refuseRecord(file, index, "neplatný počet gólů");
    if (r.home == 0 || r.away == 0)
        refuseRecord(file, index, "chybí klub");
    if (r.attendance < 0)
        refuseRecord(file, index, "záporná návštěva");
    checkDecision(file, index, r.decision);
}

void checkRecord(const fs::path& file, std::size_t index, const TManagerMatch& m) {
    checkTexts(file, index, m);
    for (const TLineupRef* l : {&m.homeLineup, &m.awayLineup})
        if (l->defenders + l->midfielders + l->forwards != 10)
            refuseRecord(file, index, "sestava nemá 10 hráčů v poli");
    for (const TGoalRef& g : m.goals)
        if (g.minute > 90 || (g.minute == 0) != (g.side == 0) || g.side > 2 ||
            (g.minute == 0 && g.name != 0))
            refuseRecord(file, index, "neplatný gól");
    for (const TToldRef& t : m.told)
        if (t.what > kToldLast || (t.what == kToldNone) != (t.name == 0))
            refuseRecord(file, index, "neplatná zpráva o hráči");
}

void checkRecord(const fs::path& file, std::size_t index, const TChronicleSeason& s) {
    if (s.managerLeague < 1 || s.managerLeague > 2)
        refuseRecord(file, index, "neplatná liga " + std::to_string(s.managerLeague));
    if (s.managerPlace < 1 || s.managerPlace > 16)
        refuseRecord(file, index, "neplatné umístění " + std::to_string(s.managerPlace));
    for (const TFinalRef& f : s.finals)
        if ((f.winner == 0) != (f.finalist == 0) || (f.how != kTieNone && f.how != kTieLots))
            refuseRecord(file, index, "neplatné finále");
}

void checkRecord(const fs::path& file, std::size_t index, const TCareerLine& c) {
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

void checkChronicle(const Store& files, const ChronicleFiles& c) {
    const auto club = [&](const char* file, std::size_t i, std::uint32_t ref, bool optional) {
        if ((ref == 0 && !optional) || ref > c.clubs.size())
            refuseRecord(files.path(file), i, "odkaz na neznámý klub " + std::to_string(ref));
    };
    const auto name = [&](const char* file, std::size_t i, std::uint32_t ref) {
        if (ref > c.names.size())
            refuseRecord(files.path(file), i, "odkaz na neznámé jméno " + std::to_string(ref));
    };
    for (std::size_t i = 0; i < c.results.size(); ++i) {
        club(kResultsFile, i, c.results[i].home, false);
        club(kResultsFile, i, c.results[i].away, false);
    }
    std::uint32_t lastResult = 0;
    for (std::size_t i = 0; i < c.reports.size(); ++i) {
        const TManagerMatch& m = c.reports[i];
        if (m.result >= c.results.size() || (i > 0 && m.result <= lastResult))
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
    std::unordered_set<std::uint32_t> seen;
    for (std::size_t i = 0; i < c.careers.size(); ++i) {
        const TCareerLine& l = c.careers[i];
        club(kCareersFile, i, l.club, false);
        if (i == 0 || l.year != c.careers[i - 1].year) {
            if (i > 0 && l.year < c.careers[i - 1].year)
                refuseRecord(files.path(kCareersFile), i,
                             "sezóna " + std::to_string(l.year) + " nenásleduje po předchozí");
            const auto s = std::lower_bound(
                c.seasons.begin(), c.seasons.end(), l.year,
                [](const TChronicleSeason& a, std::uint16_t year) { return a.year < year; });
            if (s == c.seasons.end() || s->year != l.year)
                refuseRecord(files.path(kCareersFile), i,
                             "odkaz na neznámou sezónu " + std::to_string(l.year));
            seen.clear();
        }
        if (!seen.insert(l.player).second)
            refuseRecord(files.path(kCareersFile), i,
                         "hráč " + std::to_string(l.player) + " je v sezóně dvakrát");
    }
    seen.clear();
    for (std::size_t i = 0; i < c.players.size(); ++i) {
        if (!seen.insert(c.players[i].player).second)
            refuseRecord(files.path(kPlayerNamesFile), i,
                         "hráč " + std::to_string(c.players[i].player) + " je uveden dvakrát");
    }
}

} // namespace dravelin
