/*
 * Adds the console commands that print a save slot's chronicle: its seasons, one season in full,
 * results, the manager's matches and records. Each command is registered with options that its
 * callback shares, and nothing is opened until the command line has been parsed and the callback
 * runs. The callback then opens the slot, builds a view of the chronicle from the session and
 * prints what the chronicle's query functions return. A year or club that the chronicle does not
 * know ends the command with ActionRefused.
 */
#include "day/chronicle.h"
#include "records/cp1250.h"
#include "session/session.h"
#include "sim.h"

#include <cstdio>
#include <iostream>

namespace dravelin::sim {

namespace {

// A season is known by the year it began: 2004 gives "2004/2005".
std::string seasonOf(int year) {
    return std::to_string(year) + "/" + std::to_string(year + 1);
}

// Callers declare the opened slot before the view, so the session is still there for as long as
// the view is used.
ChronicleView viewOf(Session& session) {
    return ChronicleView(session.game().files(), session.club().name.str());
}

// Prints a heading whenever competition or round differs from the previous result. The list must
// therefore come grouped; a round split in two would get its heading twice. An empty list prints
// nothing.
void printResults(const ChronicleView& v, const std::vector<const TResult*>& results) {
    std::string heading;
    for (const TResult* r : results) {
        const std::string h = competitionName(r->kind) + ", " + roundCaption(*r);
        if (h != heading) {
            std::cout << (heading.empty() ? "" : "\n") << h << "\n";
            heading = h;
        }
        // int{} makes the goals print as numbers even where the record keeps them in a byte, which
        // a stream would write as a character.
        std::cout << "  " << pad(v.clubName(r->home), 31) << " - " << pad(v.clubName(r->away), 31)
                  << " " << int{r->homeGoals} << ":" << int{r->awayGoals} << decisionText(v, *r)
                  << "\n";
    }
}

// The array has a fixed length, and a row with club 0 is empty. Such rows are skipped without
// using up a place, so the numbering has no gaps.
void printStatRows(const ChronicleView& v, const std::array<TStatRow, 16>& rows, bool keeper) {
    int place = 1;
    for (const TStatRow& r : rows) {
        if (r.club == 0)
            continue;
        std::string value = std::to_string(r.goals);
        if (keeper && r.matches > 0) {
            // Goals per match to one decimal, cut off and not rounded: 17 goals in 30 matches give
            // 170 / 30 = 5, printed as "0,5". A keeper without matches skips this, which avoids
            // dividing by zero, and shows the plain goals.
            const int x = r.goals * 10 / r.matches;
            value = std::to_string(x / 10) + "," + std::to_string(x % 10);
        }
        // The identity opens the player's card: player --id.
        std::printf("%4d.  %s %s %3d %5s", place++, pad(v.name(r.name), 31).c_str(),
                    pad(v.clubName(r.club), 31).c_str(), r.matches, value.c_str());
        if (r.player != 0)
            std::printf("  #%u", r.player);
        std::printf("\n");
    }
}

void addSeasonsCommand(CLI::App& app, const Globals& g) {
    // The callback runs long after this function has returned, so the option's target lives on the
    // heap and the lambda's copy of the pointer keeps it alive.
    auto slot = std::make_shared<int>(0);
    CLI::App* cmd = app.add_subcommand(
        "seasons", "print the chronicle's seasons: champions, cup winners, the manager's place");
    addSlotOption(*cmd, *slot);
    cmd->callback([slot, &g] {
        // Opened here and not at registration, because the slot number is known only after
        // parsing.
        OpenedSlot opened(g, *slot);
        const ChronicleView v = viewOf(opened.session);
        std::cout << pad("Sezóna", 10) << " " << pad("1.liga", 24) << " " << pad("2.liga", 24)
                  << " " << pad("Pohár ČMFS", 24) << " " << pad("Pohár UEFA", 24) << " "
                  << pad("Liga mistrů", 24) << " Manažer\n";
        for (const SeasonRow& r : seasonRows(v))
            std::cout << pad(r.seasonText, 10) << " " << pad(r.champion1, 24) << " "
                      << pad(r.champion2, 24) << " " << pad(r.cup, 24) << " " << pad(r.uefa, 24)
                      << " " << pad(r.champions, 24) << " " << r.manager << "\n";
    });
}

void addSeasonCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0, year = 0;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "season", "print an archived season: final tables, scorers, goalkeepers and winners");
    addSlotOption(*cmd, o->slot);
    cmd->add_option("--year", o->year, "the year the season began")->required();
    cmd->callback([o, &g] {
        OpenedSlot opened(g, o->slot);
        const ChronicleView v = viewOf(opened.session);
        // A null result means the year is not archived; the refusal comes before anything is
        // printed or dereferenced.
        const TChronicleSeason* s = findSeason(v, o->year);
        if (s == nullptr)
            throw ActionRefused("Sezóna " + seasonOf(o->year) + " není v kronice.");
        std::cout << "Sezóna " << seasonOf(s->year) << "\n";
        // Index 0 is league 1 and index 1 is league 2, for the tables, scorers and keepers alike.
        for (std::size_t n = 0; n < 2; ++n) {
            std::cout << "\n" << n + 1 << ".liga\n";
            int place = 1;
            // Goals for are aligned right and goals against left, so the colons stand in one
            // column. The rows go through printf and the headings through std::cout; they keep
            // their order only while the two are synchronised, which is the default.
            for (const TTableRow& r : s->tables[n])
                std::printf("%4d.  %s %3d %3d %3d %4d:%-3d %4d\n", place++,
                            pad(v.clubName(r.club), 31).c_str(), r.wins, r.draws, r.losses,
                            r.goalsFor, r.goalsAgainst, r.points);
            std::cout << "Střelci\n";
            printStatRows(v, s->scorers[n], false);
            std::cout << "Brankáři\n";
            printStatRows(v, s->keepers[n], true);
        }
        std::cout << "\nPostup do 1.ligy: " << v.clubName(s->upToFirst[0]) << ", "
                  << v.clubName(s->upToFirst[1]) << "\n";
        std::cout << "Sestup z 1.ligy: " << v.clubName(s->downFromFirst[0]) << ", "
                  << v.clubName(s->downFromFirst[1]) << "\n";
        std::cout << "Postup do 2.ligy: " << v.clubName(s->upToSecond[0]) << ", "
                  << v.clubName(s->upToSecond[1]) << "\n";
        std::cout << "Sestup z 2.ligy: " << v.clubName(s->downFromSecond[0]) << ", "
                  << v.clubName(s->downFromSecond[1]) << "\n";
        // The names must stand in the order of the season's finals array, as both are read with
        // the same k.
        static constexpr const char* kFinals[3] = {"Pohár ČMFS", "Pohár UEFA", "Liga mistrů"};
        for (std::size_t k = 0; k < 3; ++k) {
            const TFinalRef& f = s->finals[k];
            std::cout << kFinals[k] << ": ";
            // Winner 0 means that no final is recorded, so a dash is printed and no club is looked
            // up. A final decided by lots gets "(los)" after its score.
            if (f.winner == 0)
                std::cout << "–\n";
            else
                std::cout << "vítěz " << v.clubName(f.winner) << ", finalista "
                          << v.clubName(f.finalist) << ", finále " << int{f.winnerGoals} << ":"
                          << int{f.finalistGoals} << (f.how == kTieLots ? " (los)" : "") << "\n";
        }
        std::cout << "Manažer: " << v.clubName(s->managerClub) << ", " << int{s->managerLeague}
                  << ".liga, " << int{s->managerPlace} << ". místo\n";
    });
}

void addResultsCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        // Optional, so that an option left out differs from any number given. The callback passes
        // the empty values on to the filter unchanged.
        std::optional<int> year, league, round;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "results", "print every result of a season (the running one without --year), by round");
    addSlotOption(*cmd, o->slot);
    cmd->add_option("--year", o->year, "the year the season began");
    cmd->add_option("--league", o->league, "only the league rounds of league 1 or 2")
        ->check(CLI::Range(1, 2));
    // A league of 16 clubs that meet twice has 2 * 15 = 30 rounds. A number outside the range is
    // refused during parsing, before any slot is opened.
    cmd->add_option("--round", o->round, "only league round R")->check(CLI::Range(1, 30));
    cmd->callback([o, &g] {
        OpenedSlot opened(g, o->slot);
        const ChronicleView v = viewOf(opened.session);
        ResultFilter f;
        f.year = o->year;
        f.league = o->league;
        f.round = o->round;
        // The running year is handed over beside the filter, whose own year is empty when --year
        // was not given.
        printResults(v, filterResults(v, runningYear(opened.session.game()), f));
    });
}

void addMatchesCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        std::optional<int> year, competition;
        std::string against;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "matches", "print the manager's matches as their match screen showed them, with the "
                   "head-to-head record against a club");
    addSlotOption(*cmd, o->slot);
    cmd->add_option("--year", o->year, "the year the season began");
    // These numbers put the Champions League before the UEFA Cup, the reverse of the order in
    // which the season command lists the finals.
    cmd->add_option("--competition", o->competition,
                    "1 1. liga, 2 2. liga, 3 pohár ČMFS, 4 liga mistrů, 5 pohár UEFA")
        ->check(CLI::Range(1, 5));
    cmd->add_option("--against", o->against, "the opponent: its name, short name or a prefix");
    cmd->callback([o, &g] {
        OpenedSlot opened(g, o->slot);
        const ChronicleView v = viewOf(opened.session);
        // 0 stands for no particular opponent. findClub also returns 0 for an unknown name, so
        // that case must be refused here; passed on, a mistyped name would list the matches
        // against every club.
        std::uint16_t against = 0;
        if (!o->against.empty()) {
            against = v.findClub(o->against);
            if (against == 0)
                throw ActionRefused("Klub " + o->against + " v kronice není.");
        }
        const std::vector<ClubMatch> matches = managerMatches(v, o->year, o->competition, against);
        for (const ClubMatch& m : matches) {
            const ReportText t = reportText(v, m);
            std::cout << seasonOf(m.result->year) << ", " << t.title << ", "
                      << roundCaption(*m.result) << ": " << t.homeName << " - " << t.awayName << " "
                      << t.score << " " << t.halfTime << "\n";
            std::cout << "  " << t.stadium << " " << t.crowd << "\n";
            std::cout << "  " << t.homeCoach << " | " << t.awayCoach << "\n";
            std::cout << "  " << t.homeLineup << "\n  " << t.awayLineup << "\n";
            for (const std::string& s : t.homeScorers)
                std::cout << "  " << s << " (" << t.homeName << ")\n";
            for (const std::string& s : t.awayScorers)
                std::cout << "  " << s << " (" << t.awayName << ")\n";
            for (const std::string& s : t.told)
                std::cout << "  " << s << "\n";
        }
        if (against != 0) {
            // Counted from the matches just listed, so --year and --competition narrow the balance
            // as well. It is printed even when no match was found.
            const HeadToHead h = headToHead(v, matches);
            std::cout << "Vzájemná bilance s " << v.clubName(against) << ": " << h.matches
                      << " zápasů, " << h.won << " výher, " << h.drawn << " remíz, " << h.lost
                      << " proher, skóre " << h.scored << ":" << h.conceded << "\n";
        }
    });
}

