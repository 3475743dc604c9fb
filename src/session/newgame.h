// Building a new game in a save slot from the starting world.
#pragma once

#include "core/random.h"
#include "core/ui.h"
#include "records/gamefiles.h"

#include <string>
#include <vector>

namespace dravelin {

struct NewGameRequest {
    int slot = 0;            // 0..9
    bool overwrite = false;  // the slot held a game that is being replaced
    std::string gameName;    // UTF-8, stored cut to 15 characters
    std::string managerName; // UTF-8, stored cut to 30 characters
    int league = 1;          // 1 or 2
    int club = 1;            // position 1..16 in the screen's club list
};

// What the new-game screen shows for the clubs of a league.
struct NewGameClub {
    std::string name; // UTF-8
    std::int64_t moneyMillions = 0;
    std::string capacityText; // capacity " (" seats " sedicích)"
};
std::vector<NewGameClub> newGameClubs(const ProgramFolder& program, int league);

// The steps of the progress window while a game is built.
constexpr int kNewGameProgressSteps = 87;

// Builds the game. Throws IoError on a failing file, std::invalid_argument on
// a request outside its limits.
void buildNewGame(const ProgramFolder& program, const NewGameRequest& request, RandomSource& rnd,
                  UserInterface& ui);

} // namespace dravelin
