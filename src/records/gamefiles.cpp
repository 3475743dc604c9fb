/*
 * Turns a league, a club and a squad place into a file name and a byte offset, then reads or
 * writes the fixed-size records there. Club r is record r - 1 of its league's club file, and its
 * players fill the run of kSquadSlots records at (r - 1) × kSquadSlots of the player file, so both
 * files must keep the clubs in the same order. Functions given a Store work through it; those
 * given a path build a Store on its folder or use the path forms of the record functions. Bad
 * numbers and wrong file lengths end in an IoError.
 */
#include "records/gamefiles.h"

#include "records/statuscodes.h"

#include <array>
#include <string_view>

namespace dravelin {

fs::path ProgramFolder::slotDir(int slot) const {
    if (slot < 0 || slot > 9)
        throw IoError(savesDir(), "neplatná pozice " + std::to_string(slot));
    return savesDir() / std::to_string(slot);
}

// Exactly one digit, so "", "10" and "a" all fail. SaveFolder appends the name to a path, so a
// separator or ".." must not get through.
bool isValidSlotName(const std::string& slotName) {
    return slotName.size() == 1 && slotName[0] >= '0' && slotName[0] <= '9';
}

SaveFolder::SaveFolder(const ProgramFolder& program, const std::string& slotName) {
    if (!isValidSlotName(slotName))
        throw IoError(program.savesDir(), "neplatný název uložené hry \"" + slotName +
                                              "\" (povolena je číslice 0 až 9)");
    dir_ = program.savesDir() / slotName;
}

fs::path SaveFolder::fixtureFile(int league) const {
    return dir_ / fixtureFileName(league);
}

namespace {

// The names of the six leagues' files are spelt once: the match rules ask
// for them thousands of times a day.
constexpr std::array<std::string_view, kLeagues> kClubFileNames = {
    "1liga.sav", "2liga.sav", "3liga.sav", "4liga.sav", "5liga.sav", "6liga.sav"};
// Entry league - 1 must spell the same name that playerFile composes: reads use this table, while
// playerRecord takes the path for its error from playerFile.
constexpr std::array<std::string_view, kLeagues> kPlayerFileNames = {
    "1liga.plr", "2liga.plr", "3liga.plr", "4liga.plr", "5liga.plr", "6liga.plr"};

// The file of league N among `names`; a league number outside 1..6 (from a
// damaged record) names a file that no folder holds.
std::string_view leagueFile(const fs::path& folder, int league,
                            const std::array<std::string_view, kLeagues>& names,
                            const char* ending) {
    if (league < 1 || league > kLeagues)
        throw IoError(folder / (std::to_string(league) + ending), "soubor chybí");
    // The names are string literals, so the returned view stays valid after the call.
    return names[static_cast<std::size_t>(league - 1)];
}

std::string_view clubFileName(const Store& files, int league) {
    return leagueFile(files.dir(), league, kClubFileNames, "liga.sav");
}

std::string_view playerFileName(const Store& files, int league) {
    return leagueFile(files.dir(), league, kPlayerFileNames, "liga.plr");
}

} // namespace

// Without a Store there is no folder to report: the error for league 0 names just "0liga.sav".
std::string_view clubFileName(int league) {
    return leagueFile({}, league, kClubFileNames, "liga.sav");
}

std::string_view playerFileName(int league) {
    return leagueFile({}, league, kPlayerFileNames, "liga.plr");
}

// Composes the path without checking the league. In clubRecord it only names the file of an error,
// after the caller's clubFileName has already refused a bad league.
fs::path clubFile(const fs::path& folder, int league) {
    return folder / (std::to_string(league) + "liga.sav");
}

fs::path playerFile(const fs::path& folder, int league) {
    return folder / (std::to_string(league) + "liga.plr");
}

// Here the number follows the word: league 3 has "liga3.los" but "3liga.sav".
std::string fixtureFileName(int league) {
    return "liga" + std::to_string(league) + ".los";
}

int clubCount(Store& files, int league) {
    return static_cast<int>(recordCount<TClub>(files, clubFileName(files, league)));
}

namespace {

// Club numbers start at 1, records at 0. Without the check r = 0 would become -1 and wrap to a
// huge index in the cast.
std::size_t clubRecord(const Store& files, int league, int r) {
    if (r < 1)
        throw IoError(clubFile(files.dir(), league), "neplatné číslo klubu " + std::to_string(r));
    return static_cast<std::size_t>(r - 1);
}

std::size_t playerRecord(const Store& files, int league, int r, int i) {
    if (r < 1 || i < 1 || i > kSquadSlots)
        throw IoError(playerFile(files.dir(), league),
                      "neplatné místo hráče " + std::to_string(r) + "/" + std::to_string(i));
    // With 40 places to a squad, place 5 of club 3 is record 2 × 40 + 4 = 84.
    return static_cast<std::size_t>(r - 1) * kSquadSlots + static_cast<std::size_t>(i - 1);
}

} // namespace

TClub readClub(Store& files, int league, int r) {
    const std::string_view name = clubFileName(files, league);
    const std::size_t index = clubRecord(files, league, r);
    std::array<std::uint8_t, TClub::kSize> bytes{};
    files.read(name, index * TClub::kSize, bytes);
    TClub club;
    decodeRecord(bytes.data(), club);
    checkRecordIn(files, name, index, club);
    return club;
}

// Reads 31 bytes, the length byte and 30 characters, instead of the whole club. checkRecordIn does
// not run here, but PStr::length caps a damaged length byte at 30.
PStr<30> readClubName(Store& files, int league, int r) {
    const std::string_view name = clubFileName(files, league);
    const std::size_t index = clubRecord(files, league, r);
    // The name is the record's first field.
    PStr<30> text;
    files.read(name, index * TClub::kSize, text.raw);
    return text;
}

// Encoding carries string tails and reserved bytes along, so a club read by readClub and written
// back differs only in the fields that were changed.
void writeClub(Store& files, int league, int r, const TClub& club) {
    const std::string_view name = clubFileName(files, league);
    const std::size_t index = clubRecord(files, league, r);
    files.write(name, index * TClub::kSize, encodeRecord(club));
}

// Element k of the result is squad place k + 1. The caller supplies the count; this function does
// not look it up in the club record.
std::vector<TPlayer> readSquad(Store& files, int league, int r, int count) {
    const std::string_view name = playerFileName(files, league);
    if (count < 0 || count > kSquadSlots)
        throw IoError(files.path(name), "počet hráčů " + std::to_string(count) + " překračuje " +
                                            std::to_string(kSquadSlots));
    std::vector<TPlayer> squad;
    // An empty squad returns before r is checked or the player file is read.
    if (count == 0)
        return squad;
    const std::size_t first = playerRecord(files, league, r, 1);
    std::array<std::uint8_t, kSquadSlots * TPlayer::kSize> bytes;
    const std::span<std::uint8_t> used(bytes.data(),
                                       static_cast<std::size_t>(count) * TPlayer::kSize);
    files.read(name, first * TPlayer::kSize, used);
    // decodeRecords takes the number of records from the span, so the vector must have its size
    // first. It must match `used`: the buffer beyond that was never filled.
    squad.resize(static_cast<std::size_t>(count));
    decodeRecords(bytes.data(), std::span<TPlayer>(squad));
    for (std::size_t k = 0; k < squad.size(); ++k)
        checkRecordIn(files, name, first + k, squad[k]);
    return squad;
}

// Changes one place only; the club's playerCount in the club file is not touched.
void writePlayer(Store& files, int league, int r, int i, const TPlayer& player) {
    const std::string_view name = playerFileName(files, league);
    const std::size_t index = playerRecord(files, league, r, i);
    files.write(name, index * TPlayer::kSize, encodeRecord(player));
}

// Places beyond squad.size() keep their old records, and playerCount is not updated here. A caller
// that changes the size of a squad must write the club as well.
void writeSquad(Store& files, int league, int r, const std::vector<TPlayer>& squad) {
    const std::string_view name = playerFileName(files, league);
    if (squad.size() > kSquadSlots)
        throw IoError(files.path(name), "příliš mnoho hráčů");
    if (squad.empty())
        return;
    const std::size_t at = playerRecord(files, league, r, 1) * TPlayer::kSize;
    const std::span<const TPlayer> records(squad);
    if (const auto own = recordsAsFileBytes(records))
        return files.write(name, at, *own);
    // Reached only when TPlayer differs in memory from its file form. The size check above keeps
    // the encoded records within this buffer.
    std::array<std::uint8_t, kSquadSlots * TPlayer::kSize> bytes;
    encodeRecords(records, bytes.data());
    files.write(name, at,
                std::span<const std::uint8_t>(bytes.data(), squad.size() * TPlayer::kSize));
}

// Scans the raw bytes of both files and decodes only the hits, in order of club and then place.
// Each entry carries its own copy of the club record, so two retiring players of one club bring it
// twice.
std::vector<RetiringPlayer> retiringPlayers(Store& files, int league, int& clubs) {
    // The scan reads a single byte at each of these offsets, so both values must fit in one byte.
    static const std::size_t countAt = fieldOffset(&TClub::playerCount);
    static const std::size_t statusAt = fieldOffset(&TPlayer::status);
    const std::string_view cf = clubFileName(files, league);
    const std::string_view pf = playerFileName(files, league);
    // Declared at function level so that the holders live as long as the spans obtained through
    // them.
    Store::FileBytes clubHolder, playerHolder;
    const std::span<const std::uint8_t> clubBytes = files.view(cf, clubHolder);
    checkWholeRecords(files.path(cf), clubBytes.size(), TClub::kSize);
    const std::span<const std::uint8_t> playerBytes = files.view(pf, playerHolder);
    checkWholeRecords(files.path(pf), playerBytes.size(), TPlayer::kSize);
    const std::size_t n = clubBytes.size() / TClub::kSize;
    const std::size_t players = playerBytes.size() / TPlayer::kSize;
    // Set before the scan, so the caller learns the number of clubs even when nobody is retiring.
    clubs = static_cast<int>(n);
    std::vector<RetiringPlayer> out;
    for (std::size_t c = 0; c < n; ++c) {
        const std::size_t count = clubBytes[c * TClub::kSize + countAt];
        // Each club needs its full run of places, even with few players: the third club (c = 2)
        // requires 120 player records. A count above the run would read on into the next club's
        // players.
        if (count > kSquadSlots || players < (c + 1) * static_cast<std::size_t>(kSquadSlots))
            throw IoError(files.path(pf), "neúplný soubor hráčů nebo počet hráčů nad 40");
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t k = c * kSquadSlots + i;
            // Players with another status are skipped without being decoded or checked.
            if (playerBytes[k * TPlayer::kSize + statusAt] != kRetiring)
                continue;
            RetiringPlayer r;
            // Back to numbers from 1, as readClub and writePlayer take them.
            r.club = static_cast<int>(c) + 1;
            r.slot = static_cast<int>(i) + 1;
            decodeRecord(clubBytes.data() + c * TClub::kSize, r.clubRecord);
            checkRecordIn(files, cf, c, r.clubRecord);
            decodeRecord(playerBytes.data() + k * TPlayer::kSize, r.player);
            checkRecordIn(files, pf, k, r.player);
            out.push_back(r);
        }
    }
    return out;
}