void addRecordsCommand(CLI::App& app, const Globals& g) {
    auto slot = std::make_shared<int>(0);
    CLI::App* cmd = app.add_subcommand("records", "print the chronicle's records");
    addSlotOption(*cmd, *slot);
    cmd->callback([slot, &g] {
        OpenedSlot opened(g, *slot);
        const ChronicleView v = viewOf(opened.session);
        // Takes the slot's files as well as the view, unlike the queries of the other commands.
        const RecordsView r = recordsView(v, opened.session.game().files());
        std::cout << "Nejvíce ligových gólů v sezóně: " << r.mostGoals << "\n";
        std::cout << "Největší výhra: " << r.biggestWin << "\n";
        std::cout << "Rekordní návštěva: " << r.recordAttendance << "\n";
        std::cout << "Nejdražší nákup: " << r.biggestPurchase << "\n";
        std::cout << "Nejdražší prodej: " << r.biggestSale << "\n";
        std::cout << "Nejdelší ligová série bez porážky: " << r.unbeatenRun << "\n";
        std::cout << "Nejlepší střelci 1.ligy všech dob:\n";
        int place = 1;
        for (const auto& [name, goals] : r.firstLeagueScorers)
            std::printf("%4d.  %s %4d\n", place++, pad(name, 31).c_str(), goals);
    });
}

} // namespace

// The callbacks keep g by reference, so the caller's Globals must still exist when the command
// line is parsed and the chosen command runs.
void addChronicleCommands(CLI::App& app, const Globals& g) {
    addSeasonsCommand(app, g);
    addSeasonCommand(app, g);
    addResultsCommand(app, g);
    addMatchesCommand(app, g);
    addRecordsCommand(app, g);
}

} // namespace dravelin::sim
