// Writes the starting corpus of every fuzz target from new games: the files
// of a slot as a new game writes them and as they stand after a few days.
// Usage: make_corpus DATA OUT
#include "day/day.h"
#include "records/chronicle.h"
#include "records/cp1250.h"
#include "records/journal.h"
#include "session/halloffame.h"
#include "session/headless_ui.h"
#include "session/newgame.h"
#include "session/session.h"
#include "slotinput.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <unistd.h>

using namespace dravelin;

namespace {

// A file that cannot be opened gives an empty vector, not an error, so a side file the game has
// not written yet enters the corpus with length 0.
std::vector<std::uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Parent folders are made on demand, so naming a new target below OUT is enough to create its
// folder.
void put(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_corpus DATA OUT\n";
        return 2;
    }
    const fs::path out = argv[2];
    const fs::path root =
        fs::temp_directory_path() / ("dravelin-corpus-" + std::to_string(::getpid()));
    try {
        fs::remove_all(root);
        fs::create_directories(root / "saves");
        fs::create_directory_symlink(fs::absolute(argv[1]), root / "data");
        std::ofstream(root / "saves" / "saves.dat").flush();
        const ProgramFolder program(root);
        GameRandom rnd(fuzz::kCorpusSeed);
        HeadlessUi ui;
        ui.keepBoards = false;
        fs::create_directories(program.slotDir(0));
        buildNewGame(program, fuzz::corpusGame(), rnd, ui);
        Session session(program, rnd, ui);
        session.loadSlot(0);
        // The chronicle: the number of records of each file (16 bits), then
        // the files.
        const auto chronicleInput = [&](const fs::path& dir, const std::string& tag) {
            std::vector<std::uint8_t> input, rest;
            for (const auto& [name, recordSize] : kChronicleFiles) {
                const auto bytes =
                    fs::exists(dir / name) ? bytesOf(dir / name) : std::vector<std::uint8_t>{};
                const std::size_t n = std::min<std::size_t>(bytes.size() / recordSize, 0xFFFF);
                input.push_back(static_cast<std::uint8_t>(n));
                input.push_back(static_cast<std::uint8_t>(n >> 8));
                rest.insert(rest.end(), bytes.begin(),
                            bytes.begin() + static_cast<std::ptrdiff_t>(n * recordSize));
            }
            input.insert(input.end(), rest.begin(), rest.end());
            put(out / "chronicle" / tag, input);
        };
        int played = 0;
        // A day of each kind: European (0, 13), cup (2), league (4), group
        // matchday (17), winter break (42) and the season end (76).
        for (const int day : {0, 2, 4, 13, 17, 42, 76}) {
            while (played < day) {
                session.playDay();
                ++played;
            }
            const fs::path dir = program.slotDir(0);
            const std::string tag = "day" + std::to_string(day);
            fuzz::SlotInput in;
            in.seed = static_cast<std::uint8_t>(day);
            for (const std::string& name : fuzz::slotInputFiles()) {
                const fs::path file = name == kSlotsFileName ? program.slotsFile() : dir / name;
                in.missing.push_back(!fs::exists(file));
                in.files.push_back(bytesOf(file));
            }
            put(out / "slot" / tag, fuzz::packSlotInput(in));
            // The same slot as a game saved before the side files existed.
            fuzz::SlotInput older = in;
            for (std::size_t f = 5; f + 1 < older.files.size(); ++f)
                older.missing[f] = true;
            put(out / "slot" / (tag + "-older"), fuzz::packSlotInput(older));
            put(out / "clubs" / tag, bytesOf(dir / "1liga.sav"));
            std::vector<std::uint8_t> squad{static_cast<std::uint8_t>(3 * 25 + day % 3)};
            const auto players = bytesOf(dir / "1liga.plr");
            squad.insert(squad.end(), players.begin(), players.begin() + 3 * 40 * 80);
            put(out / "players" / tag, squad);
            put(out / "state" / tag, bytesOf(dir / "main.sav"));
            put(out / "history" / tag, bytesOf(dir / "main.hst"));
            put(out / "slots" / tag, bytesOf(program.slotsFile()));
            put(out / "fixtures" / tag, bytesOf(dir / "liga1.los"));
            // One input per side file: its kind in the first byte, then the file.
            const std::vector<std::string> side = {kMoneyFileName, kCareerFileName, kDealsFileName,
                                                   kLastSeasonFileName, kLastMatchFileName};
            for (std::size_t k = 0; k < side.size(); ++k) {
                if (!fs::exists(dir / side[k]))
                    continue;
                std::vector<std::uint8_t> input{static_cast<std::uint8_t>(k)};
                const auto bytes = bytesOf(dir / side[k]);
                input.insert(input.end(), bytes.begin(), bytes.end());
                put(out / "sidefiles" / (tag + "-" + std::to_string(k)), input);
            }
            chronicleInput(dir, tag);
            // The journal of the next day: the file as a commit writes it
            // (first byte even) and its entries alone (first byte odd).
            std::vector<std::uint8_t> journal;
            {
                SlotTransaction unit(session.game().files());
                ResultsBoard board(program);
                playDay(session.game(), board);
                journal = encodeJournal(unit.image().changes());
            }
            session.loadSlot(0);
            // Each built from its bytes, then its first byte put before them:
            // appending a range to a one-byte vector trips GCC 12's bounds
            // warning in an optimised build.
            std::vector<std::uint8_t> file(journal.begin(), journal.end());
            file.insert(file.begin(), std::uint8_t{0});
            put(out / "journal" / tag, file);
            std::vector<std::uint8_t> entries(journal.begin() + kJournalHead, journal.end() - 4);
            entries.insert(entries.begin(), std::uint8_t{1});
            put(out / "journal" / (tag + "-entries"), entries);
        }
        // The season end, for the chronicle of a finished season: its
        // tables and the players' careers.
        session.playDay();
        chronicleInput(program.slotDir(0), "season-end");
        // A finished season and a kept squad, which a new game has not yet.
        TCareerSeason season;
        season.year = 2000;
        season.league = 1;
        season.place = 3;
        season.cupResult.set("vítěz");
        season.sale.player.set("Jan Novák");
        season.sale.amount = 12'000'000;
        std::vector<std::uint8_t> career{1};
        const auto record = encodeRecord(season);
        career.insert(career.end(), record.begin(), record.end());
        put(out / "sidefiles" / "career", career);
        // The identities of the identity reader's world: one club of three
        // players in each of the six leagues.
        std::vector<std::uint8_t> ids;
        const auto put32 = [&](std::uint32_t v) {
            for (int s = 0; s < 32; s += 8)
                ids.push_back(static_cast<std::uint8_t>(v >> s));
        };
        put32(1 + 3 * kLeagues);
        for (std::uint32_t n = 0; n < kLeagues; ++n) {
            put32(1);
            for (std::uint32_t slot = 0; slot < kSquadSlots; ++slot)
                put32(slot < 3 ? 1 + 3 * n + slot : 0);
        }
        put(out / "ids" / "world", ids);
        const Game& game = session.game();
        const TClub club = game.managerClub();
        std::vector<std::uint8_t> last{3};
        for (const TPlayer& p :
             readSquad(game.files(), game.state.league, game.state.clubIndex, club.playerCount)) {
            const auto bytes = encodeRecord(p);
            last.insert(last.end(), bytes.begin(), bytes.end());
        }
        put(out / "sidefiles" / "lastseason", last);
        // Two followed players and two reports.
        std::vector<std::uint8_t> shortlist{0}, notebook{1};
        for (std::uint32_t id : {7u, 1200u}) {
            TShortlistEntry e;
            e.player = id;
            e.firstName.set("Jan");
            e.surname.set(cp("Novák"));
            e.position.set(cp("záložník"));
            e.nationality.set("CZE");
            e.age = 24;
            const auto entry = encodeRecord(e);
            shortlist.insert(shortlist.end(), entry.begin(), entry.end());
            TScoutNote n;
            n.player = id;
            n.year = 2000;
            n.day = static_cast<std::uint8_t>(id % 77);
            n.league = 5;
            n.club.set("Klub");
            n.seen.surname.set(cp("Novák"));
            n.seen.fitness = 60;
            const auto note = encodeRecord(n);
            notebook.insert(notebook.end(), note.begin(), note.end());
        }
        put(out / "scouting" / "shortlist", shortlist);
        put(out / "scouting" / "notebook", notebook);
        TCareerEnd end;
        end.year = 2000;
        end.how = TCareerEnd::kDismissed;
        std::vector<std::uint8_t> ended{5};
        const auto endBytes = encodeRecord(end);
        ended.insert(ended.end(), endBytes.begin(), endBytes.end());
        put(out / "sidefiles" / "ended", ended);
        // The hall of fame with the career of the game played here.
        const fs::path fame = root / kHallOfFameFileName;
        const auto entry = fameEntry(session.game().files(), "Korpus", TFameEntry::kReplaced);
        TFameEntry first = entry.value_or(TFameEntry{});
        first.seasons = 1;
        first.bestPlace = 3;
        first.how = TFameEntry::kReplaced;
        first.firstYear = first.lastYear = 2000;
        addToHallOfFame(fame, first);
        put(out / "fame" / "one", bytesOf(fame));
        // The new game's account book, and two seasons of one.
        put(out / "ledger" / "newgame", game.files().readAll(kLedgerFileName));
        TSeasonBook lastBook, runningBook;
        lastBook.opening = 20'000'000;
        lastBook.year = 2000;
        lastBook.amounts[static_cast<std::size_t>(MoneyKind::Tickets)] = 9'000'000;
        lastBook.amounts[static_cast<std::size_t>(MoneyKind::Wages)] = -14'000'000;
        runningBook.opening = 15'000'000;
        runningBook.year = 2001;
        runningBook.fromDay = 3;
        runningBook.amounts[static_cast<std::size_t>(MoneyKind::Interest)] = -40'000;
        std::vector<std::uint8_t> two;
        for (const TSeasonBook& b : {lastBook, runningBook}) {
            const auto bytes = encodeRecord(b);
            two.insert(two.end(), bytes.begin(), bytes.end());
        }
        put(out / "ledger" / "two", two);
        fs::remove_all(root);
    } catch (const std::exception& e) {
        std::cerr << "make_corpus: " << e.what() << "\n";
        fs::remove_all(root);
        return 1;
    }
    return 0;
}
