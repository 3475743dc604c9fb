/*
 * Loads the players of all leagues into memory and lets them be searched, sorted, shown and
 * compared, and keeps the shortlist and the scout notes on disk. The PlayerFinder constructor
 * reads the files once. Its methods here then work on that snapshot and pass players around as
 * indices into players_, with folded_ holding the search text at the same index. The free
 * functions at the end work on the files directly, so a finder built earlier does not see their
 * changes. Text is compared after folding, which drops case and accents.
 */
#include "transfers/finder.h"

#include "core/money.h"
#include "records/cp1250.h"
#include "records/slottransaction.h"
#include "transfers/scout.h"
#include "transfers/trade.h"

#include <algorithm>
#include <stdexcept>

namespace dravelin {

namespace {

// The base letter of every code page 1250 byte, lower case; 0 where the
// byte is no letter with a base.
const std::array<char, 256>& foldTable() {
    // Built once, on the first call, and shared by later calls.
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 128; ++b)
            t[static_cast<std::size_t>(b)] =
                static_cast<char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
        struct Base {
            const char* letters;
            char base;
        };
        static constexpr Base kBases[] = {
            {"áäàâăąÁÄÀÂĂĄ", 'a'}, {"čćçČĆÇ", 'c'}, {"ďđĎĐ", 'd'}, {"éěëęÉĚËĘ", 'e'},
            {"íîÍÎ", 'i'},         {"ĺľłĹĽŁ", 'l'}, {"ňńŇŃ", 'n'}, {"óöôőÓÖÔŐ", 'o'},
            {"řŕŘŔ", 'r'},         {"šśşŠŚŞ", 's'}, {"ťţŤŢ", 't'}, {"úůüűÚŮÜŰ", 'u'},
            {"ýÝ", 'y'},           {"žźżŽŹŻ", 'z'}, {"ß", 's'}};
        // The letters are converted to code page 1250 first, so each accented letter is one byte
        // and can index the table. The cast to an unsigned byte is needed because char may be
        // signed, and a letter above 127 would give a negative index.
        for (const Base& b : kBases)
            for (const char c : utf8ToCp1250(b.letters))
                t[static_cast<std::uint8_t>(c)] = b.base;
        return t;
    }();
    return table;
}

// Folds byte for byte, so the length stays the same and bytes without a base letter pass through.
// "Šťastný" becomes "stastny", while "ß" becomes a single "s", so "gross" does not match "Groß".
std::string foldCp1250(std::string_view cp1250) {
    const auto& t = foldTable();
    std::string out;
    out.reserve(cp1250.size());
    for (const char c : cp1250) {
        const char f = t[static_cast<std::uint8_t>(c)];
        out.push_back(f != 0 ? f : c);
    }
    return out;
}

int matchesOf(const TPlayer& p) {
    return p.leagueMatches + p.cupMatches + p.euroMatches;
}
int goalsOf(const TPlayer& p) {
    return p.leagueGoals + p.cupGoals + p.euroGoals;
}

