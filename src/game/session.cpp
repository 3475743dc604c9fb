#include "game/session.h"

#include "game/money.h"
#include "match/lineup.h"
#include "records/cp1250.h"
#include "season/day.h"

namespace dravelin {

Session::Session(ProgramFolder program, RandomSource& rnd, UserInterface& ui)
    : program_(std::move(program)), rnd_(rnd), ui_(ui), board_(program_) {}

void Session::loadSlot(int slot) {
    const fs::path mainSav = program_.slotDir(slot) / "main.sav";
    const TGameState state = loadGameState(mainSav);
    if (state.league < 1 || state.league > 2)
        throw IoError(mainSav, "neplatná liga " + std::to_string(state.league));
    auto game = std::make_unique<Game>(program_, state, rnd_, ui_);
    if (state.clubIndex < 1 ||
        static_cast<int>(state.clubIndex) > clubCount(game->dir(), state.league))
        throw IoError(mainSav, "neplatné číslo klubu " + std::to_string(state.clubIndex));
    const TClub club = game->managerClub();
    std::vector<TPlayer> squad =
        readSquad(game->dir(), state.league, state.clubIndex, club.playerCount);
    NextEvent next = popisek(*game, club);
    if (game_ && game_->state.slotName.str() == state.slotName.str())
        game->lastMatchDay = game_->lastMatchDay;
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

void Session::playDay() {
    DayHooks hooks;
    hooks.dayAdvanced = [this] {
        next_.homeAway.clear();
        next_ = popisek(*game_, game_->managerClub());
    };
    dravelin::playDay(*game_, board_, hooks);
    reloadClub();
}

} // namespace dravelin
