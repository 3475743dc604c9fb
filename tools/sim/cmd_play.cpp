/*
 * Plays days of a saved game without a window. The callback checks how the options combine, reads
 * the line-up, loads the slot and then takes one of three paths: a holiday, the skip to the next
 * match, or a loop that plays day by day until a target day or a count is reached. The headless
 * interface answers the game's questions in between, and with --lineup also its line-up editor. A
 * refusal there travels as an exception out through playDay to the loop, which puts the state from
 * before the day back. Progress goes to the error stream, results to the output.
 */
#include "calendar/calendar.h"
#include "day/season_end.h"
#include "session/headless_ui.h"
#include "session/session.h"
#include "sim.h"
#include "transfers/scout.h"

#include <chrono>
#include <iostream>
#include <unistd.h>

namespace dravelin::sim {

namespace {

// Shared by the option's help and the error message, so that both describe the same form.
constexpr const char* kLineupForm = "FORMATION/GOALKEEPER/DEFENCE/MIDFIELD/ATTACK";

// What the line-up editor refused at a match: its warning, or what it could
// not be asked.
struct LineupRefused : ActionRefused {
    using ActionRefused::ActionRefused;
};

// Cuts the text at each separator and keeps empty parts: "1,,2" gives "1", "" and "2", and an
// empty text gives one empty part. There is always one part more than there are separators, which
// parseLineup relies on to count the parts and to notice a line left empty.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(by); at != std::string::npos; at = text.find(by, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    // What follows the last separator, or the whole text when there was none.
    parts.push_back(text.substr(from));
    return parts;
}

// --lineup FORMATION/GOALKEEPER/DEFENCE/MIDFIELD/ATTACK: the formation and,
// line by line, the squad slots (from 1) for its boxes; an empty line leaves
// all its boxes empty.
LineupChoice parseLineup(const std::string& spec) {
    const std::vector<std::string> parts = split(spec, '/');
    const auto malformed = [&] {
        return UsageError("--lineup: \"" + spec + "\" is not " + kLineupForm +
                          ", as 4-4-2/1/2,4,5,7/8,9,11,12/14,16");
    };
    // The formation and one part for each line. An empty line still needs its slash, or the parts
    // after it would move to the wrong line.
    if (parts.size() != 1 + kLines.size())
        throw malformed();
    LineupChoice choice;
    choice.formation = formationIndex(parts[0]);
    // A negative index means that the text is no known formation; the message then lists those
    // there are.
    if (*choice.formation < 0) {
        std::string formations;
        for (const Formation& f : kFormations)
            formations += std::string(formations.empty() ? "" : ", ") + f.text;
        throw UsageError("--lineup: \"" + parts[0] + "\" is not one of " + formations);
    }
    for (std::size_t l = 0; l < kLines.size(); ++l) {
        // emplace() gives the line a list even if it stays empty, so the choice says "nobody here"
        // and not "nothing said". The play command dereferences each line without a test and
        // depends on this.
        std::vector<int>& players = choice.players[l].emplace();
        if (parts[l + 1].empty())
            continue;
        for (const std::string& number : split(parts[l + 1], ',')) {
            // One or two digits and nothing else, so stoi cannot throw and signs or spaces are
            // refused. The empty number that split finds in "4,,5" fails here too. 0 still passes
            // and is caught later, against the squad.
            if (number.empty() || number.size() > 2 ||
                number.find_first_not_of("0123456789") != std::string::npos)
                throw malformed();
            players.push_back(std::stoi(number));
        }
    }
    return choice;
}

// The news of a holiday as the window shows it: the messages, then the
// boards' pages.
void printNews(const DayNews& news) {
    std::cout << "Zprávy dne\n";
    for (const DayNews::Item& m : news.messages)
        std::cout << "den " << m.day << " – " << m.title << ": " << m.text << "\n";
    for (const BoardView& b : news.boards) {
        std::cout << b.title << "\n";
        // A board may have rows with no name on either side; these are skipped. One name is enough
        // for a row to be printed.
        for (const BoardRow& r : b.rows)
            if (!r.home.name.empty() || !r.away.name.empty())
                std::cout << "  " << pad(r.home.name, 16) << " " << pad(r.home.goals, 2) << ":"
                          << pad(r.away.goals, 2) << " " << r.away.name
                          << (r.byDraw ? std::string(" – ") + kDecidedByDraw : "") << "\n";
    }
}

} // namespace

void addPlayCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        std::optional<long long> days;
        std::optional<int> toDay;
        std::optional<std::uint64_t> seed;
        bool acceptOffers = false;
        bool quiet = false;
        bool toNextMatch = false;
        bool holiday = false;
        std::optional<std::string> lineup;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("play", "play days of a saved game");
    addSlotOption(*cmd, o->slot);
    // The option pointers are kept because count() tells whether an option was given, which its
    // value alone would not show. The callback copies the pointers; the options themselves belong
    // to the parser.
    auto* days = cmd->add_option("--days", o->days, "number of days to play")
                     ->check(CLI::Range(0LL, 100000LL));
    auto* toDay = cmd->add_option("--to-day", o->toDay, "play until the calendar stands on day D")
                      ->check(CLI::Range(0, kSeasonDays - 1));
    auto* toNextMatch =
        cmd->add_flag("--to-next-match", o->toNextMatch,
                      "play until the calendar stands on the manager's next match day; "
                      "stops early after a day that asked or told the player anything");
    auto* holiday = cmd->add_flag(
        "--holiday", o->holiday,
        "\"Dovolená\": play until the calendar stands on --to-day (without it, on the season "
        "end, which is not played) as the game's holiday does: the automatic line-up kept, "
        "offers answered no (yes with --accept-offers), the messages and the results boards "
        "gathered and printed as the news");
    cmd->add_option("--seed", o->seed, "seed of the random source");
    cmd->add_flag("--accept-offers", o->acceptOffers, "answer every question with yes");
    cmd->add_flag("--quiet", o->quiet, "do not print the messages and questions of the game");
    cmd->add_option(
        "--lineup", o->lineup,
        std::string("answer the line-up editor \"Sestava\" at every match of the manager's club "
                    "on the days played, in place of keeping the automatic line-up: ") +
            kLineupForm +
            ", as 4-4-2/1/2,4,5,7/8,9,11,12/14,16, the formation and, line by line, the players "
            "of its boxes in order (an empty line leaves its boxes empty). Players are named by "
            "their squad slot, from 1, as the squad stands when the command starts (the order "
            "\"squad\" and \"lineup\" print); every match re-orders the squad, and the same "
            "players are chosen wherever they stand. A line-up the editor refuses at a match (a "
            "player injured or suspended for it, not of the line or gone, more players than the "
            "formation's boxes, a player twice) prints the editor's warning and stops the "
            "command before that day, with exit status 1: that day is not played, the days "
            "before it are");
    cmd->callback([o, &g, days, toDay, toNextMatch, holiday] {
        const ProgramFolder program = programFolder(g);
        // --to-day is missing from this test on purpose of the mode: a holiday may be given its
        // last day, while the other ways of saying how far to play would contradict it.
        if (holiday->count() > 0 && (days->count() > 0 || toNextMatch->count() > 0 || o->lineup))
            throw UsageError("--holiday plays to --to-day (or to the season end) with the "
                             "automatic line-up; it takes no --days, --to-next-match or --lineup");
        // Each comparison counts as 0 or 1, so the sum is the number of goals given. Both 0, which
        // leaves the loop without an end to aim for, and 2 or more are refused.
        if (holiday->count() == 0 &&
            (days->count() > 0) + (toDay->count() > 0) + (toNextMatch->count() > 0) != 1)
            throw UsageError("play needs exactly one of --days, --to-day and --to-next-match");
        if (o->lineup && o->toNextMatch)
            throw UsageError("--lineup answers the editor of the manager's matches, and "
                             "--to-next-match stops before the next of them");
        // Read before the game is loaded, so a malformed line-up fails at once. The numbers can be
        // held against the squad only after the loading.
        const std::optional<LineupChoice> lineup =
            o->lineup ? std::optional(parseLineup(*o->lineup)) : std::nullopt;
        // The random source and the interface are declared before the session that is built on
        // them, so they are destroyed after it.
        GameRandom rnd(seedOf(o->seed));
        HeadlessUi ui;
        ui.keepBoards = false;
        ui.answerYes = o->acceptOffers;
        // Flushed line by line, so the messages appear as the days are played even when the output
        // goes to a pipe. With --quiet no echo is set.
        if (!o->quiet)
            ui.echo = [](const std::string& line) { std::cout << line << "\n" << std::flush; };
        Session session(program, rnd, ui);
        session.loadSlot(o->slot);
        if (session.careerEnded())
            throw GameOver(kCareerEndedText);
#ifdef DRAVELIN_SIM_WITHOUT_CHRONICLE
        // The benchmark's simulator (dravelin-sim-bare) plays without the
        // chronicle: what a season costs without it.
        session.game().observer = nullptr;
#endif
        if (lineup) {
            // The players as the numbers name them now; a match finds each
            // of them wherever its re-ordering has put him.
            const std::vector<TPlayer> named = session.squad();
            // The numbers are checked once, against the squad they were typed for. After this,
            // number - 1 is a valid index into `named`, and slotOf uses it without a test.
            for (const auto& line : lineup->players)
                for (int number : *line)
                    if (number < 1 || number > static_cast<int>(named.size()))
                        throw UsageError("--lineup: the squad has no player " +
                                         std::to_string(number) + " (it has " +
                                         std::to_string(named.size()) + ")");
            // The choice and the named players are copied into the answer, while the session is
            // held by reference, because the answer must see the game as it stands at each match.
            ui.answerLineup = [&session, choice = *lineup, named](LineupEditor& editor) {
                const Game& game = session.game();
                // Read anew at every match, since the order may have changed since the last one.
                const std::vector<TPlayer> squad =
                    readSquad(game.files(), game.state.league, game.state.clubIndex,
                              game.managerClub().playerCount);
                // Turns a number of --lineup into today's slot. Number 4 is named[3]; if that
                // player now stands at squad[6], the result is 6, counted from 0. -1 means that he
                // is no longer in the squad.
                const auto slotOf = [&](int number) {
                    const TPlayer& player = named[static_cast<std::size_t>(number - 1)];
                    for (std::size_t slot = 0; slot < squad.size(); ++slot)
                        if (samePlayer(squad[slot], player))
                            return static_cast<int>(slot);
                    return -1;
                };
                // An exception is the way to stop here: it leaves the editor and the day being
                // played together, and the day loop below catches it.
                if (const auto problem = chooseLineup(
                        editor, choice, slotOf, "--lineup",
                        " (injured or suspended for this match, not of this line, or gone)"))
                    throw LineupRefused(*problem);
                // "OK": the editor's own warning keeps it open.
                if (const auto warning = editor.validate())
                    throw LineupRefused(*warning);
            };
        }
        if (o->holiday) {
            // The counter redraws one line with a carriage return, which is of use on a terminal
            // only. Redirected to a file it would be clutter, so it is left out there.
            const bool tty = ::isatty(STDERR_FILENO) != 0;
            const auto start = std::chrono::steady_clock::now();
            const int from = session.game().state.day;
            // Without --to-day the holiday runs to its own last day. `from` was taken before this
            // call because the state's day has moved on when it returns.
            const Session::Holiday h = session.playHoliday(
                o->toDay.value_or(kHolidayLastDay), o->acceptOffers, [&](int played) {
                    if (tty)
                        std::cerr << "\rodehráno dní: " << played << std::flush;
                    return true;
                });
            if (tty)
                std::cerr << "\n";
            session.saveState();
            if (!o->quiet)
                printNews(h.news);
            // Taken after the saving and the printing of the news, so the time covers these as
            // well as the days played.
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
            std::cout << "holiday from day " << from << ": played " << h.days << " days in " << ms
                      << " ms; day " << session.game().state.day << ", league round "
                      << int(session.game().state.leagueRound) << ", " << session.view().money
                      << "\n";
            return;
        }
        if (o->toNextMatch) {
            const bool tty = ::isatty(STDERR_FILENO) != 0;
            const SkipStop stop = session.playToNextMatch([&](int played) {
                if (tty)
                    std::cerr << "\rodehráno dní: " << played << std::flush;
                return true;
            });
            if (tty)
                std::cerr << "\n";
            // Has to come before the table of reasons, which has no text for a dismissal.
            if (stop == SkipStop::Dismissed)
                throw GameOver(std::string(kDismissalTitle) + ": " + kDismissalText);
            // Indexed by the value of SkipStop, so the texts must stand in the order of its
            // enumerators. A new way of stopping needs its text here or a test of its own above.
            static const char* const reasons[] = {"the manager's match day",
                                                  "the game asked or told the player something",
                                                  "cancelled", "no match of the manager's ahead"};
            std::cout << "played " << session.skippedDays() << " days; day "
                      << session.game().state.day << " ("
                      << session.view().next.caption.value_or("")
                      << "), stopped: " << reasons[static_cast<int>(stop)] << "\n";
            return;
        }
        // -1 stands for "no --to-day". The option accepts no number below 0, so the loop can tell
        // by the sign which of the two goals it is playing for.
        const int target = o->toDay.value_or(-1);
        const long long total = o->days.value_or(0);
        const bool tty = ::isatty(STDERR_FILENO) != 0;
        long long played = 0;
        const auto start = std::chrono::steady_clock::now();
        // The ordinary end of the loop, used also when a line-up is refused after some days were
        // played, so that those days are saved and reported in the same way.
        const auto finish = [&] {
            if (tty)
                std::cerr << "\n";
            // As the game does when it is closed: the offers of the last day
            // may have changed the market counter after the day's save.
            session.saveState();
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
            std::cout << "played " << played << " days in " << ms << " ms; day "
                      << session.game().state.day << ", league round "
                      << int(session.game().state.leagueRound) << ", " << session.view().money
                      << "\n";
        };
        // The goal is tested before a day is played: --days 0, or a target the calendar already
        // stands on, plays nothing and goes straight to finish(). The day is compared for being
        // different, not smaller, so a target with a lower number than today's does not end the
        // loop at once.
        while (target >= 0 ? session.game().state.day != target : played < total) {
            // Copied, because playDay moves the state on and the messages below must name the day
            // that was played or refused.
            const int day = session.game().state.day;
            // Day -1 is the end of a season whose last work did not finish.
            if (calendarDay(day) == nullptr && day != -1)
                throw UsageError("the calendar stands on day " + std::to_string(day) +
                                 ", which has no event");
            // The game as it stands before the day, to stop here when the
            // editor refuses the line-up of --lineup.
            const TGameState state = session.game().state;
            // Kept apart from the state above, so it needs its own copy and its own restoring;
            // putting back just one of them would leave the two at odds.
            const int lastMatchDay = session.game().lastMatchDay;
            DayOutcome outcome = DayOutcome::Played;
            try {
                outcome = session.playDay();
            } catch (const LineupRefused& refused) {
                // Nothing of the day reached the files, and the game was
                // read back from them: the command ends as if it had stopped
                // before the day.
                session.game().state = state;
                session.game().lastMatchDay = lastMatchDay;
                // finish() saves the state, so it must run after the two lines above have put it
                // back. With no day played there is nothing to save or report, and only the
                // progress line is closed.
                if (played > 0)
                    finish();
                else if (tty)
                    std::cerr << "\n";
                // Thrown on as a plain refusal, with the editor's warning first and then the day
                // it concerns, so the command fails even though earlier days were kept.
                throw ActionRefused(std::string(refused.what()) +
                                    "\ndravelin-sim: the line-up editor refused --lineup at the "
                                    "manager's match of day " +
                                    std::to_string(day) + ", which is not played");
            }
            // The career is over, so the loop ends by an exception: the day is not counted and the
            // closing summary is not printed.
            if (outcome == DayOutcome::Dismissed) {
                if (tty)
                    std::cerr << "\n";
                throw GameOver(std::string(kDismissalTitle) + ": " + kDismissalText);
            }
            ++played;
            if (tty)
                std::cerr << "\rden " << day << " odehrán (" << played << ")" << std::flush;
        }
        finish();
    });
}

} // namespace dravelin::sim
