/*
 * Registers the sell command: the callback passes the squad slot to putOnMarket as typed, and
 * runTradeAction opens the save, reports, and stores the trade unless it is refused.
 */
#include "sim.h"
#include "transfers/trade.h"

namespace dravelin::sim {

void addSellCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0, player = 0;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "sell", "put one of the manager's players on the market (\"PRODAT >>\")");
    addSlotOption(*cmd, o->slot);
    cmd->add_option("--player", o->player, "the player's squad slot, from 1")->required();
    cmd->callback([o, &g] {
        runTradeAction(g, o->slot, [&](TradeWindow& w) { return w.putOnMarket(o->player); });
    });
}

} // namespace dravelin::sim
