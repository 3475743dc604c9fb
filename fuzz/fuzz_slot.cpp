// A whole slot made of the fuzzer's bytes (the game state, the first league's
// club and player files, its fixture list, the history, the side files and
// the slot list) is listed, loaded and one day is played on it headlessly.
// Loading either succeeds or throws IoError; a loaded game plays its day or
// throws IoError. The slot is held in memory by a store of its folder
// (records/store.h): its day commits into memory and nothing touches the disk.
//
// With DRAVELIN_FUZZ_SLOT_STATS set, the target prints at exit, for each kind
// of day, how many inputs the loader accepted and how many of them it loaded
// and played per second.
#include "calendar/calendar.h"
#include "session/headless_ui.h"
#include "session/newgame.h"
#include "session/session.h"
#include "session/slots.h"
#include "slotinput.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace dravelin;

namespace {

std::optional<ProgramFolder> program;
// Every file of the new game's slot; the input replaces the ones it shapes.
SlotImage::Files base;

// The kinds of day as the statistics count them.
constexpr std::array<const char*, 6> kKinds = {"ligové kolo",     "pohár",
                                               "evropský den",    "skupina Ligy mistrů",
                                               "zimní přestávka", "konec sezóny"};
std::size_t kindOf(DayKind kind) {
    switch (kind) {
    case DayKind::League:
        return 0;
    case DayKind::Cup:
        return 1;
    case DayKind::Group:
        return 3;
    case DayKind::Break:
        return 4;
    case DayKind::SeasonEnd:
        return 5;
    default:
        return 2;
    }
}

struct Counts {
    std::array<long, kKinds.size()> accepted{};
    std::array<double, kKinds.size()> seconds{};
};
Counts* counts = nullptr;

void printCounts() {
    for (std::size_t k = 0; k < kKinds.size(); ++k)
        if (counts->accepted[k] > 0)
            std::fprintf(stderr, "fuzz_slot: %s: %ld accepted, %.0f inputs/s\n", kKinds[k],
                         counts->accepted[k],
                         static_cast<double>(counts->accepted[k]) / counts->seconds[k]);
}

std::vector<std::uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The new game is built on the disk once, read into memory and removed.
    const fs::path root =
        fs::temp_directory_path() / ("dravelin-fuzz-slot-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "saves" / "0");
    fs::create_directory_symlink(DRAVELIN_FUZZ_DATA, root / "data");
    std::ofstream(root / "saves" / kSlotsFileName).flush();
    program.emplace(root);
    GameRandom rnd(fuzz::kCorpusSeed);
    HeadlessUi ui;
    ui.keepBoards = false;
    buildNewGame(*program, fuzz::corpusGame(), rnd, ui);
    for (const fs::directory_entry& e : fs::directory_iterator(program->slotDir(0)))
        base.emplace(e.path().filename().string(), bytesOf(e.path()));
    fs::remove_all(root);
    if (std::getenv("DRAVELIN_FUZZ_SLOT_STATS")) {
        counts = new Counts;
        std::atexit(printCounts);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto start = std::chrono::steady_clock::now();
    std::optional<fuzz::SlotInput> in = fuzz::parseSlotInput(data, size);
    if (!in)
        return 0;
    const std::vector<std::string>& names = fuzz::slotInputFiles();
    SlotImage::Files files = base;
    for (std::size_t f = 0; f + 1 < names.size(); ++f) {
        if (in->missing[f])
            files.erase(names[f]);
        else
            files.insert_or_assign(names[f], std::move(in->files[f]));
    }
    SlotImage::Files list;
    if (!in->missing.back())
        list.emplace(kSlotsFileName, std::move(in->files.back()));
    Store saves(program->savesDir(), std::move(list));
    try {
        (void)slotCaptions(saves);
    } catch (const IoError&) {
    }
    GameRandom rnd(in->seed);
    HeadlessUi ui;
    ui.keepBoards = false;
    Session session(*program, rnd, ui);
    try {
        session.loadSlot(0, std::make_unique<Store>(program->slotDir(0), std::move(files)));
    } catch (const IoError&) {
        return 0;
    }
    // A slot whose career is over is only looked at: no day to play.
    const CalendarDay* day =
        session.careerEnded() ? nullptr : calendarDay(session.game().state.day);
    try {
        if (day != nullptr)
            session.playDay();
    } catch (const IoError&) {
    }
    if (counts && day != nullptr) {
        const std::size_t k = kindOf(day->kind);
        counts->accepted[k] += 1;
        counts->seconds[k] +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return 0;
}
