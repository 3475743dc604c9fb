/*
 * Turns league, club and player numbers into file names and byte offsets, and moves the game's
 * records between disk and memory. Club and player numbers count from 1, record indexes from 0,
 * and a club's squad is a block of kSquadSlots consecutive records in its league's player file.
 * The squad and club functions refuse a bad position with an IoError before they read or write,
 * and what they read is checked before it is returned. The state, history, slot list and fixtures
 * are reached by their full path instead.
 */
#include "records/gamefiles.h"

#include <array>
#include <string_view>

namespace dravelin {

fs::path ProgramFolder::slotDir(int slot) const {
    if (slot < 0 || slot > 9)
        throw IoError(savesDir(), "neplatná pozice " + std::to_string(slot));
    return savesDir() / std::to_string(slot);
}

// Exactly one ASCII digit passes. SaveFolder relies on this before it joins the name to the saves
// folder, so an empty name, ".." or "1/2" cannot become part of the path.
bool isValidSlotName(const std::string& slotName) {
    return slotName.size() == 1 && slotName[0] >= '0' && slotName[0] <= '9';
}

SaveFolder::SaveFolder(const ProgramFolder& program, const std::string& slotName) {
    if (!isValidSlotName(slotName))
        throw IoError(program.savesDir(), "neplatný název uložené hry \"" + slotName +
                                              "\" (povolena je číslice 0 až 9)");
    dir_ = program.savesDir() / slotName;
}

namespace {

// The names of the six leagues' files are spelt once: the match rules ask
// for them thousands of times a day.
constexpr std::array<std::string_view, kLeagues> kClubFileNames = {
    "1liga.sav", "2liga.sav", "3liga.sav", "4liga.sav", "5liga.sav", "6liga.sav"};
constexpr std::array<std::string_view, kLeagues> kPlayerFileNames = {
    "1liga.plr", "2liga.plr", "3liga.plr", "4liga.plr", "5liga.plr", "6liga.plr"};

std::string clubFileName(int league) {
    if (league >= 1 && league <= kLeagues)
        return std::string(kClubFileNames[static_cast<std::size_t>(league - 1)]);
    // A league outside 1 to kLeagues is not refused here: it gets a name built on the spot, 7
    // giving "7liga.sav".
    return std::to_string(league) + "liga.sav";
}

std::string playerFileName(int league) {
    if (league >= 1 && league <= kLeagues)
        return std::string(kPlayerFileNames[static_cast<std::size_t>(league - 1)]);
    return std::to_string(league) + "liga.plr";
}

} // namespace

fs::path clubFile(const fs::path& folder, int league) {
    return folder / clubFileName(league);
}

fs::path playerFile(const fs::path& folder, int league) {
    return folder / playerFileName(league);
}

int clubCount(const fs::path& folder, int league) {
    return static_cast<int>(recordCount<TClub>(clubFile(folder, league)));
}

namespace {

// Only the lower bound is checked, since the file's length is not looked at here. Without the
// check, club 0 would wrap to a huge unsigned index.
std::size_t clubRecord(const fs::path& folder, int league, int r) {
    if (r < 1)
        throw IoError(clubFile(folder, league), "neplatné číslo klubu " + std::to_string(r));
    return static_cast<std::size_t>(r - 1);
}

// Each club owns all its slots, used or not, so a position never depends on how many players other
// clubs have. With 40 slots, club 3 and slot 5 give 2 * 40 + 4 = record 84.
std::size_t playerRecord(const fs::path& folder, int league, int r, int i) {
    if (r < 1 || i < 1 || i > kSquadSlots)
        throw IoError(playerFile(folder, league),
                      "neplatné místo hráče " + std::to_string(r) + "/" + std::to_string(i));
    return static_cast<std::size_t>(r - 1) * kSquadSlots + static_cast<std::size_t>(i - 1);
}

} // namespace

TClub readClub(const fs::path& folder, int league, int r) {
    const std::size_t index = clubRecord(folder, league, r);
    const std::string name = clubFileName(league);
    std::array<std::uint8_t, TClub::kSize> bytes{};
    rawfile::read(folder, name, index * TClub::kSize, bytes);
    TClub club;
    decodeRecord(bytes.data(), club);
    checkRecordIn(folder, name, index, club);
    return club;
}

void writeClub(const fs::path& folder, int league, int r, const TClub& club) {
    const std::size_t index = clubRecord(folder, league, r);
    rawfile::write(folder, clubFileName(league), index * TClub::kSize, encodeRecord(club));
}

// Fetches the first `count` slots of the club in a single read; element k of the result is slot k
// + 1. The count is checked first because it decides how much of the fixed buffer is used.
std::vector<TPlayer> readSquad(const fs::path& folder, int league, int r, int count) {
    if (count < 0 || count > kSquadSlots)
        throw IoError(playerFile(folder, league), "počet hráčů " + std::to_string(count) +
                                                      " překračuje " + std::to_string(kSquadSlots));
    std::vector<TPlayer> squad;
    // An empty squad returns before the club number is checked or the file is touched.
    if (count == 0)
        return squad;
    const std::size_t first = playerRecord(folder, league, r, 1);
    const std::string name = playerFileName(league);
    // The buffer is left uninitialised, so only the `used` part, filled by the read, may be
    // decoded.
    std::array<std::uint8_t, kSquadSlots * TPlayer::kSize> bytes;
    const std::span<std::uint8_t> used(bytes.data(),
                                       static_cast<std::size_t>(count) * TPlayer::kSize);
    rawfile::read(folder, name, first * TPlayer::kSize, used);
    squad.resize(static_cast<std::size_t>(count));
    decodeRecords(bytes.data(), std::span<TPlayer>(squad));
    for (std::size_t k = 0; k < squad.size(); ++k)
        checkRecordIn(folder, name, first + k, squad[k]);
    return squad;
}

void writePlayer(const fs::path& folder, int league, int r, int i, const TPlayer& player) {
    const std::size_t index = playerRecord(folder, league, r, i);
    rawfile::write(folder, playerFileName(league), index * TPlayer::kSize, encodeRecord(player));
}

// Writes the squad from slot 1 on in one go. Slots beyond squad.size() keep their old records, so
// after a squad shrinks it is the club's player count that must exclude them.
void writeSquad(const fs::path& folder, int league, int r, const std::vector<TPlayer>& squad) {
    if (squad.size() > kSquadSlots)
        throw IoError(playerFile(folder, league), "příliš mnoho hráčů");
    if (squad.empty())
        return;
    const std::size_t at = playerRecord(folder, league, r, 1) * TPlayer::kSize;
    const std::span<const TPlayer> records(squad);
    // When the records lie in memory exactly as in the file, they are written straight from the
    // vector; otherwise they are encoded into a buffer first.
    if (const auto own = recordsAsFileBytes(records))
        return rawfile::write(folder, playerFileName(league), at, *own);
    std::array<std::uint8_t, kSquadSlots * TPlayer::kSize> bytes;
    encodeRecords(records, bytes.data());
    rawfile::write(folder, playerFileName(league), at,
                   std::span<const std::uint8_t>(bytes.data(), squad.size() * TPlayer::kSize));
}

// Collects the players whose status byte is 255 among each club's used slots, and sets `clubs` to
// the number of club records. The scan looks at raw bytes and decodes a club and a player only on
// a hit, so clubs without one are never decoded.
std::vector<RetiringPlayer> retiringPlayers(const fs::path& folder, int league, int& clubs) {
    // The offsets are worked out on the first call and kept. The scan reads a single byte at each
    // of them.
    static const std::size_t countAt = fieldOffset(&TClub::playerCount);
    static const std::size_t statusAt = fieldOffset(&TPlayer::status);
    const fs::path cf = clubFile(folder, league);
    const fs::path pf = playerFile(folder, league);
    rawfile::FileBytes clubHolder, playerHolder;
    const std::span<const std::uint8_t> clubBytes = rawfile::view(cf, clubHolder);
    checkWholeRecords(cf, clubBytes.size(), TClub::kSize);
    const std::span<const std::uint8_t> playerBytes = rawfile::view(pf, playerHolder);
    checkWholeRecords(pf, playerBytes.size(), TPlayer::kSize);
    const std::size_t n = clubBytes.size() / TClub::kSize;
    const std::size_t players = playerBytes.size() / TPlayer::kSize;
    clubs = static_cast<int>(n);
    std::vector<RetiringPlayer> out;
    for (std::size_t c = 0; c < n; ++c) {
        const std::size_t count = clubBytes[c * TClub::kSize + countAt];
        // The player file must hold the club's full block even if few slots are used: the third
        // club needs at least 120 records. This also keeps the indexes below inside the player
        // bytes.
        if (count > kSquadSlots || players < (c + 1) * static_cast<std::size_t>(kSquadSlots))
            throw IoError(pf, "neúplný soubor hráčů nebo počet hráčů nad 40");
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t k = c * kSquadSlots + i;
            if (playerBytes[k * TPlayer::kSize + statusAt] != 255)
                continue;
            RetiringPlayer r;
            // Club and slot go back to counting from 1, so they can be passed directly to readClub
            // or writePlayer.
            r.club = static_cast<int>(c) + 1;
            r.slot = static_cast<int>(i) + 1;
            decodeRecord(clubBytes.data() + c * TClub::kSize, r.clubRecord);
            checkRecord(cf, c, r.clubRecord);
            decodeRecord(playerBytes.data() + k * TPlayer::kSize, r.player);
            checkRecord(pf, k, r.player);
            out.push_back(r);
        }
    }
    return out;
}

