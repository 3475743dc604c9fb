// The files of the starting world and of a save folder, and the record
// operations that every rule uses on them through the game's store
// (store.h).
#pragma once

#include "records/recordfile.h"
#include "records/records.h"
#include "records/sidefiles.h"
#include "records/store.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dravelin {

namespace fs = std::filesystem;

constexpr int kSquadSlots = 40;   // player slots per club
constexpr int kLeagues = 6;       // league files 1..6
constexpr int kLeagueRounds = 30; // records of a fixture list
// The lower leagues (league 3) hold at most 99 clubs: the domestic cup names a
// club by league × 100 + record, so record 100 would read as league 4.
constexpr int kMostLowerLeagueClubs = 99;

// Where the game finds its starting world and keeps its saved games. In a
// build folder both lie beside the executable (data/ and saves/); an installed
// game reads data/ from its installed location and keeps saves/ per user
// (game/places.h decides which).
// The slot list in saves/.
inline constexpr const char* kSlotsFileName = "saves.dat";

class ProgramFolder {
public:
    // The program folder `root` holding data/ and saves/ side by side.
    explicit ProgramFolder(const fs::path& root) : data_(root / "data"), saves_(root / "saves") {}
    ProgramFolder(fs::path dataDir, fs::path savesDir)
        : data_(std::move(dataDir)), saves_(std::move(savesDir)) {}
    const fs::path& dataDir() const { return data_; }
    fs::path clubsDir() const { return data_ / "clubs"; }
    fs::path picture(const std::string& name) const { return data_ / name; }
    fs::path crestPicture(int crest) const { return clubsDir() / (std::to_string(crest) + ".gif"); }
    fs::path fixtureTemplate() const { return data_ / "liga.los"; }
    const fs::path& savesDir() const { return saves_; }
    fs::path slotsFile() const { return saves_ / kSlotsFileName; }
    // saves/<slot>/ for a slot chosen in the menu (0..9).
    fs::path slotDir(int slot) const;

private:
    fs::path data_, saves_;
};

// The game's own files inside a save folder.
inline constexpr const char* kMainSavName = "main.sav";
inline constexpr const char* kMainHstName = "main.hst";
// The day of the manager's last match, kept beside main.sav.
inline constexpr const char* kLastMatchFileName = "lastmatch.sav";

// True for the names a save folder may have: one digit "0".."9".
bool isValidSlotName(const std::string& slotName);

// The folder of a running game, saves/<slotName>/. The name comes from
// main.sav, so anything but a single digit is refused: a crafted file can
// never send the game outside its own slot folder.
class SaveFolder {
public:
    SaveFolder(const ProgramFolder& program, const std::string& slotName);
    const fs::path& dir() const { return dir_; }
    fs::path mainSav() const { return dir_ / kMainSavName; }
    fs::path mainHst() const { return dir_ / kMainHstName; }
    // The day of the manager's last match (see readLastMatchDay).
    fs::path lastMatchFile() const { return dir_ / kLastMatchFileName; }
    // The side files of records/sidefiles.h.
    fs::path moneyFile() const { return dir_ / kMoneyFileName; }
    fs::path careerFile() const { return dir_ / kCareerFileName; }
    fs::path dealsFile() const { return dir_ / kDealsFileName; }
    fs::path lastSeasonFile() const { return dir_ / kLastSeasonFileName; }
    fs::path fixtureFile(int league) const;
    fs::path file(const std::string& name) const { return dir_ / name; }

private:
    fs::path dir_;
};

// League files inside a folder (a save folder or data/clubs): their plain
// names, for leagues 1..6, and their paths.
std::string_view clubFileName(int league);
std::string_view playerFileName(int league);
fs::path clubFile(const fs::path& folder, int league);
fs::path playerFile(const fs::path& folder, int league);
// The fixture list of league 1 or 2 in a save folder.
std::string fixtureFileName(int league);

// Number of clubs in a league's club file.
int clubCount(Store& files, int league);

// Club record r (from 1) of league N.
TClub readClub(Store& files, int league, int r);
// Its name alone (TClub::name), unchecked: for whoever only tells clubs apart.
PStr<30> readClubName(Store& files, int league, int r);
void writeClub(Store& files, int league, int r, const TClub& club);
// The first `count` players of club r; a count above 40 is refused.
std::vector<TPlayer> readSquad(Store& files, int league, int r, int count);
// Overwrites squad slot i (1..40) of club r.
void writePlayer(Store& files, int league, int r, int i, const TPlayer& player);
// Writes the whole squad back into slots 1..squad.size().
void writeSquad(Store& files, int league, int r, const std::vector<TPlayer>& squad);

// A player marked to retire (status kRetiring) with his club, as the files hold them.
struct RetiringPlayer {
    int club = 0; // club record, from 1
    int slot = 0; // squad slot, from 1
    TClub clubRecord;
    TPlayer player;
};
// The players of league N marked to retire, in the order of their clubs and
// slots; `clubs` receives the number of clubs. Only the status byte of the
// other players is looked at: a day looks through every squad of the world.
// A player file shorter than the clubs' squads, or a squad of more than 40,
// is refused.
std::vector<RetiringPlayer> retiringPlayers(Store& files, int league, int& clubs);

// Game state, main.sav; the path forms read and write a file outside any
// store (the menu, the tools).
TGameState loadGameState(Store& files);
void saveGameState(Store& files, const TGameState& state);
TGameState loadGameState(const fs::path& mainSav);
void saveGameState(const fs::path& mainSav, const TGameState& state);

// The day of the manager's last match: one int32, -1 for none yet. A game
// saved before the file existed has none, which reads as -1; a short file or a
// day outside -1..76 is refused.
int readLastMatchDay(Store& files);
void writeLastMatchDay(Store& files, int day);

// Season history, main.hst.
std::vector<THistoryEntry> readHistory(Store& files);
THistoryEntry readLastHistory(Store& files);
void rewriteLastHistory(Store& files, const THistoryEntry& entry);
void appendHistory(Store& files, const THistoryEntry& entry);
void writeHistory(Store& files, std::span<const THistoryEntry> history);

// Slot list.
std::vector<TSaveSlot> readSlots(const fs::path& slotsFile);
void appendSlot(const fs::path& slotsFile, const TSaveSlot& slot);
void rewriteSlot(const fs::path& slotsFile, std::size_t index, const TSaveSlot& slot);

// Fixture lists: always the 30 rounds. Those of the leagues 1 and 2 in a
// save folder, or the file at a path (the starting world's template).
using FixtureList = std::array<TFixture, kLeagueRounds>;
FixtureList readFixtures(Store& files, int league);
void writeFixtures(Store& files, int league, const FixtureList& fixtures);
FixtureList readFixtures(const fs::path& file);
void writeFixtures(const fs::path& file, const FixtureList& fixtures);

} // namespace dravelin
