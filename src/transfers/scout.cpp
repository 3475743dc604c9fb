/*
 * Runs the scout's single task from the daily draw to the report. The task is a club code and a
 * copy of the player in the game state, where code 0 means that the scout is free. When the day's
 * draw succeeds, the player is looked up in his club, the report is kept and shown if he is there,
 * and the code is cleared either way. The status screen works on the same state and clears a
 * cancelled task only when it closes.
 */
#include "transfers/scout.h"

#include "players/positions.h"
#include "records/clubcode.h"
#include "records/cp1250.h"
#include "transfers/finder.h"

#include <algorithm>

namespace dravelin {

// The draw of 1 to 100 must stay below this value, so 90 means 89 chances in 100. The manager's
// own league is tested first and overrides the table: league 3 gives 90 to a manager who plays
// there and 40 to others.
int scoutThreshold(int watchedLeague, int managerLeague) {
    if (watchedLeague == managerLeague)
        return 90;
    switch (watchedLeague) {
    case 3:
        return 40;
    case 4:
        return 80;
    case 5:
        return 55;
    case 6:
        return 30;
    default:
        return 75;
    }
}

// Fitness plus technique sets the level and fitness minus technique the type, both by strict
// limits. A midfielder with 80 and 60 has 140 and 20, so he is "prvoligové" and "defenzivní".
std::string scoutReport(const TPlayer& p, const std::string& clubName) {
    const int s = p.fitness + p.technique;
    const int e = p.fitness - p.technique;
    const std::string play = p.selected ? " hraje " : " nehraje ";
    std::string level = " regionální";
    if (s > 240)
        level = " světové";
    else if (s > 190)
        level = " evropské";
    else if (s > 130)
        level = " prvoligové";
    else if (s > 80)
        level = " druholigové";
    std::string type;
    switch (lineOf(p)) {
    case Line::Midfielder:
        type = e > 15 ? "defenzivní " : e < -15 ? "ofenzivní " : "universální ";
        break;
    case Line::Defender:
        type = e > 15 ? "tvrdý " : e < -15 ? "šikovný " : "universální ";
        break;
    case Line::Forward:
        type = e > 15 ? "urostlý " : e < -15 ? "technický " : "";
        break;
    default:
        break;
    }
    return cp1250ToUtf8(p.firstName.str() + " " + p.surname.str()) + "(" + std::to_string(p.age) +
           ")" + play + "v základní sestavě klubu " + cp1250ToUtf8(clubName) + ". Je to " + type +
           cp1250ToUtf8(p.position.str()) + level + " úrovně.";
}

void scoutDay(Game& game) {
    TGameState& st = game.state;
    if (st.scoutClub == 0)
        return;
    const std::optional<ClubRef> watched = kEuropeanCodes.club(st.scoutClub, kLeagues);
    if (!watched)
        throw IoError(game.folder.mainSav(),
                      "neplatný kód klubu skauta " + std::to_string(st.scoutClub));
    const int watchedLeague = watched->league, record = watched->record;
    const int t = scoutThreshold(watchedLeague, st.league);
    const int r = game.rnd.Random(100) + 1;
    if (r >= t)
        return;
    const TClub club = readClub(game.files(), watchedLeague, record);
    const std::vector<TPlayer> squad =
        readSquad(game.files(), watchedLeague, record, club.playerCount);
    // Looked up by identity, since his slot may have changed after the task was given.
    const auto found = std::find_if(squad.begin(), squad.end(), [&](const TPlayer& p) {
        return samePlayer(p, st.scoutPlayer);
    });
    if (found != squad.end()) {
        keepReport(game.files(), st, watchedLeague, record,
                   static_cast<int>(found - squad.begin()) + 1, club, st.scoutPlayer);
        game.ui.message(scoutReport(st.scoutPlayer, club.name.str()), "Informace o hráči");
    }
    st.scoutClub = 0;
}

bool samePlayer(const TPlayer& a, const TPlayer& b) {
    return a.firstName.str() == b.firstName.str() && a.surname.str() == b.surname.str() &&
           a.nationality.str() == b.nationality.str() && a.position.str() == b.position.str() &&
           a.talent == b.talent;
}

// Returns at the first match, so when two clubs swap places the second move does not take the code
// back.
std::uint16_t scoutClubAfter(std::uint16_t scoutClub, std::span<const ClubMove> moves) {
    for (const ClubMove& m : moves)
        if (scoutClub == kEuropeanCodes.code(m.fromLeague, m.fromRecord))
            return static_cast<std::uint16_t>(kEuropeanCodes.code(m.toLeague, m.toRecord));
    return scoutClub;
}

std::string ScoutStatus::text() const {
    if (state_.scoutClub == 0 || cancelled_)
        return "Nemám zadanou žádnou práci.";
    const TPlayer& p = state_.scoutPlayer;
    return "Právě zjišťuji údaje o hráči: " +
           cp1250ToUtf8(p.firstName.str() + " " + p.surname.str()) + "(" + std::to_string(p.age) +
           ").";
}

void ScoutStatus::close() {
    if (cancelled_)
        state_.scoutClub = 0;
    cancelled_ = false;
}

} // namespace dravelin