// Three-way comparison giving -1, 0 or 1 and using only the < of the type. The sort needs the sign
// to turn the order round without disturbing equal rows.
template <class T> int order(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

std::string foldForSearch(std::string_view utf8) {
    return foldCp1250(utf8ToCp1250(utf8));
}

std::optional<FinderColumn> finderColumn(std::string_view name) {
    // Accepts either the column's name or its heading, compared exactly, with case and accents.
    for (int c = 0; c < kFinderColumns; ++c)
        if (name == kFinderColumnNames[static_cast<std::size_t>(c)] ||
            name == kFinderHeadings[static_cast<std::size_t>(c)])
            return static_cast<FinderColumn>(c);
    return std::nullopt;
}

std::optional<Line> positionFilter(std::string_view utf8) {
    const std::string f = foldForSearch(utf8);
    // An empty text is a prefix of everything and would pick the goalkeepers, so it is turned away
    // first.
    if (f.empty())
        return std::nullopt;
    for (const Line line : {Line::Goalkeeper, Line::Defender, Line::Midfielder, Line::Forward}) {
        const std::string text = foldCp1250(positionText(line));
        // A prefix is enough. When several positions begin with the text, the first in the order
        // of the loop wins. Unknown text gives the same empty result as no text, so a caller who
        // must tell them apart has to test for empty input itself.
        if (text.compare(0, f.size(), f) == 0)
            return line;
    }
    return std::nullopt;
}

std::string noteDate(const TScoutNote& note) {
    // The note stores the year its season began: year 2001 and day 5 give "2001/2002, den 5".
    return std::to_string(note.year) + "/" + std::to_string(note.year + 1) + ", den " +
           std::to_string(note.day);
}

std::string noteText(const TScoutNote& note) {
    return scoutReport(note.seen, note.club.str());
}

PlayerFinder::PlayerFinder(Store& files, const TGameState& state) {
    notebook_ = readNotebook(files);
    // The first pass reads the files and counts the players, so that the second can fill both
    // vectors without reallocating.
    std::size_t total = 0;
    std::array<std::vector<TClub>, kLeagues> clubs;
    std::array<std::vector<TPlayer>, kLeagues> squads;
    for (int n = 1; n <= kLeagues; ++n) {
        clubs[static_cast<std::size_t>(n - 1)] = readAllRecords<TClub>(files, clubFileName(n));
        squads[static_cast<std::size_t>(n - 1)] = readAllRecords<TPlayer>(files, playerFileName(n));
        // The count stored with the club is capped at kSquadSlots here and again below, so that
        // the two passes agree.
        for (const TClub& c : clubs[static_cast<std::size_t>(n - 1)])
            total += std::min<std::size_t>(c.playerCount, kSquadSlots);
    }
    players_.reserve(total);
    folded_.reserve(total);
    for (int n = 1; n <= kLeagues; ++n) {
        const auto& leagueClubs = clubs[static_cast<std::size_t>(n - 1)];
        const auto& block = squads[static_cast<std::size_t>(n - 1)];
        auto& first = firstOfClub_[static_cast<std::size_t>(n - 1)];
        for (std::size_t c = 0; c < leagueClubs.size(); ++c) {
            const TClub& club = leagueClubs[c];
            const int r = static_cast<int>(c) + 1;
            // Recorded before the club's players are added. A club with no players therefore gets
            // the start of the next one, which indexOf detects by comparing the club number.
            first.push_back(static_cast<int>(players_.size()));
            const std::vector<PlayerId> ids = squadIds(files, n, r);
            const std::string clubName = cp1250ToUtf8(club.name.str());
            const std::string clubFolded = foldCp1250(club.name.str());
            const bool own = n == state.league && r == state.clubIndex;
            const std::size_t count = std::min<std::size_t>(club.playerCount, kSquadSlots);
            // Each club owns a fixed block of kSquadSlots records however many players it has, so
            // the third club starts at 2 * kSquadSlots. The check comes before the first read of
            // the block, because a short file would otherwise be read past its end.
            if (c * kSquadSlots + count > block.size())
                throw IoError(files.path(playerFileName(n)),
                              "klub " + std::to_string(r) + " nemá celou soupisku");
            for (std::size_t i = 0; i < count; ++i) {
                const TPlayer& p = block[c * kSquadSlots + i];
                FoundPlayer& f = players_.emplace_back();
                // The id list may be shorter than the squad. A player beyond its end gets 0, which
                // stands for no identity.
                f.id = i < ids.size() ? ids[i] : 0;
                f.league = n;
                f.club = r;
                // League, club and slot count from 1 as elsewhere in the records, while vector
                // indices count from 0.
                f.slot = static_cast<int>(i) + 1;
                f.player = p;
                f.clubName = clubName;
                f.name = cp1250ToUtf8(p.surname.str() + " " + p.firstName.str());
                f.matches = matchesOf(p);
                f.goals = goalsOf(p);
                f.price = TradeWindow::price(p, club.country.str());
                f.own = own;
                Folded& fo = folded_.emplace_back();
                // Both orders are stored, as in "jan novak|novak jan", so one substring search
                // finds the player whichever way the name is typed. The bar keeps the halves
                // apart, and sort relies on it to find the surname-first part.
                fo.name = foldCp1250(p.firstName.str() + " " + p.surname.str() + "|" +
                                     p.surname.str() + " " + p.firstName.str());
                fo.club = clubFolded;
                for (std::size_t k = 0; k < 3; ++k) {
                    // Upper-cased to match what search does with the filter's nationality. Only
                    // plain a to z are changed.
                    const char ch = static_cast<char>(p.nationality.at(k));
                    fo.nation[k] = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
                }
                // Players without an identity stay out of the map, or they would all share the key
                // 0. The index is that of the player just added.
                if (f.id != 0)
                    byId_.emplace(f.id, static_cast<int>(players_.size()) - 1);
            }
        }
    }
    // Walks the notebook forwards and overwrites, so a player with several notes ends with the
    // last one. Notes on players no longer in any squad are passed over.
    for (std::size_t k = 0; k < notebook_.size(); ++k) {
        const int i = indexOfId(notebook_[k].player);
        if (i >= 0)
            players_[static_cast<std::size_t>(i)].report = static_cast<int>(k);
    }
    // Has to run after the squads are loaded, since indexOfId needs byId_ filled. A followed
    // player who is in no squad keeps his row, with found at -1.
    for (const TShortlistEntry& e : readShortlist(files)) {
        ShortlistRow& row = shortlist_.emplace_back();
        row.entry = e;
        row.found = indexOfId(e.player);
        // Searches the notebook from the end for the last note on the player. It does not go
        // through players_, so a player missing from the squads still gets his report. The
        // decrement inside the condition lets the unsigned counter stop at 0.
        for (std::size_t k = notebook_.size(); k-- > 0;)
            if (notebook_[k].player == e.player) {
                row.report = static_cast<int>(k);
                break;
            }
    }
}

int PlayerFinder::indexOf(int league, int club, int slot) const {
    if (league < 1 || league > kLeagues)
        return -1;
    const auto& first = firstOfClub_[static_cast<std::size_t>(league - 1)];
    if (club < 1 || club > static_cast<int>(first.size()) || slot < 1)
        return -1;
    // The sum can run into the next club. If club 1 has 20 players starting at index 0, slot 21
    // gives index 20, which is slot 1 of club 2. The comparison at the end turns that into -1.
    const int i = first[static_cast<std::size_t>(club - 1)] + slot - 1;
    if (i >= static_cast<int>(players_.size()))
        return -1;
    const FoundPlayer& p = players_[static_cast<std::size_t>(i)];
    return p.league == league && p.club == club && p.slot == slot ? i : -1;
}

int PlayerFinder::indexOfId(PlayerId id) const {
    const auto it = byId_.find(id);
    // Id 0 is refused explicitly, so players without an identity are never taken for one another.
    return id == 0 || it == byId_.end() ? -1 : it->second;
}

bool PlayerFinder::onShortlist(PlayerId id) const {
    return id != 0 && std::any_of(shortlist_.begin(), shortlist_.end(),
                                  [&](const ShortlistRow& r) { return r.entry.player == id; });
}

// The pointer leads into notebook_, so it must not outlive the finder. Null means the player has
// no report.
const TScoutNote* PlayerFinder::reportOf(const FoundPlayer& p) const {
    return p.report < 0 ? nullptr : &notebook_[static_cast<std::size_t>(p.report)];
}

// Returns indices in load order: by league, then club, then slot. League 0, Line::None and empty
// texts switch their test off, but the age and price limits are applied on every search, both ends
// included.
std::vector<int> PlayerFinder::search(const FinderFilter& filter) const {
    // The filter texts are folded once before the loop, the same way as folded_, or accented input
    // would not match.
    const std::string name = foldForSearch(filter.name);
    const std::string club = foldForSearch(filter.club);
    std::string nation;
    for (const char c : filter.nationality)
        nation.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    std::vector<int> out;
    out.reserve(players_.size());
    for (std::size_t i = 0; i < players_.size(); ++i) {
        const FoundPlayer& p = players_[i];
        const Folded& f = folded_[i];
        if (filter.league != 0 && p.league != filter.league)
            continue;
        if (p.player.age < filter.ageMin || p.player.age > filter.ageMax)
            continue;
        if (p.price < filter.priceMin || p.price > filter.priceMax)
            continue;
        if (filter.position != Line::None && lineOf(p.player) != filter.position)
            continue;
        // Nationality has to match in full, unlike club and name, where a part of the text is
        // enough.
        if (!nation.empty() && nation != f.nation)
            continue;
        if (!club.empty() && f.club.find(club) == std::string::npos)
            continue;
        if (!name.empty() && f.name.find(name) == std::string::npos)
            continue;
        out.push_back(static_cast<int>(i));
    }
    return out;
}

// Reorders the indices only. Both steps are stable, so rows that compare equal keep the order they
// came in: sorting by club and then by age leaves players of the same age in club order.
void PlayerFinder::sort(std::vector<int>& found, FinderColumn column, bool descending) const {
    const auto compare = [&](int ia, int ib) {
        const FoundPlayer& a = players_[static_cast<std::size_t>(ia)];
        const FoundPlayer& b = players_[static_cast<std::size_t>(ib)];
        switch (column) {
        case FinderColumn::League:
            return order(a.league, b.league);
        case FinderColumn::Club:
            return order(folded_[static_cast<std::size_t>(ia)].club,
                         folded_[static_cast<std::size_t>(ib)].club);
        case FinderColumn::Slot:
            return order(a.slot, b.slot);
        case FinderColumn::Name: {
            const std::string& fa = folded_[static_cast<std::size_t>(ia)].name;
            const std::string& fb = folded_[static_cast<std::size_t>(ib)].name;
            // the part after "|" is "surname first", as the column shows it
            return order(std::string_view(fa).substr(fa.find('|') + 1),
                         std::string_view(fb).substr(fb.find('|') + 1));
        }
        case FinderColumn::Position:
            return order(static_cast<int>(lineOf(a.player)), static_cast<int>(lineOf(b.player)));
        case FinderColumn::Age:
            return order(a.player.age, b.player.age);
        case FinderColumn::Nationality:
            return order(std::string_view(folded_[static_cast<std::size_t>(ia)].nation),
                         std::string_view(folded_[static_cast<std::size_t>(ib)].nation));
        case FinderColumn::Matches:
            return order(a.matches, b.matches);
        case FinderColumn::Goals:
            return order(a.goals, b.goals);
        case FinderColumn::Price:
            return order(a.price, b.price);
        case FinderColumn::Fitness:
        case FinderColumn::Technique: {
            const TScoutNote* ra = reportOf(a);
            const TScoutNote* rb = reportOf(b);
            if (!ra || !rb)
                return 0; // placed apart below
            return column == FinderColumn::Fitness ? order(ra->seen.fitness, rb->seen.fitness)
                                                   : order(ra->seen.technique, rb->seen.technique);
        }
        }
        return 0;
    };
    const bool byReport = column == FinderColumn::Fitness || column == FinderColumn::Technique;
    auto end = found.end();
    // Players without a report go to the end in both directions, and only the part before them is
    // sorted. If they stayed in, each would equal every reported player while those differ among
    // themselves, which is not a valid ordering for the sort.
    if (byReport)
        end = std::stable_partition(found.begin(), found.end(), [&](int i) {
            return players_[static_cast<std::size_t>(i)].report >= 0;
        });
    std::stable_sort(found.begin(), end, [&](int a, int b) {
        const int c = compare(a, b);
        // Descending tests the opposite sign instead of reversing the result, which would also
        // reverse equal rows.
        return descending ? c > 0 : c < 0;
    });
}

std::string PlayerFinder::cell(const FoundPlayer& p, FinderColumn column) const {
    switch (column) {
    case FinderColumn::League:
        return TradeWindow::kLeagueEntries[static_cast<std::size_t>(p.league - 1)];
    case FinderColumn::Club:
        return p.clubName;
    case FinderColumn::Slot:
        return std::to_string(p.slot);
    case FinderColumn::Name:
        return p.name;
    case FinderColumn::Position:
        return cp1250ToUtf8(p.player.position.str());
    case FinderColumn::Age:
        return std::to_string(p.player.age);
    case FinderColumn::Nationality:
        return cp1250ToUtf8(p.player.nationality.str());
    case FinderColumn::Matches:
        return std::to_string(p.matches);
    case FinderColumn::Goals:
        return std::to_string(p.goals);
    case FinderColumn::Price:
        return zobraz(p.price) + " Kč";
    case FinderColumn::Fitness:
    case FinderColumn::Technique: {
        const TScoutNote* r = reportOf(p);
        // Fitness and technique come only from a scout's report, so an unscouted player shows a
        // question mark rather than his real value.
        if (!r)
            return "?";
        return std::to_string(column == FinderColumn::Fitness ? r->seen.fitness
                                                              : r->seen.technique);
    }
    }
    return {};
}

std::vector<CompareRow> PlayerFinder::compare(const FoundPlayer& a, const FoundPlayer& b) const {
    std::vector<CompareRow> rows;
    for (int c = 0; c < kFinderColumns; ++c) {
        const auto column = static_cast<FinderColumn>(c);
        // The squad number is only a place within a club, so it says nothing when two players are
        // set side by side.
        if (column == FinderColumn::Slot)
            continue;
        rows.push_back(
            {kFinderHeadings[static_cast<std::size_t>(c)], cell(a, column), cell(b, column)});
    }
    // A player without a report still fills the date cell, and his empty text lets the row below
    // be left out when neither player has one.
    const auto reportCells = [&](const FoundPlayer& p) {
        const TScoutNote* r = reportOf(p);
        return r ? std::pair{noteDate(*r), noteText(*r)}
                 : std::pair{std::string("bez zprávy"), std::string()};
    };
    const auto [dateA, textA] = reportCells(a);
    const auto [dateB, textB] = reportCells(b);
    rows.push_back({"Zpráva skauta", dateA, dateB});
    if (!textA.empty() || !textB.empty())
        rows.push_back({"", textA, textB});
    return rows;
}

std::string shortlistRefusal(ShortlistResult result) {
    switch (result) {
    case ShortlistResult::AlreadyOn:
        return "Tohoto hráče už sleduješ.";
    case ShortlistResult::Full:
        return "Sledovat můžeš nejvýš " + std::to_string(kShortlistMost) + " hráčů.";
    case ShortlistResult::NoSuch:
        return "Takový sledovaný hráč není.";
    // Added and Removed are no refusals and give an empty text.
    default:
        return {};
    }
}

// An invalid position throws std::out_of_range, while a refusal the user can meet comes back as a
// result. Both happen before the transaction opens, so in those cases nothing is written.
ShortlistResult addToShortlist(Store& files, int league, int club, int slot) {
    if (league < 1 || league > kLeagues)
        throw std::out_of_range("league " + std::to_string(league) + " is not 1 to 6");
    // The league is checked before its club count is read, and the club before its record is read,
    // as each step needs the one before to be valid.
    const int clubs = clubCount(files, league);
    if (club < 1 || club > clubs)
        throw std::out_of_range("league " + std::to_string(league) + " has clubs 1 to " +
                                std::to_string(clubs));
    const TClub c = readClub(files, league, club);
    if (slot < 1 || slot > c.playerCount)
        throw std::out_of_range("club " + std::to_string(club) + " has players 1 to " +
                                std::to_string(c.playerCount));
    const PlayerId id = playerId(files, league, club, slot);
    if (id == 0)
        throw std::out_of_range("the player has no identity");
    std::vector<TShortlistEntry> list = readShortlist(files);
    // Tested before the limit, so a player already on a full list is reported as followed, not as
    // the list being full.
    if (std::any_of(list.begin(), list.end(),
                    [&](const TShortlistEntry& e) { return e.player == id; }))
        return ShortlistResult::AlreadyOn;
    if (list.size() >= kShortlistMost)
        return ShortlistResult::Full;
    const TPlayer p =
        readSquad(files, league, club, c.playerCount)[static_cast<std::size_t>(slot - 1)];
    TShortlistEntry& e = list.emplace_back();
    // The entry carries its own copy of the player's details beside the id, so they can be shown
    // even when the id is found in no squad.
    e.player = id;
    e.firstName = p.firstName;
    e.surname = p.surname;
    e.position = p.position;
    e.nationality = p.nationality;
    e.age = p.age;
    SlotTransaction unit(files);
    writeShortlist(files, list);
    unit.commit();
    return ShortlistResult::Added;
}

ShortlistResult removeFromShortlist(Store& files, int n) {
    std::vector<TShortlistEntry> list = readShortlist(files);
    if (n < 1 || n > static_cast<int>(list.size()))
        return ShortlistResult::NoSuch;
    // `n` is the place in the list counted from 1, so entries behind the removed one move up and
    // their numbers drop by one.
    list.erase(list.begin() + (n - 1));
    SlotTransaction unit(files);
    writeShortlist(files, list);
    unit.commit();
    return ShortlistResult::Removed;
}

void keepReport(Store& files, const TGameState& state, int league, int record, int slot,
                const TClub& club, const TPlayer& seen) {
    TScoutNote note;
    // The note is tied to the player by id, not by place. The club name is copied in below, so the
    // report still says where he was seen after he moves.
    note.player = playerId(files, league, record, slot);
    note.year = readLastHistory(files).year;
    // Clamped before the narrowing cast: a day of -1 is stored as 0 instead of wrapping to 255.
    note.day = static_cast<std::uint8_t>(std::clamp(state.day, 0, TDayBalance::kLastDay));
    note.league = static_cast<std::uint8_t>(league);
    note.club = club.name;
    note.seen = seen;
    // Appends without opening a transaction here, unlike the shortlist functions. Earlier notes on
    // the player stay, and the finder picks the last.
    appendNote(files, note);
}

} // namespace dravelin
