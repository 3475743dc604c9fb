/*
 * Keeps finished careers in one file that outlives the slots they came from. A slot's saved state
 * becomes an entry in fameEntry, which addToHallOfFame stores unless its key is already there; the
 * ranking and fameRows then turn the entries into display text. The checksum seals an entry on its
 * way in, and whole() tests it on the way out, so both must treat the record alike. The key
 * identifies the career, which is why settleHallOfFame can go over the same ended slots repeatedly
 * without adding them twice.
 */
#include "session/halloffame.h"

#include "day/career.h"
#include "records/cp1250.h"
#include "records/slottransaction.h"
#include "session/slots.h"

#include <algorithm>

namespace dravelin {

fs::path hallOfFameFile(const ProgramFolder& program) {
    return program.savesDir().parent_path() / kHallOfFameFileName;
}

namespace {

// Takes its copy by value so that the check field can be zeroed before hashing: the sum must not
// depend on the sum already stored, or whole() could not repeat it.
std::uint32_t checksumOf(TFameEntry e) {
    e.check = 0;
    const auto bytes = encodeRecord(e);
    std::uint32_t h = 2166136261u;
    for (const std::uint8_t b : bytes)
        h = (h ^ b) * 16777619u;
    return h;
}

// Besides the checksum, the values must make sense together. A season can bring at most four
// titles, so 2 seasons allow up to 8, and places run from 1 to 32 across two leagues of 16.
bool whole(const TFameEntry& e) {
    return e.check == checksumOf(e) && detail::textsFit(e) && e.seasons >= 1 && e.bestPlace >= 1 &&
           e.bestPlace <= 32 &&
           (e.how == TFameEntry::kDismissed || e.how == TFameEntry::kReplaced) &&
           e.titles() <= 4 * e.seasons && e.firstYear <= e.lastYear;
}

// Takes the running hash and returns it advanced, so several byte runs can be chained into one
// key. The order of the calls changes the result.
std::uint64_t fnv64(std::uint64_t h, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

void writeHallOfFame(Store& home, const std::vector<TFameEntry>& entries) {
    std::vector<std::uint8_t> bytes(entries.size() * TFameEntry::kSize);
    for (std::size_t i = 0; i < entries.size(); ++i)
        encodeRecord(entries[i], bytes.data() + i * TFameEntry::kSize);
    home.replace(kHallOfFameFileName, bytes);
}

} // namespace

std::vector<TFameEntry> readHallOfFame(Store& home) {
    if (!home.exists(kHallOfFameFileName))
        return {};
    const std::vector<std::uint8_t> bytes = home.readAll(kHallOfFameFileName);
    std::vector<TFameEntry> out;
    // A torn tail is one more damaged entry.
    for (std::size_t at = 0; at + TFameEntry::kSize <= bytes.size(); at += TFameEntry::kSize) {
        TFameEntry e;
        decodeRecord(bytes.data() + at, e);
        if (whole(e))
            out.push_back(e);
    }
    return out;
}

std::vector<TFameEntry> rankedHallOfFame(Store& home) {
    std::vector<TFameEntry> entries = readHallOfFame(home);
    std::stable_sort(entries.begin(), entries.end(), [](const TFameEntry& a, const TFameEntry& b) {
        if (a.titles() != b.titles())
            return a.titles() > b.titles();
        if (a.seasons != b.seasons)
            return a.seasons > b.seasons;
        // A smaller place is better, so this comparison runs the opposite way to the two above.
        return a.bestPlace < b.bestPlace;
    });
    return entries;
}

std::optional<TFameEntry> fameEntry(Store& files, const std::string& gameName, std::uint8_t how) {
    const TGameState state = loadGameState(files);
    const CareerSummary sum = careerSummary(files, state);
    // The calls to front() and back() and the use of sum.best below rely on this return.
    if (sum.seasons.empty())
        return std::nullopt;
    TFameEntry e;
    // The career's mark: its seasons as main.hst and career.sav hold them,
    // and its manager. A copy of the game is the same career until it plays on.
    std::uint64_t key = 14695981039346656037ull;
    // The game's name is left out of the key, so a copy under another name still matches. Changing
    // what is hashed, or its order, would give stored careers new keys and let them be added
    // again.
    key = fnv64(key, files.readAll(kMainHstName));
    if (files.exists(kCareerFileName))
        key = fnv64(key, files.readAll(kCareerFileName));
    const std::string manager = state.managerName.str();
    key = fnv64(key,
                std::span(reinterpret_cast<const std::uint8_t*>(manager.data()), manager.size()));
    e.key = key;
    e.firstYear = static_cast<std::uint16_t>(sum.seasons.front().year);
    e.lastYear = static_cast<std::uint16_t>(sum.seasons.back().year);
    // The counters are single bytes: without the cap, 300 would be stored as 44.
    e.seasons = static_cast<std::uint8_t>(std::min<std::size_t>(sum.seasons.size(), 255));
    e.leagueTitles = static_cast<std::uint8_t>(std::min(sum.leagueTitles, 255));
    e.cupTitles = static_cast<std::uint8_t>(std::min(sum.cupTitles, 255));
    e.uefaTitles = static_cast<std::uint8_t>(std::min(sum.uefaTitles, 255));
    e.clTitles = static_cast<std::uint8_t>(std::min(sum.clTitles, 255));
    e.bestPlace = static_cast<std::uint8_t>(sum.best->overallPlace());
    e.how = how;
    e.manager.set(manager);
    e.game.set(utf8ToCp1250(gameName));
    std::string clubs;
    for (const std::string& c : sum.clubs)
        clubs += (clubs.empty() ? "" : ", ") + utf8ToCp1250(c);
    e.clubs.set(clubs);
    // Must come last, as the checksum covers every field set above.
    e.check = checksumOf(e);
    return e;
}

bool addToHallOfFame(Store& home, const TFameEntry& entry) {
    std::vector<TFameEntry> entries = readHallOfFame(home);
    if (std::any_of(entries.begin(), entries.end(),
                    [&](const TFameEntry& e) { return e.key == entry.key; }))
        return false;
    // The checksum is computed afresh, so a caller may change fields of the entry before handing
    // it over.
    TFameEntry sealed = entry;
    sealed.check = checksumOf(sealed);
    entries.push_back(sealed);
    writeHallOfFame(home, entries);
    return true;
}

// Only the folder of the path is used here; the name read is kHallOfFameFileName, so the path
// should come from hallOfFameFile.
std::vector<TFameEntry> readHallOfFame(const fs::path& file) {
    Store home(file.parent_path());
    return readHallOfFame(home);
}

std::vector<TFameEntry> rankedHallOfFame(const fs::path& file) {
    Store home(file.parent_path());
    return rankedHallOfFame(home);
}

bool addToHallOfFame(const fs::path& file, const TFameEntry& entry) {
    Store home(file.parent_path());
    return addToHallOfFame(home, entry);
}

int settleHallOfFame(const ProgramFolder& program, std::optional<int> heldSlot) {
    // If the slot list cannot be read, the names stay empty and the careers are still entered,
    // without a game name.
    std::array<std::string, kSlots> names;
    try {
        for (const TSaveSlot& s : readSlotList(program).entries)
            if (s.slot < kSlots)
                names[s.slot] = cp1250ToUtf8(s.gameName.str());
    } catch (const IoError&) {
    }
    int added = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        // With no held slot the optional is empty and equals no number, so every slot is looked
        // at.
        if (heldSlot == slot)
            continue;
        const fs::path dir = program.slotDir(slot);
        if (!rawfile::exists(dir / kEndedFileName) && !rawfile::exists(dir / kMainSavName))
            continue;
        try {
            // An interrupted unit of work is settled before the state is loaded, so the career is
            // judged on settled files.
            SlotTransaction::recover(dir);
            Store files(dir);
            if (!careerEnded(files, loadGameState(files)))
                continue;
            const auto entry =
                fameEntry(files, names[static_cast<std::size_t>(slot)], TFameEntry::kDismissed);
            // Counts only entries really added, so a second run over unchanged slots adds nothing.
            // An IoError from the hall of fame's own file is caught below as well, and the loop
            // goes on.
            if (entry && addToHallOfFame(hallOfFameFile(program), *entry))
                ++added;
        } catch (const IoError&) {
            // A slot that cannot be read tells its error when it is loaded.
        }
    }
    return added;
}

// Ranks are simply positions in the given list, so it must be sorted already; equal entries still
// get successive numbers.
std::vector<FameRow> fameRows(const std::vector<TFameEntry>& ranked) {
    std::vector<FameRow> rows;
    int rank = 0;
    for (const TFameEntry& e : ranked) {
        FameRow r;
        r.rank = std::to_string(++rank) + ".";
        r.manager = cp1250ToUtf8(e.manager.str());
        r.game = cp1250ToUtf8(e.game.str());
        r.clubs = cp1250ToUtf8(e.clubs.str());
        // The last year is shown as the year its season ends: 3 seasons from 2000 to 2002 give "3
        // (2000–2003)".
        r.seasons = std::to_string(e.seasons) + " (" + std::to_string(e.firstYear) + "–" +
                    std::to_string(e.lastYear + 1) + ")";
        std::string parts;
        // Titles never won are left out: two leagues and one cup give "1. liga 2×, pohár ČMFS 1×".
        const auto part = [&](int n, const char* what) {
            if (n > 0)
                parts +=
                    (parts.empty() ? "" : ", ") + std::string(what) + " " + std::to_string(n) + "×";
        };
        part(e.leagueTitles, "1. liga");
        part(e.cupTitles, "pohár ČMFS");
        part(e.uefaTitles, "pohár UEFA");
        part(e.clTitles, "Liga mistrů");
        r.titles = std::to_string(e.titles()) + (parts.empty() ? "" : " (" + parts + ")");
        // Places above 16 belong to the second league: 16 reads "16. místo, 1. liga" and 17 reads
        // "1. místo, 2. liga".
        const int league = e.bestPlace > 16 ? 2 : 1;
        r.best = std::to_string(e.bestPlace - (league == 2 ? 16 : 0)) + ". místo, " +
                 std::to_string(league) + ". liga";
        r.how = e.how == TFameEntry::kDismissed ? "propuštění" : "hra přepsána";
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace dravelin
