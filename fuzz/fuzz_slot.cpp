// A whole slot made of the fuzzer's bytes (the game state, the first league's
// club and player files, its fixture list, the history and the slot list) is
// listed, loaded and one day is played on it headlessly. Loading either
// succeeds or throws IoError; a loaded game plays its day or throws IoError.
// The day runs inside a unit of work that is never committed, so the slot
// folder on the disk stays the new game it was built as.
#include "calendar/calendar.h"
#include "session/headless_ui.h"
#include "session/newgame.h"
#include "session/session.h"
#include "session/slots.h"
#include "slotinput.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace dravelin;

namespace {

fs::path root;
std::optional<ProgramFolder> program;

void put(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root = fs::temp_directory_path() / ("dravelin-fuzz-slot-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "saves" / "0");
    fs::create_directory_symlink(DRAVELIN_FUZZ_DATA, root / "data");
    std::ofstream(root / "saves" / "saves.dat").flush();
    program.emplace(root);
    std::atexit([] { fs::remove_all(root); });
    GameRandom rnd(fuzz::kCorpusSeed);
    HeadlessUi ui;
    ui.keepBoards = false;
    buildNewGame(*program, fuzz::corpusGame(), rnd, ui);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<fuzz::SlotInput> in = fuzz::parseSlotInput(data, size);
    if (!in)
        return 0;
    const fs::path dir = program->slotDir(0);
    put(program->slotsFile(), in->files.back());
    // Files left out are removed before the unit opens: the unit cannot
    // remove a file, and the slot is built afresh for every input anyway.
    for (std::size_t f = 0; f + 1 < in->files.size(); ++f)
        if (in->missing[f])
            fs::remove(dir / fuzz::slotInputFiles()[f]);
    for (std::size_t f = 0; f + 1 < in->files.size(); ++f)
        if (!in->missing[f])
            put(dir / fuzz::slotInputFiles()[f], in->files[f]);
    try {
        (void)slotCaptions(*program);
    } catch (const IoError&) {
    }
    GameRandom rnd(in->seed);
    HeadlessUi ui;
    ui.keepBoards = false;
    Session session(*program, rnd, ui);
    try {
        session.loadSlot(0);
        if (calendarDay(session.game().state.day) != nullptr)
            session.playDay();
    } catch (const IoError&) {
    }
    return 0;
}