namespace {

TGameState loadGameStateFrom(Store& files, std::string_view name) {
    // Compared for equality, so a longer file is refused as well as a short one.
    if (files.size(name) != TGameState::kSize)
        throw IoError(files.path(name), "soubor nemá délku jednoho záznamu hry (" +
                                            std::to_string(TGameState::kSize) + " B)");
    return readRecord<TGameState>(files, name, 0);
}

FixtureList readFixturesFrom(Store& files, std::string_view name) {
    FixtureList list{};
    std::array<std::uint8_t, kLeagueRounds * TFixture::kSize> bytes{};
    if (files.size(name) != bytes.size())
        throw IoError(files.path(name), "rozpis nemá " + std::to_string(kLeagueRounds) + " kol");
    files.read(name, 0, bytes);
    for (std::size_t r = 0; r < list.size(); ++r) {
        decodeRecord(bytes.data() + r * TFixture::kSize, list[r]);
        checkRecordIn(files, name, r, list[r]);
    }
    return list;
}

void writeFixturesTo(Store& files, std::string_view name, const FixtureList& fixtures) {
    writeAllRecords<TFixture>(files, name,
                              std::span<const TFixture>(fixtures.data(), fixtures.size()));
}

} // namespace

TGameState loadGameState(Store& files) {
    return loadGameStateFrom(files, kMainSavName);
}

