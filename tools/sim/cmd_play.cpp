#include "game/headless_ui.h"
#include "game/session.h"
#include "season/calendar.h"
#include "season/season_end.h"
#include "sim.h"

#include <chrono>
#include <iostream>
#include <unistd.h>

namespace dravelin::sim {

void addPlayCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        std::optional<long long> days;
        std::optional<int> toDay;
        std::optional<std::uint64_t> seed;
        bool acceptOffers = false;
        bool quiet = false;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("play", "play days of a saved game");
    addSlotOption(*cmd, o->slot);
    auto* days = cmd->add_option("--days", o->days, "number of days to play")
                     ->check(CLI::Range(0LL, 100000LL));
    auto* toDay = cmd->add_option("--to-day", o->toDay, "play until the calendar stands on day D")
                      ->check(CLI::Range(0, kSeasonDays - 1));
    cmd->add_option("--seed", o->seed, "seed of the random source");
    cmd->add_flag("--accept-offers", o->acceptOffers, "answer every question with yes");
    cmd->add_flag("--quiet", o->quiet, "do not print the messages and questions of the game");
    cmd->callback([o, &g, days, toDay] {
        const ProgramFolder program = programFolder(g);
        if ((days->count() > 0) == (toDay->count() > 0))
            throw UsageError("play needs exactly one of --days and --to-day");
        GameRandom rnd(seedOf(o->seed));
        HeadlessUi ui;
        ui.keepBoards = false;
        ui.answerYes = o->acceptOffers;
        if (!o->quiet)
            ui.echo = [](const std::string& line) { std::cout << line << "\n" << std::flush; };
        Session session(program, rnd, ui);
        session.loadSlot(o->slot);
        const int target = o->toDay.value_or(-1);
        const long long total = o->days.value_or(0);
        const bool tty = ::isatty(STDERR_FILENO) != 0;
        long long played = 0;
        const auto start = std::chrono::steady_clock::now();
        while (target >= 0 ? session.game().state.day != target : played < total) {
            const int day = session.game().state.day;
            // Day -1 is the end of a season whose last work did not finish.
            if (calendarDay(day) == nullptr && day != -1)
                throw UsageError("the calendar stands on day " + std::to_string(day) +
                                 ", which has no event");
            if (session.playDay() == DayOutcome::Dismissed) {
                if (tty)
                    std::cerr << "\n";
                throw GameOver(std::string(kDismissalTitle) + ": " + kDismissalText);
            }
            ++played;
            if (tty)
                std::cerr << "\rden " << day << " odehrán (" << played << ")" << std::flush;
        }
        if (tty)
            std::cerr << "\n";
        // As the game does when it is closed: the offers of the last day may
        // have changed the market counter after the day's save.
        session.saveState();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        std::cout << "played " << played << " days in " << ms << " ms; day "
                  << session.game().state.day << ", league round "
                  << int(session.game().state.leagueRound) << ", " << session.view().money << "\n";
    });
}

} // namespace dravelin::sim
