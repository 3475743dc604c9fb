#include "calendar/calendar.h"
#include "day/season_end.h"
#include "session/headless_ui.h"
#include "session/session.h"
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
        bool toNextMatch = false;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("play", "play days of a saved game");
    addSlotOption(*cmd, o->slot);
    auto* days = cmd->add_option("--days", o->days, "number of days to play")
                     ->check(CLI::Range(0LL, 100000LL));
    auto* toDay = cmd->add_option("--to-day", o->toDay, "play until the calendar stands on day D")
                      ->check(CLI::Range(0, kSeasonDays - 1));
    auto* toNextMatch =
        cmd->add_flag("--to-next-match", o->toNextMatch,
                      "play until the calendar stands on the manager's next match day; "
                      "stops early after a day that asked or told the player anything");
    cmd->add_option("--seed", o->seed, "seed of the random source");
    cmd->add_flag("--accept-offers", o->acceptOffers, "answer every question with yes");
    cmd->add_flag("--quiet", o->quiet, "do not print the messages and questions of the game");
    cmd->callback([o, &g, days, toDay, toNextMatch] {
        const ProgramFolder program = programFolder(g);
        if ((days->count() > 0) + (toDay->count() > 0) + (toNextMatch->count() > 0) != 1)
            throw UsageError("play needs exactly one of --days, --to-day and --to-next-match");
        GameRandom rnd(seedOf(o->seed));
        HeadlessUi ui;
        ui.keepBoards = false;
        ui.answerYes = o->acceptOffers;
        if (!o->quiet)
            ui.echo = [](const std::string& line) { std::cout << line << "\n" << std::flush; };
        Session session(program, rnd, ui);
        session.loadSlot(o->slot);
        if (o->toNextMatch) {
            const bool tty = ::isatty(STDERR_FILENO) != 0;
            const SkipStop stop = session.playToNextMatch([&](int played) {
                if (tty)
                    std::cerr << "\rodehráno dní: " << played << std::flush;
                return true;
            });
            if (tty)
                std::cerr << "\n";
            if (stop == SkipStop::Dismissed)
                throw GameOver(std::string(kDismissalTitle) + ": " + kDismissalText);
            static const char* const reasons[] = {"the manager's match day",
                                                  "the game asked or told the player something",
                                                  "cancelled", "no match of the manager's ahead"};
            std::cout << "played " << session.skippedDays() << " days; day "
                      << session.game().state.day << " ("
                      << session.view().next.caption.value_or("")
                      << "), stopped: " << reasons[static_cast<int>(stop)] << "\n";
            return;
        }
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
