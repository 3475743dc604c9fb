// The chronicle's costs: a season played with it and without it, and the
// reading behind each of the "Kronika" pages with 100 seasons archived.
#include "day/chronicle.h"
#include "day/day.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <benchmark/benchmark.h>

namespace dravelin {
namespace {

// A new game of slot 0, copied into slot `to` afresh for each run.
struct ChronicleGames {
    testing::ProgramFixture fx;
    ChronicleGames() {
        fx.newGame(0, 1, 4, 21);
        // Slot 1: a game with 100 finished seasons in its chronicle. Two
        // seasons are played; their chronicle is then repeated, a year on
        // each time, as 100 seasons would have written it.
        copy(0, 1);
        GameRandom rnd(3);
        HeadlessUi ui;
        ui.answerYes = true;
        ui.keepBoards = false;
        {
            Session s(fx.program, rnd, ui);
            s.loadSlot(1);
            for (int d = 0; d < 2 * 77; ++d)
                s.playDay();
        }
        Store files(fx.program.slotDir(1));
        ChronicleFiles c = readChronicle(files);
        const std::size_t seasons = c.seasons.size();
        const ChronicleFiles once = c;
        for (std::size_t k = 1; k * seasons < 100; ++k) {
            const auto shift = static_cast<std::uint16_t>(k * seasons);
            const auto firstResult = static_cast<std::uint32_t>(c.results.size());
            for (TResult r : once.results)
                if (r.year < once.seasons.back().year + 1) {
                    r.year = static_cast<std::uint16_t>(r.year + shift);
                    c.results.push_back(r);
                }
            for (TManagerMatch m : once.reports) {
                m.result += firstResult;
                c.reports.push_back(m);
            }
            for (TChronicleSeason s : once.seasons) {
                s.year = static_cast<std::uint16_t>(s.year + shift);
                c.seasons.push_back(s);
            }
            for (TCareerLine l : once.careers) {
                l.year = static_cast<std::uint16_t>(l.year + shift);
                c.careers.push_back(l);
            }
        }
        // The running season's results after the archived ones.
        writeAllRecords<TResult>(files, kResultsFile, c.results);
        writeAllRecords<TManagerMatch>(files, kReportsFile, c.reports);
        writeAllRecords<TChronicleSeason>(files, kSeasonsFile, c.seasons);
        writeAllRecords<TCareerLine>(files, kCareersFile, c.careers);
    }
    void copy(int from, int to) const {
        fs::remove_all(fx.program.slotDir(to));
        fs::copy(fx.program.slotDir(from), fx.program.slotDir(to), fs::copy_options::recursive);
        const fs::path mainSav = fx.program.slotDir(to) / "main.sav";
        TGameState state = loadGameState(mainSav);
        state.slotName.set(std::to_string(to));
        saveGameState(mainSav, state);
    }
};

ChronicleGames& games() {
    static ChronicleGames g;
    return g;
}

// One season (77 days, each its own unit of work as the game plays it) of
// the game in slot `from`, with the chronicle kept or not.
void playSeason(benchmark::State& state, int from, bool keep) {
    ChronicleGames& g = games();
    for (auto _ : state) {
        state.PauseTiming();
        g.copy(from, 2);
        GameRandom rnd(7);
        HeadlessUi ui;
        ui.answerYes = true;
        ui.keepBoards = false;
        Session s(g.fx.program, rnd, ui);
        s.loadSlot(2);
        if (!keep)
            s.game().observer = nullptr;
        state.ResumeTiming();
        for (int d = 0; d < 77; ++d)
            s.playDay();
    }
}

void BM_SeasonWithoutChronicle(benchmark::State& state) {
    playSeason(state, 0, false);
}
BENCHMARK(BM_SeasonWithoutChronicle)->Unit(benchmark::kMillisecond)->MinTime(5.0);

void BM_SeasonWithChronicle(benchmark::State& state) {
    playSeason(state, 0, true);
}
BENCHMARK(BM_SeasonWithChronicle)->Unit(benchmark::kMillisecond)->MinTime(5.0);

void BM_SeasonWith100SeasonsChronicle(benchmark::State& state) {
    playSeason(state, 1, true);
}
BENCHMARK(BM_SeasonWith100SeasonsChronicle)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// What each page of "Kronika" reads, on the chronicle of 100 seasons.
Store& hundred() {
    static Store files(games().fx.program.slotDir(1));
    return files;
}

void BM_PageSeasons(benchmark::State& state) {
    for (auto _ : state) {
        const ChronicleView v(hundred());
        benchmark::DoNotOptimize(seasonRows(v));
    }
}
BENCHMARK(BM_PageSeasons)->Unit(benchmark::kMillisecond);

void BM_PageSeason(benchmark::State& state) {
    for (auto _ : state) {
        const ChronicleView v(hundred());
        const TChronicleSeason* s = findSeason(v, 2050);
        ResultFilter f;
        f.year = 2050;
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(filterResults(v, 2100, f));
    }
}
BENCHMARK(BM_PageSeason)->Unit(benchmark::kMillisecond);

void BM_PageRunningResults(benchmark::State& state) {
    for (auto _ : state) {
        const ChronicleView v(hundred());
        benchmark::DoNotOptimize(filterResults(v, 2100, {}));
    }
}
BENCHMARK(BM_PageRunningResults)->Unit(benchmark::kMillisecond);

void BM_PageClubMatches(benchmark::State& state) {
    for (auto _ : state) {
        const ChronicleView v(hundred());
        const std::vector<ClubMatch> all = managerMatches(v, std::nullopt, std::nullopt, 0);
        benchmark::DoNotOptimize(headToHead(v, all));
        for (const ClubMatch& m : all)
            benchmark::DoNotOptimize(reportText(v, m));
    }
}
BENCHMARK(BM_PageClubMatches)->Unit(benchmark::kMillisecond);

void BM_PageRecords(benchmark::State& state) {
    for (auto _ : state) {
        const ChronicleView v(hundred());
        benchmark::DoNotOptimize(recordsView(v, hundred()));
    }
}
BENCHMARK(BM_PageRecords)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dravelin
