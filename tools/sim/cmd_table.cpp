/*
 * Registers the table command, which opens a save, builds the tables of one league with tabulka
 * and prints the first club list.
 */
#include "calendar/tables.h"
#include "session/headless_ui.h"
#include "session/session.h"
#include "sim.h"

#include <cstdio>
#include <iostream>

namespace dravelin::sim {

void addTableCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        int league = 1;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("table", "print a league table");
    addSlotOption(*cmd, o->slot);
    cmd->add_option("--league", o->league, "league 1 or 2")->required()->check(CLI::Range(1, 2));
    cmd->callback([o, &g] {
        OpenedSlot opened(g, o->slot);
        Session& session = opened.session;
        const LeagueTables t = tabulka(session.game(), o->league, statisticsCaption(o->league));
        std::cout << t.caption << "\n";
        // pad counts characters, while a printf width counts bytes: "Pořadí" is 6 characters but 8
        // bytes, so %7s would add nothing. The club column lines up because "%5d.  " is 8
        // characters, the same as 7 padded ones and a space.
        std::printf("%s %s %3s %3s %3s %7s %5s\n", pad("Pořadí", 7).c_str(),
                    pad("Klub", 31).c_str(), "V", "R", "P", pad("  Skóre", 7).c_str(), "Bodů");
        // Places count up by row, so clubs level on points still get different numbers.
        int place = 1;
        for (const ClubTableRow& r : t.clubs[0])
            std::printf("%5d.  %s %3d %3d %3d %7s %4d\n", place++, pad(r.club, 31).c_str(), r.wins,
                        r.draws, r.losses, r.score().c_str(), r.points);
    });
}

} // namespace dravelin::sim