TGameState loadGameState(const fs::path& mainSav) {
    // Longer files are refused as well as shorter ones, since the state is exactly one record.
    if (rawfile::size(mainSav) != TGameState::kSize)
        throw IoError(mainSav, "soubor nemá délku jednoho záznamu hry (" +
                                   std::to_string(TGameState::kSize) + " B)");
    return readRecord<TGameState>(mainSav, 0);
}

void saveGameState(const fs::path& mainSav, const TGameState& state) {
    writeAllRecords<TGameState>(mainSav, std::span<const TGameState>(&state, 1));
}

int readLastMatchDay(const fs::path& file) {
    // A missing file gives the same answer as a stored -1, so callers cannot tell the two apart.
    if (!rawfile::exists(file))
        return -1;
    if (rawfile::size(file) != 4)
        throw IoError(file, "poškozený záznam dne posledního zápasu");
    std::array<std::uint8_t, 4> bytes{};
    rawfile::read(file, 0, bytes);
    std::int32_t day = 0;
    // The shared codec fixes the byte order as little-endian on every machine; four 0xFF bytes
    // decode to -1.
    detail::Decoder::get(bytes.data(), day);
    if (day < -1 || day > 76)
        throw IoError(file, "neplatný den posledního zápasu " + std::to_string(day));
    return day;
}

