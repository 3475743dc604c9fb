/*
 * Registers the swap command, whose callback makes a single exchangePlayers call inside
 * runTradeAction.
 */
#include "sim.h"
#include "transfers/trade.h"

namespace dravelin::sim {

void addSwapCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0, player = 0, league = 0, club = 0, their = 0;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "swap", "exchange one of the manager's players for another club's (\"<< VYMĚNIT>>\")");
    addSlotOption(*cmd, o->slot);
    cmd->add_option("--player", o->player, "the manager's player, squad slot from 1")->required();
    cmd->add_option("--league", o->league, "the other club's league 1..6")
        ->required()
        ->check(CLI::Range(1, 6));
    cmd->add_option("--club", o->club, "the other club's record number, from 1")->required();
    cmd->add_option("--their", o->their, "the other club's player, squad slot from 1")->required();
    cmd->callback([o, &g] {
        // Of the numbers passed on here, the league alone has been range-checked by the parser. A
        // club or squad slot that makes the action throw std::out_of_range is turned into a
        // UsageError by runTradeAction.
        runTradeAction(g, o->slot, [&](TradeWindow& w) {
            return w.exchangePlayers(o->player, o->league, o->club, o->their);
        });
    });
}

} // namespace dravelin::sim
