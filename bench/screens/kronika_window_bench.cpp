// "Kronika" with a hundred seasons archived, timed in its own code path:
// opening it (the chronicle read and every page filled, the seasons' page
// drawn) and each page as the player reaches it (a season's part, the
// running season's round, the club's matches against one club, the records),
// each drawn. Every page must open within 100 ms.
// Run from a Release build folder: ./dravelin_kronika_bench
#include "day/chronicle.h"
#include "screens/kronika_u.h"
#include "session/session.h"
#include "support/gamefixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>

#include <cstdlib>

namespace dravelin {
namespace {

// A game whose chronicle holds 100 finished seasons: two seasons are played,
// and their chronicle is repeated, a year on each time, as a hundred seasons
// would have written it; the running season's results follow.
struct Hundred {
    testing::ProgramFixture fx;
    GameRandom rnd{3};
    HeadlessUi ui;
    std::unique_ptr<Session> session;
    Hundred() {
        fx.newGame(0, 1, 4, 21);
        ui.answerYes = true;
        ui.keepBoards = false;
        {
            Session s(fx.program, rnd, ui);
            s.loadSlot(0);
            for (int d = 0; d < 2 * 77 + 20; ++d)
                s.playDay();
        }
        {
            Store files(fx.program.slotDir(0));
            ChronicleFiles c = readChronicle(files);
            const std::uint16_t running = c.seasons.back().year + 1;
            std::vector<TResult> archived, current;
            for (const TResult& r : c.results)
                (r.year < running ? archived : current).push_back(r);
            std::vector<TManagerMatch> reportsArchived, reportsCurrent;
            for (const TManagerMatch& m : c.reports)
                (c.results[m.result].year < running ? reportsArchived : reportsCurrent)
                    .push_back(m);
            const std::size_t seasons = c.seasons.size();
            const std::vector<TChronicleSeason> onceSeasons = c.seasons;
            const std::vector<TCareerLine> onceCareers = c.careers;
            std::vector<TResult> results;
            std::vector<TManagerMatch> reports;
            std::vector<TChronicleSeason> allSeasons;
            std::vector<TCareerLine> careers;
            const auto copy = [&](std::size_t k) {
                const auto shift = static_cast<std::uint16_t>(k * seasons);
                std::vector<std::uint32_t> at(c.results.size());
                for (std::size_t i = 0; i < c.results.size(); ++i)
                    if (c.results[i].year < running) {
                        TResult r = c.results[i];
                        r.year = static_cast<std::uint16_t>(r.year + shift);
                        at[i] = static_cast<std::uint32_t>(results.size());
                        results.push_back(r);
                    }
                for (TManagerMatch m : reportsArchived) {
                    m.result = at[m.result];
                    reports.push_back(m);
                }
                for (TChronicleSeason s : onceSeasons) {
                    s.year = static_cast<std::uint16_t>(s.year + shift);
                    allSeasons.push_back(s);
                }
                for (TCareerLine l : onceCareers) {
                    l.year = static_cast<std::uint16_t>(l.year + shift);
                    careers.push_back(l);
                }
            };
            for (std::size_t k = 0; k * seasons < 100; ++k)
                copy(k);
            const auto lastYear = static_cast<std::uint16_t>(allSeasons.back().year + 1);
            std::vector<std::uint32_t> at(c.results.size());
            for (std::size_t i = 0; i < c.results.size(); ++i)
                if (c.results[i].year == running) {
                    TResult r = c.results[i];
                    r.year = lastYear;
                    at[i] = static_cast<std::uint32_t>(results.size());
                    results.push_back(r);
                }
            for (TManagerMatch m : reportsCurrent) {
                m.result = at[m.result];
                reports.push_back(m);
            }
            writeAllRecords<TResult>(files, kResultsFile, results);
            writeAllRecords<TManagerMatch>(files, kReportsFile, reports);
            writeAllRecords<TChronicleSeason>(files, kSeasonsFile, allSeasons);
            writeAllRecords<TCareerLine>(files, kCareersFile, careers);
            // The running season is the one after the hundredth.
            std::vector<THistoryEntry> history = readHistory(files);
            history.back().year = lastYear;
            writeHistory(files, history);
        }
        session = std::make_unique<Session>(fx.program, rnd, ui);
        session->loadSlot(0);
    }
};

Hundred& hundred() {
    static Hundred h;
    return h;
}

void drawn(QWidget& w) {
    w.repaint();
    QApplication::processEvents();
}

// The window as "Kronika" opens it, the newest season on its page.
struct Window {
    screens::Tkronikaform form;
    Window() {
        form.prepare(hundred().session->game());
        form.show();
        drawn(form);
    }
};

void BM_KronikaOpens(benchmark::State& state) {
    Game& game = hundred().session->game();
    screens::Tkronikaform form;
    for (auto _ : state) {
        form.prepare(game);
        form.tabs()->setCurrentIndex(0);
        form.show();
        drawn(form);
        state.PauseTiming();
        form.hide();
        state.ResumeTiming();
    }
    state.counters["seasons"] = form.seasons()->rowCount();
}
BENCHMARK(BM_KronikaOpens)->Unit(benchmark::kMillisecond);

// A season chosen in the list (the oldest), on each part of its page.
void BM_KronikaSeasonPage(benchmark::State& state) {
    Window w;
    w.form.seasonPart()->setCurrentIndex(static_cast<int>(state.range(0)));
    const int rows = w.form.seasons()->rowCount();
    int row = 0;
    for (auto _ : state) {
        row = row == rows - 1 ? rows - 2 : rows - 1;
        w.form.seasons()->setCurrentCell(row, 0);
        drawn(w.form);
    }
}
BENCHMARK(BM_KronikaSeasonPage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The running season's results, a round chosen.
void BM_KronikaRunningResults(benchmark::State& state) {
    Window w;
    w.form.tabs()->setCurrentIndex(1);
    drawn(w.form);
    QComboBox* round = w.form.resultsRound();
    int i = 0;
    for (auto _ : state) {
        i = i == 0 ? round->count() - 1 : 0;
        round->setCurrentIndex(i);
        drawn(w.form);
    }
    state.counters["rounds"] = round->count();
}
BENCHMARK(BM_KronikaRunningResults)->Unit(benchmark::kMillisecond);

// The club's matches of every season or against one club, in turn: the
// list, the head-to-head record and the last match's report.
void BM_KronikaClubMatches(benchmark::State& state) {
    Window w;
    w.form.tabs()->setCurrentIndex(2);
    drawn(w.form);
    QComboBox* against = w.form.matchAgainst();
    int i = 0;
    for (auto _ : state) {
        i = 1 - i;
        against->setCurrentIndex(i);
        drawn(w.form);
    }
    against->setCurrentIndex(0);
    state.counters["matches"] = w.form.matches()->count();
}
BENCHMARK(BM_KronikaClubMatches)->Unit(benchmark::kMillisecond);

void BM_KronikaRecordsShown(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        w.form.tabs()->setCurrentIndex(3);
        drawn(w.form);
        state.PauseTiming();
        w.form.tabs()->setCurrentIndex(0);
        drawn(w.form);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KronikaRecordsShown)->Unit(benchmark::kMillisecond);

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
