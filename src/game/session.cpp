/*
 * Keeps the loaded game together with copies of the manager's club, squad and next event, which
 * view() shows without reading files. Whatever changes the files must refresh these copies
 * afterwards, as playDay() and tradeWindowClosed() do through reloadClub().
 */
#include "game/session.h"

#include "game/money.h"
#include "match/lineup.h"
#include "records/cp1250.h"

namespace dravelin {

Session::Session(ProgramFolder program, RandomSource& rnd, UserInterface& ui)
    : program_(std::move(program)), rnd_(rnd), ui_(ui), board_(program_) {}

void Session::loadSlot(int slot) {
    // Recovery comes first so that the check and the reads below see its result.
    SlotTransaction::recover(program_.slotDir(slot));
    checkSlot(program_, slot);
    const TGameState state = loadGameState(program_.slotDir(slot) / "main.sav");
    auto game = std::make_unique<Game>(program_, state, rnd_, ui_);
    const TClub club = game->managerClub();
    std::vector<TPlayer> squad =
        readSquad(game->dir(), state.league, state.clubIndex, club.playerCount);
    NextEvent next = popisek(*game, club);
    if (game_ && game_->state.slotName.str() == state.slotName.str())
        game->lastMatchDay = game_->lastMatchDay;
    // Members are replaced only after every read has succeeded; a load that throws leaves the
    // previous game in place.
    game_ = std::move(game);
    club_ = club;
    squad_ = std::move(squad);
    next_ = std::move(next);
}

void Session::saveState() {
    if (game_)
        game_->saveState();
}

void Session::reloadClub() {
    club_ = game_->managerClub();
    squad_ =
        readSquad(game_->dir(), game_->state.league, game_->state.clubIndex, club_.playerCount);
}

void Session::tradeWindowClosed() {
    // The state is read first because its league and club index select the club for the calls
    // below.
    game_->state = loadGameState(game_->folder.mainSav());
    srovnej(game_->dir(), game_->state.league, game_->state.clubIndex, kDomestic);
    reloadClub();
}

MainScreenView Session::view() const {
    MainScreenView v;
    if (!game_)
        return v;
    v.title = cp1250ToUtf8(club_.name.str());
    v.manager = cp1250ToUtf8(game_->state.managerName.str());
    v.money = zobrazKc(club_.money);
    v.next = next_;
    return v;
}

DayOutcome Session::playDay() {
    DayHooks hooks;
    hooks.dayAdvanced = [this] {
        next_.homeAway.clear();
        // The club is read from its file, since club_ stays at its old values until the day is
        // over.
        next_ = popisek(*game_, game_->managerClub());
    };
    DayOutcome outcome = DayOutcome::Played;
    asOneUnit([&] { outcome = dravelin::playDay(*game_, board_, hooks); });
    if (outcome == DayOutcome::Played)
        reloadClub();
    return outcome;
}

Session::Held Session::held() const {
    return Held{game_->state, game_->lastMatchDay, club_, squad_, next_};
}

void Session::restoreAfterFailure(const Held& before) {
    const std::string slotName = before.state.slotName.str();
    try {
        // The slot number is the name's first character, so "3" gives 3; an empty name throws and
        // ends in the fallback below.
        loadSlot(slotName.at(0) - '0');
        // Loading the same slot carries over the value in memory, which the failed action may have
        // changed, so the held one is put back.
        game_->lastMatchDay = before.lastMatchDay;
        return;
    } catch (const std::exception&) {
        // The disk refuses even the read: keep the game as it was in memory.
    }
    game_->state = before.state;
    game_->lastMatchDay = before.lastMatchDay;
    club_ = before.club;
    squad_ = before.squad;
    next_ = before.next;
}

} // namespace dravelin
