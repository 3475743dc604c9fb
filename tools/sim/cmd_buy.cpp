/*
 * Registers a subcommand that passes one purchase to runTradeAction: the parsed league, club and
 * player numbers go on to buyPlayer as typed, still counted from 1.
 */
#include "sim.h"
#include "transfers/trade.h"

namespace dravelin::sim {

void addBuyCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0, league = 0, club = 0, player = 0;
    };
    // The options are bound to these fields and the callback keeps a copy of the pointer, so the
    // values outlive this function and can be filled in when the command line is parsed.
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("buy", "buy a player of another club (\"<< KOUPIT\")");
    addSlotOption(*cmd, o->slot);
    cmd->add_option("--league", o->league, "the selling club's league 1..6")
        ->required()
        ->check(CLI::Range(1, 6));
    cmd->add_option("--club", o->club, "the selling club's record number, from 1")->required();
    cmd->add_option("--player", o->player, "the player's squad slot, from 1")->required();
    cmd->callback([o, &g] {
        runTradeAction(g, o->slot,
                       [&](TradeWindow& w) { return w.buyPlayer(o->league, o->club, o->player); });
    });
}

} // namespace dravelin::sim
