/*
 * Prints the day number and then both European competitions of an opened slot. The UEFA Cup goes
 * through the knockout printer; the Champions League does too, unless its screen is in group view,
 * when each page's groups are printed as tables instead.
 */
#include "competitions/european_view.h"
#include "records/cp1250.h"
#include "session/headless_ui.h"
#include "session/session.h"
#include "sim.h"

#include <cstdio>
#include <iostream>

namespace dravelin::sim {

namespace {

// Serves both competitions. A pairing without goals to show gets "-:-", so the away club keeps its
// column.
void printKnockout(const KnockoutScreen& s) {
    std::cout << s.title << "\n";
    for (const BoardPairing& p : s.pairings) {
        const std::string score =
            p.showGoals ? std::to_string(p.homeGoals) + ":" + std::to_string(p.awayGoals) : "-:-";
        // The home name is padded before printf sees it, because a printf width counts bytes and
        // an accented letter takes more than one in UTF-8. The line follows the std::cout output
        // in order as long as the two stay synchronised, which is the default.
        std::printf("  %s %5s  %s\n", pad(cp1250ToUtf8(p.home.shortName.str()), 16).c_str(),
                    score.c_str(), cp1250ToUtf8(p.away.shortName.str()).c_str());
    }
}

} // namespace

void addEuropeCommand(CLI::App& app, const Globals& g) {
    auto slot = std::make_shared<int>(0);
    CLI::App* cmd = app.add_subcommand(
        "europe", "print the UEFA Cup and Champions League pairings (group tables on group days)");
    addSlotOption(*cmd, *slot);
    cmd->callback([slot, &g] {
        OpenedSlot opened(g, *slot);
        Session& session = opened.session;
        const Game& game = session.game();
        std::cout << "den " << game.state.day << "\n\npohár UEFA: ";
        printKnockout(uefaScreen(game));
        std::cout << "\nLiga mistrů: ";
        const ChampionsScreen cl = championsScreen(game);
        if (!cl.groupView) {
            printKnockout(cl.knockout);
            return;
        }
        // The number of pages tells the two group stages apart: two pages are the first groups,
        // any other number the later ones.
        std::cout << (cl.pages.size() == 2 ? "základní skupiny" : "osmifinálové skupiny")
                  << " (odehraná kola: " << cl.playedMatchdays << ")\n";
        for (const GroupPage& page : cl.pages)
            for (std::size_t k = 0; k < page.groups.size(); ++k) {
                // Group numbers run on from the page's first one: with firstGroup 5, the group at
                // k = 2 is printed as 7.
                std::cout << "Skupina " << page.firstGroup + static_cast<int>(k) << "\n";
                int place = 1;
                for (const GroupLine& l : page.groups[k])
                    std::printf("  %d. %s %s %7s %3d\n", place++, pad(l.name, 31).c_str(),
                                pad(l.country, 4).c_str(), l.score.c_str(), l.points);
            }
    });
}

} // namespace dravelin::sim
