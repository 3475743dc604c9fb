// Writes the starting corpus of every fuzz target from new games: the files
// of a slot as a new game writes them and as they stand after a few days.
// Usage: make_corpus DATA OUT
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

std::vector<std::uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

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
        int played = 0;
        for (const int day : {0, 1, 3, 6}) {
            while (played < day) {
                session.playDay();
                ++played;
            }
            const fs::path dir = program.slotDir(0);
            const std::string tag = "day" + std::to_string(day);
            fuzz::SlotInput in;
            in.seed = static_cast<std::uint8_t>(day);
            for (const std::string& name : fuzz::slotInputFiles())
                in.files.push_back(bytesOf(name == "saves.dat" ? program.slotsFile() : dir / name));
            put(out / "slot" / tag, fuzz::packSlotInput(in));
            put(out / "clubs" / tag, bytesOf(dir / "1liga.sav"));
            std::vector<std::uint8_t> squad{static_cast<std::uint8_t>(3 * 25 + day % 3)};
            const auto players = bytesOf(dir / "1liga.plr");
            squad.insert(squad.end(), players.begin(), players.begin() + 3 * 40 * 80);
            put(out / "players" / tag, squad);
            put(out / "state" / tag, bytesOf(dir / "main.sav"));
            put(out / "history" / tag, bytesOf(dir / "main.hst"));
            put(out / "slots" / tag, bytesOf(program.slotsFile()));
            put(out / "fixtures" / tag, bytesOf(dir / "liga1.los"));
        }
        fs::remove_all(root);
    } catch (const std::exception& e) {
        std::cerr << "make_corpus: " << e.what() << "\n";
        fs::remove_all(root);
        return 1;
    }
    return 0;
}