void saveGameState(Store& files, const TGameState& state) {
    writeAllRecords<TGameState>(files, kMainSavName, std::span<const TGameState>(&state, 1));
}

TGameState loadGameState(const fs::path& mainSav) {
    Store files(mainSav.parent_path());
    // The name is a view into a temporary path that lives until this call ends; keeping it in a
    // string_view variable would leave it dangling.
    return loadGameStateFrom(files, mainSav.filename().native());
}

void saveGameState(const fs::path& mainSav, const TGameState& state) {
    writeAllRecords<TGameState>(mainSav, std::span<const TGameState>(&state, 1));
}

// Returns -1 when the file is missing; a stored -1 is accepted too and reads the same.
int readLastMatchDay(Store& files) {
    const std::string_view name = kLastMatchFileName;
    if (!files.exists(name))
        return -1;
    if (files.size(name) != 4)
        throw IoError(files.path(name), "poškozený záznam dne posledního zápasu");
    std::array<std::uint8_t, 4> bytes{};
    files.read(name, 0, bytes);
    std::int32_t day = 0;
    // The four bytes are joined lowest first and then taken as signed, so FF FF FF FF gives -1.
    detail::Decoder::get(bytes.data(), day);
    if (day < -1 || day > 76)
        throw IoError(files.path(name), "neplatný den posledního zápasu " + std::to_string(day));
    return day;
}

