// Benchmarks of the game's heavy operations. Run from a build folder (it reads
// data/ there, or the folder named by DRAVELIN_DATA).
#include "day/day.h"
#include "match/hra.h"
#include "players/lifecycle.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace dravelin {
namespace {

// A game built once per process, copied afresh where a benchmark changes it.
struct BuiltGame {
    testing::ProgramFixture fx;
    BuiltGame() { fx.newGame(0, 2, 5, 11); }
    void copySlotTo(int slot, int from = 0) const {
        fs::remove_all(fx.program.slotDir(slot));
        fs::copy(fx.program.slotDir(from), fx.program.slotDir(slot), fs::copy_options::recursive);
        // The game state names its own folder: the copy must name the new one.
        const fs::path mainSav = fx.program.slotDir(slot) / "main.sav";
        TGameState state = loadGameState(mainSav);
        state.slotName.set(std::to_string(slot));
        saveGameState(mainSav, state);
    }
};

BuiltGame& built() {
    static BuiltGame g;
    return g;
}

void BM_NewGame(benchmark::State& state) {
    testing::ProgramFixture fx;
    fs::create_directories(fx.program.slotDir(1));
    std::uint64_t seed = 1;
    HeadlessUi ui;
    for (auto _ : state) {
        GameRandom rnd(seed++);
        buildNewGame(fx.program, {1, seed > 2, "Bench", "Trenér", 1, 4}, rnd, ui);
    }
}
BENCHMARK(BM_NewGame)->Unit(benchmark::kMillisecond);

void BM_Hra(benchmark::State& state) {
    BuiltGame& g = built();
    g.copySlotTo(2);
    GameRandom rnd(3);
    HeadlessUi ui;
    Game game = g.fx.load(2, rnd, ui);
    game.state.day = 10;
    for (auto _ : state) {
        std::uint8_t h = 0, a = 0;
        hra(game, Competition::FirstLeague, 101, 102, h, a);
        benchmark::DoNotOptimize(h + a);
    }
}
BENCHMARK(BM_Hra)->Unit(benchmark::kMicrosecond);

void BM_Updrosters(benchmark::State& state) {
    BuiltGame& g = built();
    g.copySlotTo(3);
    GameRandom rnd(4);
    Store files(g.fx.program.slotDir(3));
    for (auto _ : state)
        updrosters(files, rnd);
}
BENCHMARK(BM_Updrosters)->Unit(benchmark::kMillisecond);

// Days 0 to 75 of a new game; the slowest single day is a counter. With
// argument 1 each day is one unit of work (memory, then one commit), as the
// game plays it; with 0 the rules write record by record straight into the
// files, which shows what the unit of work costs or saves.
void BM_SeasonDays0To75(benchmark::State& state) {
    BuiltGame& g = built();
    const bool oneUnit = state.range(0) == 1;
    double slowest = 0;
    int slowestDay = -1;
    std::uint64_t seed = 9;
    for (auto _ : state) {
        state.PauseTiming();
        g.copySlotTo(4);
        GameRandom rnd(seed++);
        HeadlessUi ui;
        ui.keepBoards = false;
        Session session(g.fx.program, rnd, ui);
        session.loadSlot(4);
        ResultsBoard board(g.fx.program);
        state.ResumeTiming();
        for (int d = 0; d <= 75; ++d) {
            const auto t0 = std::chrono::steady_clock::now();
            if (oneUnit)
                session.playDay();
            else
                playDay(session.game(), board);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
            if (ms > slowest) {
                slowest = ms;
                slowestDay = d;
            }
        }
    }
    state.counters["slowest_day_ms"] = slowest;
    state.counters["slowest_day"] = slowestDay;
}
BENCHMARK(BM_SeasonDays0To75)
    ->ArgName("one_unit_per_day")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A whole season: days 0 to 76, the season end and the new season included,
// of a first-league manager (a first season end never dismisses him).
void BM_SeasonWithEnd(benchmark::State& state) {
    BuiltGame& g = built();
    static const bool firstLeague = (g.fx.newGame(8, 1, 3, 17), true);
    benchmark::DoNotOptimize(firstLeague);
    std::uint64_t seed = 19;
    for (auto _ : state) {
        state.PauseTiming();
        g.copySlotTo(5, 8);
        GameRandom rnd(seed++);
        HeadlessUi ui;
        ui.keepBoards = false;
        Session session(g.fx.program, rnd, ui);
        session.loadSlot(5);
        state.ResumeTiming();
        for (int d = 0; d <= 76; ++d)
            session.playDay();
    }
}
BENCHMARK(BM_SeasonWithEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

// Day 76 alone, on a season played once; each run starts from a copy of it.
// The whole new season is measured: the manager stays.
void BM_Day76(benchmark::State& state) {
    BuiltGame& g = built();
    static const bool played = [&] {
        // A first-league manager: a first season end never dismisses him.
        g.fx.newGame(6, 1, 3, 17);
        GameRandom rnd(23);
        HeadlessUi ui;
        ui.keepBoards = false;
        Session session(g.fx.program, rnd, ui);
        session.loadSlot(6);
        while (session.game().state.day != 76)
            session.playDay();
        return true;
    }();
    benchmark::DoNotOptimize(played);
    std::uint64_t seed = 29;
    for (auto _ : state) {
        state.PauseTiming();
        g.copySlotTo(7, 6);
        GameRandom rnd(seed++);
        HeadlessUi ui;
        Session session(g.fx.program, rnd, ui);
        session.loadSlot(7);
        state.ResumeTiming();
        session.playDay();
    }
}
BENCHMARK(BM_Day76)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace dravelin

BENCHMARK_MAIN();
