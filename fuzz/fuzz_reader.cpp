// One record reader on a file made of the fuzzer's bytes, held in memory by a
// store of its folder (records/store.h): nothing touches the disk. The reader
// either returns records that passed their checks or throws IoError; anything
// else (a crash, a sanitizer report, another exception) is a fault.
#include "core/money.h"
#include "day/careers.h"
#include "day/chronicle.h"
#include "finance/season_page.h"
#include "records/gamefiles.h"
#include "records/journal.h"
#include "records/playerids.h"
#include "records/sidefiles.h"
#include "records/slotimage.h"
#include "session/halloffame.h"
#include "session/slots.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

using namespace dravelin;

namespace {

// The folder the files are named in; it never exists.
const fs::path kSlot = "/dravelin-fuzz/saves/0";

// A store of the slot folder that holds the one file `name` with these bytes.
[[maybe_unused]] Store holding(std::string_view name, const std::uint8_t* data, std::size_t size,
                               const fs::path& dir = kSlot) {
    SlotImage::Files files;
    files.emplace(std::string(name), std::vector<std::uint8_t>(data, data + size));
    return Store(dir, std::move(files));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
#if defined(FUZZ_CLUBS)
        Store files = holding(clubFileName(1), data, size);
        const int n = clubCount(files, 1);
        for (int r = 1; r <= n; ++r)
            (void)readClub(files, 1, r);
        (void)readAllRecords<TClub>(files, clubFileName(1));
#elif defined(FUZZ_PLAYERS)
        // The first byte is the squad size asked for, the rest the player file.
        if (size == 0)
            return 0;
        Store files = holding(playerFileName(1), data + 1, size - 1);
        (void)readSquad(files, 1, 1 + data[0] % 3, data[0] / 3);
        (void)readAllRecords<TPlayer>(files, playerFileName(1));
#elif defined(FUZZ_STATE)
        Store files = holding(kMainSavName, data, size);
        (void)loadGameState(files);
#elif defined(FUZZ_HISTORY)
        Store files = holding(kMainHstName, data, size);
        (void)readHistory(files);
        (void)readLastHistory(files);
#elif defined(FUZZ_SLOTS)
        Store saves = holding(kSlotsFileName, data, size, kSlot.parent_path());
        (void)readAllRecords<TSaveSlot>(saves, kSlotsFileName);
        (void)slotCaptions(saves);
        // The list as the menu reads it; no slot folder of the program exists.
        const ProgramFolder program(kSlot.parent_path().parent_path());
        const SlotList list = readSlotList(program, saves, std::nullopt);
        (void)slotCaptions(program, list);
#elif defined(FUZZ_SIDEFILES)
        // The first byte chooses the side file, the rest is its content;
        // the day's work reads and writes them as the game does.
        if (size == 0)
            return 0;
        switch (data[0] % 6) {
        case 0: {
            Store files = holding(kMoneyFileName, data + 1, size - 1);
            writeBalances(files, readBalances(files));
            (void)readBalances(files);
            break;
        }
        case 1: {
            Store files = holding(kCareerFileName, data + 1, size - 1);
            (void)readCareer(files);
            break;
        }
        case 2: {
            Store files = holding(kDealsFileName, data + 1, size - 1);
            (void)readSeasonDeals(files);
            TPlayer p;
            p.surname.set("Fuzz");
            noteSeasonDeal(files, DealKind::Sale, p, 1'000'000'000);
            (void)readSeasonDeals(files);
            break;
        }
        case 3: {
            Store files = holding(kLastSeasonFileName, data + 1, size - 1);
            (void)readLastSeason(files);
            break;
        }
        case 5: {
            Store files = holding(kEndedFileName, data + 1, size - 1);
            (void)readCareerEnd(files);
            break;
        }
        default: {
            Store files = holding(kLastMatchFileName, data + 1, size - 1);
            writeLastMatchDay(files, readLastMatchDay(files));
            break;
        }
        }
#elif defined(FUZZ_IDS)
        // The identities of a small world of its own: one club of three
        // players in each league.
        SlotImage::Files held;
        std::vector<std::uint8_t> club(TClub::kSize, 0);
        club[fieldOffset(&TClub::playerCount)] = 3;
        for (int n = 1; n <= kLeagues; ++n) {
            held.emplace(std::string(clubFileName(n)), club);
            held.emplace(std::string(playerFileName(n)),
                         std::vector<std::uint8_t>(kSquadSlots * TPlayer::kSize, 0));
        }
        held.emplace(kPlayerIdsFileName, std::vector<std::uint8_t>(data, data + size));
        Store files(kSlot, std::move(held));
        checkPlayerIds(files);
        for (int n = 1; n <= kLeagues; ++n)
            for (int slot = 1; slot <= 3; ++slot)
                (void)findPlayer(files, playerId(files, n, 1, slot));
#elif defined(FUZZ_SCOUTING)
        // The shortlist (first byte even) or the scout's notebook (odd):
        // read, written back and added to as the game does.
        if (size == 0)
            return 0;
        if (data[0] % 2 == 0) {
            Store files = holding(kShortlistFileName, data + 1, size - 1);
            std::vector<TShortlistEntry> list = readShortlist(files);
            if (!list.empty())
                list.erase(list.begin());
            writeShortlist(files, list);
            (void)readShortlist(files);
        } else {
            Store files = holding(kNotebookFileName, data + 1, size - 1);
            std::vector<TScoutNote> notes = readNotebook(files);
            TScoutNote note = notes.empty() ? TScoutNote{} : notes.back();
            note.league = 1;
            appendNote(files, note);
            if (readNotebook(files).size() != notes.size() + 1)
                std::abort();
        }
#elif defined(FUZZ_FAME)
        // The hall of fame: its damaged entries are left out, an entry added
        // to it keeps the others that are whole.
        Store home = holding(kHallOfFameFileName, data, size, kSlot.parent_path().parent_path());
        const std::vector<TFameEntry> before = readHallOfFame(home);
        (void)fameRows(rankedHallOfFame(home));
        TFameEntry e;
        e.key = 0x5eed;
        e.seasons = 1;
        e.bestPlace = 1;
        e.how = TFameEntry::kReplaced;
        e.firstYear = e.lastYear = 2000;
        const bool added = addToHallOfFame(home, e);
        if (readHallOfFame(home).size() != before.size() + (added ? 1 : 0))
            std::abort();
#elif defined(FUZZ_LEDGER)
        // The account book, as the game uses it: a movement booked, its
        // page, the season end, the page again. A book the reader took, on
        // the account it adds up to, takes the movement and stays readable;
        // it still adds up unless the movement was more than it could hold.
        Store files = holding(kLedgerFileName, data, size);
        const SeasonBooks books = readSeasonBooks(files);
        std::int64_t account = books.running ? books.running->opening : 0;
        if (books.running)
            for (std::int64_t amount : books.running->amounts)
                addMoney(account, amount);
        (void)seasonPages(files, account);
        constexpr std::int64_t kWages = -1'000'000;
        const std::int64_t before = account;
        moveMoney(MoneyBook{&files, 12}, MoneyKind::Wages, account, kWages);
        const bool whole =
            !books.running || bookRoom(*books.running, MoneyKind::Wages) <= account - before;
        try {
            const SeasonPage page = seasonPages(files, account).running;
            if (whole && page.sum != page.change)
                std::abort();
            closeSeasonBook(files, account);
            const SeasonPages after = seasonPages(files, account);
            if ((whole && after.last.sum != after.last.change) || after.running.sum != 0)
                std::abort();
        } catch (const IoError&) {
            std::abort();
        }
#elif defined(FUZZ_JOURNAL)
        // The first byte chooses: even, the rest is the journal file as it
        // lies in the slot; odd, the rest is the entries of a journal with a
        // right length and checksum, so that the entries' reader is reached.
        // The folder holds an empty league file and a game state.
        if (size == 0)
            return 0;
        SlotImage::Files held;
        held.emplace(clubFileName(1), std::vector<std::uint8_t>{});
        held.emplace(kMainSavName,
                     std::vector<std::uint8_t>{'s', 't', 'a', 'v', ' ', 'h', 'r', 'y'});
        Store folder(kSlot, std::move(held));
        const std::span<const std::uint8_t> rest(data + 1, size - 1);
        const std::vector<std::uint8_t> journal =
            data[0] % 2 ? sealJournal(rest) : std::vector<std::uint8_t>(rest.begin(), rest.end());
        const std::vector<JournalRecord> records = decodeJournal(journal, kSlot / kJournalName);
        checkJournal(folder, records);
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
        SlotImage::Files held;
        for (std::size_t k = 0; k < kChronicleFiles.size(); ++k) {
            const auto& [name, recordSize] = kChronicleFiles[k];
            const std::size_t count = data[2 * k] | (std::size_t{data[2 * k + 1]} << 8);
            std::size_t n = std::min(count * recordSize, size - at);
            if (k + 1 == kChronicleFiles.size())
                n = size - at;
            held.emplace(std::string(name), std::vector<std::uint8_t>(data + at, data + at + n));
            at += n;
        }
        Store files(kSlot, std::move(held));
        // The load's check of the files as they lie refuses exactly what
        // reading them into records refuses.
        bool lies = true;
        try {
            checkChronicleFiles(files);
        } catch (const IoError&) {
            lies = false;
        }
        bool read = true;
        try {
            (void)readChronicle(files);
        } catch (const IoError&) {
            read = false;
        }
        if (lies != read)
            std::abort();
        const ChronicleView v(files);
        (void)seasonRows(v);
        for (const TChronicleSeason& s : v.files().seasons)
            (void)filterResults(v, s.year, {});
        const std::vector<ClubMatch> matches = managerMatches(v, std::nullopt, std::nullopt, 0);
        for (const ClubMatch& m : matches)
            (void)reportText(v, m);
        (void)headToHead(v, matches);
        std::set<std::uint32_t> carded;
        for (const TCareerLine& c : v.files().careers) {
            (void)playerSeasons(v, c.player);
            // The career card reads the files again, with its own checks.
            if (carded.size() < 32 && carded.insert(c.player).second) {
                const CareerCard card = careerCard(files, c.player);
                for (const PlayerSeasonRow& r : card.seasons)
                    (void)careerLineText(r);
                (void)careerLineText(card.total);
            }
        }
        for (const TResult& r : v.files().results)
            (void)resultText(v, r), (void)roundCaption(r);
#elif defined(FUZZ_FIXTURES)
        Store files = holding(fixtureFileName(1), data, size);
        (void)readFixtures(files, 1);
#else
#error "choose the reader"
#endif
    } catch (const IoError&) {
    }
    return 0;
}
