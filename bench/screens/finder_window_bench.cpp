// The player finder's window, timed in its own code path: opening it on a
// running game (the world read, the table filled and drawn) and a search
// over every player of the world as typing in a filter runs it (the core's
// search, the table's rows renewed and drawn), and a sort by a heading.
// Run from a Release build folder: ./dravelin_screen_bench
#include "screens/hledat_u.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <cstdlib>

namespace dravelin {
namespace {

struct Running {
    testing::ProgramFixture fx;
    GameRandom rnd{1};
    HeadlessUi ui;
    std::unique_ptr<Session> session;
    Running() {
        fx.newGame(0, 1, 4, 11);
        session = std::make_unique<Session>(fx.program, rnd, ui);
        session->loadSlot(0);
    }
};

Running& running() {
    static Running r;
    return r;
}

void drawn(screens::Thledatform& w) {
    w.table()->viewport()->repaint();
    QApplication::processEvents();
}

void BM_FinderWindowOpen(benchmark::State& state) {
    Running& r = running();
    Game& g = r.session->game();
    screens::Thledatform w;
    for (auto _ : state) {
        w.open(g.files(), g.state, screens::Thledatform::Mode::Finder, {});
        w.show();
        drawn(w);
        w.hide();
    }
}
BENCHMARK(BM_FinderWindowOpen)->Unit(benchmark::kMillisecond);

// One key in the name filter, then deleted again: the second is a search
// that lets every player of the world through.
void BM_FinderSearchEveryPlayer(benchmark::State& state) {
    Running& r = running();
    Game& g = r.session->game();
    screens::Thledatform w;
    w.open(g.files(), g.state, screens::Thledatform::Mode::Finder, {});
    w.show();
    auto* name = w.findChild<QLineEdit*>("nameFilter");
    for (auto _ : state) {
        state.PauseTiming();
        name->setText("n");
        drawn(w);
        state.ResumeTiming();
        name->setText("");
        drawn(w);
    }
    state.counters["rows"] = w.model()->rows();
}
BENCHMARK(BM_FinderSearchEveryPlayer)->Unit(benchmark::kMillisecond);

void BM_FinderSortEveryPlayerByPrice(benchmark::State& state) {
    Running& r = running();
    Game& g = r.session->game();
    screens::Thledatform w;
    w.open(g.files(), g.state, screens::Thledatform::Mode::Finder, {});
    w.show();
    for (auto _ : state) {
        w.sortBy(static_cast<int>(FinderColumn::Price));
        drawn(w);
    }
}
BENCHMARK(BM_FinderSortEveryPlayerByPrice)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dravelin

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
