/*
 * Registers the scout command, which follows one of two paths. With --cancel it opens the slot,
 * cancels the task through ScoutStatus and saves the state itself. Otherwise it hands one action
 * to runTradeAction, which opens the slot and stores the result.
 */
#include "session/headless_ui.h"
#include "session/session.h"
#include "sim.h"
#include "transfers/scout.h"
#include "transfers/trade.h"

#include <iostream>

namespace dravelin::sim {

void addScoutCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0, league = 0, club = 0, player = 0;
        bool cancel = false;
    };
    // The callback runs during parsing, after this function has returned, so the option variables
    // live in a shared object that the callback's copy of o keeps alive.
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "scout", "send the scout after a player (\"INFORMACE\"), or cancel his task (\"Skaut\")");
    addSlotOption(*cmd, o->slot);
    auto* league =
        cmd->add_option("--league", o->league, "the player's league 1..6")->check(CLI::Range(1, 6));
    auto* club = cmd->add_option("--club", o->club, "the club's record number, from 1");
    auto* player = cmd->add_option("--player", o->player, "the player's squad slot, from 1");
    auto* cancel = cmd->add_flag("--cancel", o->cancel, "cancel the scout's task");
    cancel->excludes(league)->excludes(club)->excludes(player);
    cmd->callback([o, &g, league, club, player] {
        if (o->cancel) {
            // The status screen: its text, "cancel" and closing it; the game
            // state is saved as the game does when it is closed.
            OpenedSlot opened(g, o->slot);
            Session& session = opened.session;
            ScoutStatus status(session.game().state);
            std::cout << "Skaut: " << status.text() << "\n";
            status.cancel();
            status.close();
            std::cout << "Skaut: " << status.text() << "\n";
            session.saveState();
            return;
        }
        // These three cannot be marked as required, because --cancel works without them. count()
        // tells an option left out from one given as 0.
        if (league->count() == 0 || club->count() == 0 || player->count() == 0)
            throw UsageError("scout needs --league, --club and --player, or --cancel");
        runTradeAction(g, o->slot, [&](TradeWindow& w) {
            return w.giveScoutTask(o->league, o->club, o->player);
        });
    });
}

} // namespace dravelin::sim
