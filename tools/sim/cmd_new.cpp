/*
 * Builds a new game in a slot from the parsed request. The names are checked first, then the slot
 * is claimed or its replacement permitted, and only then does buildNewGame run with a seeded
 * random source and a user interface without screens.
 */
#include "records/cp1250.h"
#include "session/headless_ui.h"
#include "session/newgame.h"
#include "session/slots.h"
#include "sim.h"

#include <iostream>

namespace dravelin::sim {

void addNewCommand(CLI::App& app, const Globals& g) {
    struct Options {
        NewGameRequest req;
        std::optional<std::uint64_t> seed;
        bool overwrite = false;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("new", "build a new game in a slot");
    addSlotOption(*cmd, o->req.slot);
    cmd->add_option("--league", o->req.league, "the manager's league")
        ->required()
        ->check(CLI::Range(1, 2));
    cmd->add_option("--club", o->req.club, "the manager's club, record 1..16")
        ->required()
        ->check(CLI::Range(1, 16));
    cmd->add_option("--game", o->req.gameName, "the game's name")->required();
    cmd->add_option("--manager", o->req.managerName, "the manager's name")->required();
    cmd->add_option("--seed", o->seed, "seed of the random source");
    cmd->add_flag("--overwrite", o->overwrite, "replace the game held in the slot");
    cmd->callback([o, &g] {
        const ProgramFolder program = programFolder(g);
        // A copy, so that the overwrite mark set below stays out of the parsed options.
        NewGameRequest req = o->req;
        // Both names must be expressible in code page 1250. This is tested before the slot folder
        // is created, so that a refused name leaves no new folder behind.
        for (const std::string* text : {&req.gameName, &req.managerName})
            if (!fitsCp1250(*text))
                throw UsageError(kCharacterRefused);
        // A failure to create the folder is taken to mean that the slot is occupied. The request's
        // overwrite mark is set only in that case: --overwrite on a free slot changes nothing.
        if (!tryCreateSlotFolder(program, req.slot)) {
            if (!o->overwrite)
                throw UsageError("slot " + std::to_string(req.slot) +
                                 " holds a game; add --overwrite to replace it");
            req.overwrite = true;
        }
        GameRandom rnd(seedOf(o->seed));
        HeadlessUi ui;
        buildNewGame(program, req, rnd, ui);
        std::cout << "new game in slot " << req.slot << "\n";
    });
}

} // namespace dravelin::sim
