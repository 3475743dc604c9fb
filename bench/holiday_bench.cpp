// The holiday against the simulator's play over the same days: days 0 to 75
// of a new game, played headless day by day as `dravelin-sim play --to-day 76`
// does (argument 0), and as the holiday "Dovolená" (argument 1), which also
// gathers the days' messages and boards into its news.
#include "session/session.h"
#include "support/gamefixture.h"

#include <benchmark/benchmark.h>

namespace dravelin {
namespace {

void BM_HolidayOrPlayDays0To75(benchmark::State& state) {
    struct Built {
        testing::ProgramFixture fx;
        Built() { fx.newGame(0, 2, 5, 11); }
    };
    static Built built;
    testing::ProgramFixture& fx = built.fx;
    const bool holiday = state.range(0) == 1;
    std::uint64_t seed = 41;
    std::size_t gathered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(fx.program.slotDir(1));
        fs::copy(fx.program.slotDir(0), fx.program.slotDir(1), fs::copy_options::recursive);
        TGameState st = loadGameState(fx.program.slotDir(1) / "main.sav");
        st.slotName.set("1");
        saveGameState(fx.program.slotDir(1) / "main.sav", st);
        GameRandom rnd(seed++);
        HeadlessUi ui;
        ui.keepBoards = false;
        Session session(fx.program, rnd, ui);
        session.loadSlot(1);
        state.ResumeTiming();
        if (holiday) {
            const Session::Holiday h = session.playHoliday(kHolidayLastDay, false);
            gathered += h.news.boards.size();
        } else {
            while (session.game().state.day != kHolidayLastDay)
                session.playDay();
        }
        session.saveState();
    }
    state.counters["boards_gathered"] =
        static_cast<double>(gathered) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HolidayOrPlayDays0To75)
    ->ArgName("holiday")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

} // namespace
} // namespace dravelin
