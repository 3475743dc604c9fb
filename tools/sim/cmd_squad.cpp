/*
 * Prints the squad of the manager's club as a table, either as it stands or with last season's
 * numbers. The callback opens the slot, resolves the sort column, sorts, fills one SquadView and
 * prints its title, headings and rows. The two cases sort in different places: the current squad
 * through the game's files before the view is built, last season's in a local list.
 */
#include "day/career.h"
#include "players/squad_view.h"
#include "records/clubcode.h"
#include "session/headless_ui.h"
#include "session/session.h"
#include "sim.h"

#include <iostream>

namespace dravelin::sim {

void addSquadCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        std::optional<std::string> sort;
        bool lastSeason = false;
    };
    // Shared with the callback, because the options fill it only after this function has returned.
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("squad", "print the manager's squad, optionally sorted "
                                                "into a new slot order as a heading click does");
    addSlotOption(*cmd, o->slot);
    cmd->add_option("--sort", o->sort, "column: its heading (\"Gólů\") or its number 0..11");
    cmd->add_flag("--last-season", o->lastSeason,
                  "last season's numbers as the season end kept them; --sort then orders the "
                  "printed rows only");
    cmd->callback([o, &g] {
        OpenedSlot opened(g, o->slot);
        Session& session = opened.session;
        const Game& game = session.game();
        const int code = kDomesticCodes.code(game.state.league, game.state.clubIndex);
        std::optional<SquadColumn> sortColumn;
        if (o->sort) {
            // Stays -1 when nothing matches. The text must equal a heading or a plain number
            // exactly: "3" picks column 3, while "03" is a usage error.
            int column = -1;
            for (int c = 0; c < kSquadColumns; ++c)
                if (*o->sort == kSquadHeadings[static_cast<std::size_t>(c)] ||
                    *o->sort == std::to_string(c))
                    column = c;
            if (column < 0)
                throw UsageError("--sort: no column \"" + *o->sort + "\"");
            // This changes the club's slot order in the game's files, so it must run before
            // squadView() reads them below.
            if (!o->lastSeason)
                sortClubSquad(game.files(), code, static_cast<SquadColumn>(column));
            sortColumn = static_cast<SquadColumn>(column);
        }
        SquadView v;
        if (o->lastSeason) {
            std::vector<TPlayer> last = lastSeasonSquad(game);
            // Sorts only the local list; the order in the game's files stays as it was.
            if (sortColumn)
                sortSquad(last, *sortColumn);
            // The list holds players only, so the title comes from the view of the current squad.
            v.title = squadView(game.files(), code).title + " – " + kLastSeasonCaption;
            for (const TPlayer& p : last)
                v.rows.push_back(squadRow(p));
            // With no players the title and a notice are printed, and the headings are left out.
            if (last.empty()) {
                std::cout << v.title << "\n" << kNoLastSeason << "\n";
                return;
            }
        } else {
            v = squadView(game.files(), code);
        }
        std::cout << v.title << "\n";
        // Whole-number division turns a column width into characters: 100 would give 16.
        const auto width = [](int c) {
            return static_cast<std::size_t>(kSquadWidths[static_cast<std::size_t>(c)] / 6);
        };
        for (int c = 0; c < kSquadColumns; ++c)
            std::cout << pad(kSquadHeadings[static_cast<std::size_t>(c)], width(c)) << "  ";
        std::cout << "\n";
        for (const SquadRow& row : v.rows) {
            for (int c = 0; c < kSquadColumns; ++c)
                std::cout << pad(row[static_cast<std::size_t>(c)], width(c)) << "  ";
            std::cout << "\n";
        }
    });
}

} // namespace dravelin::sim