// The day is not checked here: it must lie in -1..76, or the next readLastMatchDay refuses the
// file.
void writeLastMatchDay(Store& files, int day) {
    std::array<std::uint8_t, 4> bytes{};
    detail::Encoder::put(bytes.data(), static_cast<std::int32_t>(day));
    files.replace(kLastMatchFileName, bytes);
}

std::vector<THistoryEntry> readHistory(Store& files) {
    return readAllRecords<THistoryEntry>(files, kMainHstName);
}

THistoryEntry readLastHistory(Store& files) {
    const std::size_t n = recordCount<THistoryEntry>(files, kMainHstName);
    // Tested before n - 1 is formed, which for an empty history would wrap to a huge index.
    if (n == 0)
        throw IoError(files.path(kMainHstName), "historie je prázdná");
    return readRecord<THistoryEntry>(files, kMainHstName, n - 1);
}

// Overwrites the newest entry in place, so the number of entries stays the same; appendHistory is
// the call that adds one.
void rewriteLastHistory(Store& files, const THistoryEntry& entry) {
    const std::size_t n = recordCount<THistoryEntry>(files, kMainHstName);
    if (n == 0)
        throw IoError(files.path(kMainHstName), "historie je prázdná");
    writeRecord(files, kMainHstName, n - 1, entry);
}

void appendHistory(Store& files, const THistoryEntry& entry) {
    appendRecord(files, kMainHstName, entry);
}

void writeHistory(Store& files, std::span<const THistoryEntry> history) {
    writeAllRecords<THistoryEntry>(files, kMainHstName, history);
}

std::vector<TSaveSlot> readSlots(const fs::path& slotsFile) {
    return readAllRecords<TSaveSlot>(slotsFile);
}

void appendSlot(const fs::path& slotsFile, const TSaveSlot& slot) {
    appendRecord(slotsFile, slot);
}

// The index counts from 0 in the order of readSlots. Only an existing record can be rewritten; a
// new one goes through appendSlot.
void rewriteSlot(const fs::path& slotsFile, std::size_t index, const TSaveSlot& slot) {
    if (index >= recordCount<TSaveSlot>(slotsFile))
        throw IoError(slotsFile, "záznam za koncem souboru");
    writeRecord(slotsFile, index, slot);
}

FixtureList readFixtures(Store& files, int league) {
    return readFixturesFrom(files, fixtureFileName(league));
}

void writeFixtures(Store& files, int league, const FixtureList& fixtures) {
    writeFixturesTo(files, fixtureFileName(league), fixtures);
}

FixtureList readFixtures(const fs::path& file) {
    Store files(file.parent_path());
    return readFixturesFrom(files, file.filename().native());
}

void writeFixtures(const fs::path& file, const FixtureList& fixtures) {
    Store files(file.parent_path());
    writeFixturesTo(files, file.filename().native(), fixtures);
}

} // namespace dravelin