// The day is not checked here, but readLastMatchDay will refuse a file holding a value outside -1
// to 76.
void writeLastMatchDay(const fs::path& file, int day) {
    std::array<std::uint8_t, 4> bytes{};
    detail::Encoder::put(bytes.data(), static_cast<std::int32_t>(day));
    rawfile::replace(file, bytes);
}

std::vector<THistoryEntry> readHistory(const fs::path& mainHst) {
    return readAllRecords<THistoryEntry>(mainHst);
}

THistoryEntry readLastHistory(const fs::path& mainHst) {
    const std::size_t n = recordCount<THistoryEntry>(mainHst);
    // An empty history has no last entry, and n - 1 would wrap round to a huge index.
    if (n == 0)
        throw IoError(mainHst, "historie je prázdná");
    return readRecord<THistoryEntry>(mainHst, n - 1);
}

// Replaces the newest entry in place, so the number of entries stays the same; appendHistory is
// the one that adds.
void rewriteLastHistory(const fs::path& mainHst, const THistoryEntry& entry) {
    const std::size_t n = recordCount<THistoryEntry>(mainHst);
    if (n == 0)
        throw IoError(mainHst, "historie je prázdná");
    writeRecord(mainHst, n - 1, entry);
}

void appendHistory(const fs::path& mainHst, const THistoryEntry& entry) {
    appendRecord(mainHst, entry);
}

std::vector<TSaveSlot> readSlots(const fs::path& slotsFile) {
    return readAllRecords<TSaveSlot>(slotsFile);
}

void appendSlot(const fs::path& slotsFile, const TSaveSlot& slot) {
    appendRecord(slotsFile, slot);
}

void rewriteSlot(const fs::path& slotsFile, std::size_t index, const TSaveSlot& slot) {
    // Only an existing record may be rewritten. An index equal to the count is refused too, as
    // adding belongs to appendSlot.
    if (index >= recordCount<TSaveSlot>(slotsFile))
        throw IoError(slotsFile, "záznam za koncem souboru");
    writeRecord(slotsFile, index, slot);
}

FixtureList readFixtures(const fs::path& file) {
    FixtureList list{};
    std::array<std::uint8_t, kLeagueRounds * TFixture::kSize> bytes{};
    // The length must match exactly before the read, because the buffer and the list have a fixed
    // number of rounds.
    if (rawfile::size(file) != bytes.size())
        throw IoError(file, "rozpis nemá " + std::to_string(kLeagueRounds) + " kol");
    rawfile::read(file, 0, bytes);
    for (std::size_t r = 0; r < list.size(); ++r) {
        decodeRecord(bytes.data() + r * TFixture::kSize, list[r]);
        checkRecord(file, r, list[r]);
    }
    return list;
}

// Replaces the whole list; readFixtures accepts the file only if it holds exactly kLeagueRounds
// records.
void writeFixtures(const fs::path& file, const FixtureList& fixtures) {
    writeAllRecords<TFixture>(file, std::span<const TFixture>(fixtures.data(), fixtures.size()));
}

} // namespace dravelin
