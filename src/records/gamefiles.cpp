#include "records/gamefiles.h"

namespace dravelin {

fs::path ProgramFolder::slotDir(int slot) const {
    if (slot < 0 || slot > 9)
        throw IoError(savesDir(), "neplatná pozice " + std::to_string(slot));
    return savesDir() / std::to_string(slot);
}

bool isValidSlotName(const std::string& slotName) {
    return slotName.size() == 1 && slotName[0] >= '0' && slotName[0] <= '9';
}

SaveFolder::SaveFolder(const ProgramFolder& program, const std::string& slotName) {
    if (!isValidSlotName(slotName))
        throw IoError(program.savesDir(), "neplatný název uložené hry \"" + slotName +
                                              "\" (povolena je číslice 0 až 9)");
    dir_ = program.savesDir() / slotName;
}

fs::path clubFile(const fs::path& folder, int league) {
    return folder / (std::to_string(league) + "liga.sav");
}

fs::path playerFile(const fs::path& folder, int league) {
    return folder / (std::to_string(league) + "liga.plr");
}

int clubCount(const fs::path& folder, int league) {
    return static_cast<int>(recordCount<TClub>(clubFile(folder, league)));
}

namespace {

std::size_t clubRecord(const fs::path& file, int r) {
    if (r < 1)
        throw IoError(file, "neplatné číslo klubu " + std::to_string(r));
    return static_cast<std::size_t>(r - 1);
}

std::size_t playerRecord(const fs::path& file, int r, int i) {
    if (r < 1 || i < 1 || i > kSquadSlots)
        throw IoError(file, "neplatné místo hráče " + std::to_string(r) + "/" + std::to_string(i));
    return static_cast<std::size_t>(r - 1) * kSquadSlots + static_cast<std::size_t>(i - 1);
}

} // namespace

TClub readClub(const fs::path& folder, int league, int r) {
    const fs::path file = clubFile(folder, league);
    return readRecord<TClub>(file, clubRecord(file, r));
}

void writeClub(const fs::path& folder, int league, int r, const TClub& club) {
    const fs::path file = clubFile(folder, league);
    writeRecord(file, clubRecord(file, r), club);
}

std::vector<TPlayer> readSquad(const fs::path& folder, int league, int r, int count) {
    const fs::path file = playerFile(folder, league);
    if (count < 0 || count > kSquadSlots)
        throw IoError(file, "počet hráčů " + std::to_string(count) + " překračuje " +
                                std::to_string(kSquadSlots));
    std::vector<TPlayer> squad;
    if (count == 0)
        return squad;
    const std::size_t first = playerRecord(file, r, 1);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * TPlayer::kSize);
    rawfile::read(file, first * TPlayer::kSize, bytes);
    squad.resize(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < squad.size(); ++k) {
        decodeRecord(bytes.data() + k * TPlayer::kSize, squad[k]);
        checkRecord(file, first + k, squad[k]);
    }
    return squad;
}

void writePlayer(const fs::path& folder, int league, int r, int i, const TPlayer& player) {
    const fs::path file = playerFile(folder, league);
    writeRecord(file, playerRecord(file, r, i), player);
}

void writeSquad(const fs::path& folder, int league, int r, const std::vector<TPlayer>& squad) {
    const fs::path file = playerFile(folder, league);
    if (squad.size() > kSquadSlots)
        throw IoError(file, "příliš mnoho hráčů");
    if (squad.empty())
        return;
    std::vector<std::uint8_t> bytes(squad.size() * TPlayer::kSize);
    for (std::size_t k = 0; k < squad.size(); ++k)
        encodeRecord(squad[k], bytes.data() + k * TPlayer::kSize);
    rawfile::write(file, playerRecord(file, r, 1) * TPlayer::kSize, bytes);
}

TGameState loadGameState(const fs::path& mainSav) {
    if (rawfile::size(mainSav) != TGameState::kSize)
        throw IoError(mainSav, "soubor nemá délku jednoho záznamu hry (" +
                                   std::to_string(TGameState::kSize) + " B)");
    return readRecord<TGameState>(mainSav, 0);
}

void saveGameState(const fs::path& mainSav, const TGameState& state) {
    writeAllRecords<TGameState>(mainSav, std::span<const TGameState>(&state, 1));
}

int readLastMatchDay(const fs::path& file) {
    if (!rawfile::exists(file))
        return -1;
    if (rawfile::size(file) != 4)
        throw IoError(file, "poškozený záznam dne posledního zápasu");
    std::array<std::uint8_t, 4> bytes{};
    rawfile::read(file, 0, bytes);
    std::int32_t day = 0;
    detail::Decoder::get(bytes.data(), day);
    if (day < -1 || day > 76)
        throw IoError(file, "neplatný den posledního zápasu " + std::to_string(day));
    return day;
}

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
    if (n == 0)
        throw IoError(mainHst, "historie je prázdná");
    return readRecord<THistoryEntry>(mainHst, n - 1);
}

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
    if (index >= recordCount<TSaveSlot>(slotsFile))
        throw IoError(slotsFile, "záznam za koncem souboru");
    writeRecord(slotsFile, index, slot);
}

FixtureList readFixtures(const fs::path& file) {
    FixtureList list{};
    std::array<std::uint8_t, kLeagueRounds * TFixture::kSize> bytes{};
    if (rawfile::size(file) != bytes.size())
        throw IoError(file, "rozpis nemá " + std::to_string(kLeagueRounds) + " kol");
    rawfile::read(file, 0, bytes);
    for (std::size_t r = 0; r < list.size(); ++r) {
        decodeRecord(bytes.data() + r * TFixture::kSize, list[r]);
        checkRecord(file, r, list[r]);
    }
    return list;
}

void writeFixtures(const fs::path& file, const FixtureList& fixtures) {
    writeAllRecords<TFixture>(file, std::span<const TFixture>(fixtures.data(), fixtures.size()));
}

} // namespace dravelin
