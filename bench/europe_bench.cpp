// The heaviest European day: the UEFA Cup qualifying round's 41 second legs
// with the first-round draw (day 13), played on a copy of a game at day 13.
#include "session/session.h"
#include "support/gamefixture.h"

#include <benchmark/benchmark.h>

namespace dravelin {
namespace {

void BM_UefaQualifyingSecondLegsDay13(benchmark::State& state) {
    testing::ProgramFixture fx;
    fx.newGame(0, 1, 4, 21);
    {
        GameRandom rnd(5);
        HeadlessUi ui;
        ui.keepBoards = false;
        Session s(fx.program, rnd, ui);
        s.loadSlot(0);
        while (s.game().state.day < 13)
            s.playDay();
    }
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(fx.program.slotDir(1));
        fs::copy(fx.program.slotDir(0), fx.program.slotDir(1), fs::copy_options::recursive);
        TGameState copied = loadGameState(fx.program.slotDir(1) / "main.sav");
        copied.slotName.set("1"); // the copy is the game of its own slot
        saveGameState(fx.program.slotDir(1) / "main.sav", copied);
        GameRandom rnd(seed++);
        HeadlessUi ui;
        ui.keepBoards = false;
        Session s(fx.program, rnd, ui);
        s.loadSlot(1);
        state.ResumeTiming();
        s.playDay();
    }
}
BENCHMARK(BM_UefaQualifyingSecondLegsDay13)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dravelin
