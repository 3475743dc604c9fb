/*
 * Walks the leagues, notes each retiring player as a UTF-8 row for the closing list, and writes a
 * new player of the same position, drawn for the same club, over his slot.
 */
#include "players/retirements.h"

#include "players/lifecycle.h"
#include "records/cp1250.h"

namespace dravelin {

void replaceRetired(Game& game) {
    const bool seasonStart = game.state.day == -1;
    std::vector<RetiredRow> retired;
    NewPlayers newPlayers(game.files());
    // Every day looks at every player of the world; only a replaced slot is
    // written back.
    for (int n = 1; n <= kLeagues; ++n) {
        int clubs = 0;
        for (const RetiringPlayer& r : retiringPlayers(game.files(), n, clubs)) {
            const TPlayer& p = r.player;
            retired.push_back({cp1250ToUtf8(p.firstName.str()), cp1250ToUtf8(p.surname.str()),
                               cp1250ToUtf8(r.clubRecord.name.str()),
                               cp1250ToUtf8(p.position.str()), p.age});
            // The level is the leaving player's mean skill in whole numbers: fitness 70 and
            // technique 75 give 72.
            const TPlayer fresh =
                newPlayers.create(game.rnd, r.clubRecord.country.str(), p.position.str(), n,
                                  (p.fitness + p.technique) / 2);
            newPlayers.writePlayer(n, r.club, r.slot, fresh);
        }
        // The count comes from retiringPlayers, so clubs without a retiring player step the bar
        // too.
        if (seasonStart)
            for (int c = 0; c < clubs; ++c)
                game.ui.progressStep();
    }
    if (seasonStart)
        game.ui.progressEnd();
    if (!retired.empty())
        game.ui.showRetired(retired);
}

} // namespace dravelin
