/*
 * Registers the stadium command, which plays the finance screen's part: it checks each given
 * value, sets it on a FinanceDesk, and closes the desk to apply the lot. The checks come before
 * desk.close, so a refused value ends the command before the purchases are applied. The figures
 * printed at the end come from a second desk built on the updated game.
 */
#include "finance/finance.h"
#include "session/headless_ui.h"
#include "session/session.h"
#include "sim.h"

#include <iostream>

namespace dravelin::sim {

void addStadiumCommand(CLI::App& app, const Globals& g) {
    struct Options {
        int slot = 0;
        // An optional keeps an option left out apart from one given as 0, so take can skip it.
        std::optional<int> add, seats, roof, price, euroPrice;
        bool lights = false;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand(
        "stadium", "buy places, seats, roofing and lighting and set the ticket prices, as the "
                   "finance screen's close button applies them");
    addSlotOption(*cmd, o->slot);
    cmd->add_option("--add", o->add, "places of capacity to add");
    cmd->add_option("--seats", o->seats, "places to convert into seats");
    cmd->add_option("--roof", o->roof, "points of roofing to add");
    cmd->add_flag("--lights", o->lights, "build the artificial lighting");
    cmd->add_option("--price", o->price, "ticket price of league and cup matches");
    cmd->add_option("--euro-price", o->euroPrice, "ticket price of European matches");
    cmd->callback([o, &g] {
        OpenedSlot opened(g, o->slot);
        Session& session = opened.session;
        FinanceDesk desk(session.game());
        // desk.close gets this wrapper, so the writes it passes in run inside session.asOneUnit.
        const auto unit = [&](const std::function<void()>& writes) { session.asOneUnit(writes); };
        // The screen's inputs cannot leave their limits; here such a value is refused.
        const auto take = [](const char* option, const std::optional<int>& v, const StepInput& in,
                             auto set) {
            if (!v)
                return;
            // A closed input refuses any value but 0, and a 0 must still pass the limits below.
            if (!in.enabled && *v != 0)
                throw UsageError(std::string(option) + " is closed on the screen now");
            if (*v < in.minimum || *v > in.maximum)
                throw UsageError(std::string(option) + " must lie between " +
                                 std::to_string(in.minimum) + " and " + std::to_string(in.maximum));
            set(*v);
        };
        take("--add", o->add, desk.places(), [&](int v) { desk.setPlaces(v); });
        // desk.seats() is asked after setPlaces has run, so its limits are read from the desk as
        // --add left it.
        take("--seats", o->seats, desk.seats(), [&](int v) { desk.setSeats(v); });
        take("--price", o->price, desk.ticket(), [&](int v) { desk.setTicket(v); });
        take("--euro-price", o->euroPrice, desk.euroTicket(),
             [&](int v) { desk.setEuroTicket(v); });
        if (o->roof) {
            // With 8 points left below kRoofMax, --roof 8 passes and --roof 9 is refused. The desk
            // raises roofing by calls, one roofUp for each point.
            if (*o->roof < 0 || desk.roof() + *o->roof > kRoofMax)
                throw UsageError("--roof must lie between 0 and " +
                                 std::to_string(kRoofMax - desk.roof()));
            for (int i = 0; i < *o->roof; ++i)
                desk.roofUp();
        }
        if (o->lights) {
            if (desk.lightsLocked())
                throw UsageError("--lights: the lighting is built already");
            desk.setLights(true);
        }
        // What the screen's line says of the purchases before they are paid.
        std::cout << desk.view().purchasesLine << "\n";
        desk.close(unit);
        printFinance(FinanceDesk(session.game()));
    });
}

} // namespace dravelin::sim
