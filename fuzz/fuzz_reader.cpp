// One record reader on a file made of the fuzzer's bytes. The reader either
// returns records that passed their checks or throws IoError; anything else
// (a crash, a sanitizer report, another exception) is a fault.
#include "day/chronicle.h"
#include "records/gamefiles.h"
#include "records/journal.h"
#include "records/playerids.h"
#include "records/sidefiles.h"
#include "session/slots.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace dravelin;

namespace {

// Kept for the whole run; removed by the exit handler.
const fs::path& scratch() {
    static const fs::path* dir = [] {
        auto* d = new fs::path(fs::temp_directory_path() /
                               ("dravelin-fuzz-" + std::to_string(::getpid())));
        fs::create_directories(*d / "saves" / "0");
        std::atexit([] { fs::remove_all(scratch()); });
        return d;
    }();
    return *dir;
}

void put(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = scratch() / "saves" / "0";
    Store files(dir);
    try {
#if defined(FUZZ_CLUBS)
        put(dir / "1liga.sav", data, size);
        const int n = clubCount(files, 1);
        for (int r = 1; r <= n; ++r)
            (void)readClub(files, 1, r);
        (void)readAllRecords<TClub>(dir / "1liga.sav");
#elif defined(FUZZ_PLAYERS)
        // The first byte is the squad size asked for, the rest the player file.
        if (size == 0)
            return 0;
        put(dir / "1liga.plr", data + 1, size - 1);
        (void)readSquad(files, 1, 1 + data[0] % 3, data[0] / 3);
        (void)readAllRecords<TPlayer>(dir / "1liga.plr");
#elif defined(FUZZ_STATE)
        put(dir / "main.sav", data, size);
        (void)loadGameState(files);
#elif defined(FUZZ_HISTORY)
        put(dir / "main.hst", data, size);
        (void)readHistory(files);
        (void)readLastHistory(files);
#elif defined(FUZZ_SLOTS)
        const ProgramFolder program(scratch());
        put(program.slotsFile(), data, size);
        (void)readSlots(program.slotsFile());
        (void)slotCaptions(program);
#elif defined(FUZZ_SIDEFILES)
        // The first byte chooses the side file, the rest is its content;
        // the day's work reads and writes them as the game does.
        if (size == 0)
            return 0;
        switch (data[0] % 4) {
        case 0: {
            put(dir / kMoneyFileName, data + 1, size - 1);
            writeBalances(files, readBalances(files));
            (void)readBalances(files);
            break;
        }
        case 1:
            put(dir / kCareerFileName, data + 1, size - 1);
            (void)readCareer(files);
            break;
        case 2: {
            put(dir / kDealsFileName, data + 1, size - 1);
            (void)readSeasonDeals(files);
            TPlayer p;
            p.surname.set("Fuzz");
            noteSeasonDeal(files, DealKind::Sale, p, 1'000'000'000);
            (void)readSeasonDeals(files);
            break;
        }
        default:
            put(dir / kLastSeasonFileName, data + 1, size - 1);
            (void)readLastSeason(files);
            break;
        }
#elif defined(FUZZ_IDS)
        // The identities of a small world of its own: one club of three
        // players in each league.
        static const bool world = [&] {
            const std::size_t countAt = fieldOffset(&TClub::playerCount);
            std::vector<std::uint8_t> club(TClub::kSize, 0);
            club[countAt] = 3;
            const std::vector<std::uint8_t> players(kSquadSlots * TPlayer::kSize, 0);
            for (int n = 1; n <= kLeagues; ++n) {
                put(dir / clubFileName(n), club.data(), club.size());
                put(dir / playerFileName(n), players.data(), players.size());
            }
            return true;
        }();
        (void)world;
        put(dir / kPlayerIdsFileName, data, size);
        checkPlayerIds(files);
        for (int n = 1; n <= kLeagues; ++n)
            for (int slot = 1; slot <= 3; ++slot)
                (void)findPlayer(files, playerId(files, n, 1, slot));
#elif defined(FUZZ_JOURNAL)
        // The first byte chooses: even, the rest is the journal file as it
        // lies in the slot; odd, the rest is the entries of a journal with a
        // right length and checksum, so that the entries' reader is reached.
        if (size == 0)
            return 0;
        static const bool written = [&] {
            put(dir / "1liga.sav", data, 0);
            put(dir / "main.sav", reinterpret_cast<const std::uint8_t*>("stav hry"), 8);
            return true;
        }();
        (void)written;
        const std::span<const std::uint8_t> rest(data + 1, size - 1);
        const std::vector<std::uint8_t> journal =
            data[0] % 2 ? sealJournal(rest) : std::vector<std::uint8_t>(rest.begin(), rest.end());
        const std::vector<JournalRecord> records = decodeJournal(journal, dir / kJournalName);
        checkJournal(dir, records);
        // What passed the checks stays inside the folder and the lengths.
        for (const JournalRecord& record : records)
            for (const JournalFile& f : record.files) {
                if (!isPlainFileName(f.name))
                    std::abort();
                for (const JournalRange& r : f.ranges)
                    if (r.offset > f.size || r.bytes.size() > f.size - r.offset)
                        std::abort();
            }
#elif defined(FUZZ_CHRONICLE)
        // The chronicle's seven files in one input: the first seven 16-bit
        // little-endian numbers give how many records each file takes of what
        // follows (the last takes the rest); then everything the chronicle's
        // pages show of them.
        const std::size_t head = 2 * kChronicleFiles.size();
        if (size < head)
            return 0;
        std::size_t at = head;
        for (std::size_t k = 0; k < kChronicleFiles.size(); ++k) {
            const auto& [name, recordSize] = kChronicleFiles[k];
            const std::size_t count = data[2 * k] | (std::size_t{data[2 * k + 1]} << 8);
            std::size_t n = std::min(count * recordSize, size - at);
            if (k + 1 == kChronicleFiles.size())
                n = size - at;
            put(dir / name, data + at, n);
            at += n;
        }
        const ChronicleView v(files);
        (void)seasonRows(v);
        for (const TChronicleSeason& s : v.files().seasons)
            (void)filterResults(v, s.year, {});
        const std::vector<ClubMatch> matches = managerMatches(v, std::nullopt, std::nullopt, 0);
        for (const ClubMatch& m : matches)
            (void)reportText(v, m);
        (void)headToHead(v, matches);
        for (const TCareerLine& c : v.files().careers)
            (void)playerSeasons(v, c.player);
        for (const TResult& r : v.files().results)
            (void)resultText(v, r), (void)roundCaption(r);
#elif defined(FUZZ_FIXTURES)
        put(dir / "liga1.los", data, size);
        (void)readFixtures(dir / "liga1.los");
#else
#error "choose the reader"
#endif
    } catch (const IoError&) {
    }
    return 0;
}
