#include "session/session.h"

#include "calendar/calendar.h"
#include "calendar/tables.h"
#include "core/money.h"
#include "day/next_match.h"
#include "match/lineup.h"
#include "records/cp1250.h"

namespace dravelin {

void SkipAwareUi::message(const std::string& text, const std::string& title) {
    noteSkipped();
    ui_.message(text, title);
}

bool SkipAwareUi::ask(const std::string& text, const std::string& title) {
    noteSkipped();
    return ui_.ask(text, title);
}

void SkipAwareUi::editLineup(LineupEditor& editor) {
    noteSkipped();
    ui_.editLineup(editor);
}

void SkipAwareUi::showMatch(const MatchReport& report) {
    noteSkipped();
    ui_.showMatch(report);
}

void SkipAwareUi::showBoard(const BoardView& board) {
    if (!skipping || showBoards)
        ui_.showBoard(board);
}

void SkipAwareUi::showGroups(const GroupPage& page) {
    if (!skipping || showBoards)
        ui_.showGroups(page);
}

void SkipAwareUi::showTables(const LeagueTables& tables) {
    noteSkipped();
    ui_.showTables(tables);
}

void SkipAwareUi::showRetired(const std::vector<RetiredRow>& rows) {
    noteSkipped();
    ui_.showRetired(rows);
}

Session::Session(ProgramFolder program, RandomSource& rnd, UserInterface& ui)
    : program_(std::move(program)), rnd_(rnd), ui_(ui), gate_(ui), board_(program_) {}

void Session::loadSlot(int slot) {
    const fs::path dir = program_.slotDir(slot);
    // The same game read again (after a failed unit of work, say) keeps its
    // Game and its store, so that an open screen holding them keeps valid
    // ones; the store reads the files anew.
    const bool again = game_ && game_->folder.dir() == dir;
    std::unique_ptr<Store> fresh = again ? nullptr : std::make_unique<Store>(dir);
    Store& files = again ? game_->files() : *fresh;
    SlotTransaction::recover(dir);
    files.hold();
    checkSlot(files, slot);
    const TGameState state = loadGameState(files);
    // Read again, the game is looked at through a plain store of the folder,
    // which holds what the store just read.
    auto game = std::make_unique<Game>(program_, state, rnd_, gate_, std::move(fresh));
    const TClub club = game->managerClub();
    std::vector<TPlayer> squad =
        readSquad(game->files(), state.league, state.clubIndex, club.playerCount);
    NextEvent next = popisek(*game, club);
    game->lastMatchDay = readLastMatchDay(game->files());
    if (again) {
        game_->state = game->state;
        game_->lastMatchDay = game->lastMatchDay;
    } else {
        game_ = std::move(game);
    }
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
        readSquad(game_->files(), game_->state.league, game_->state.clubIndex, club_.playerCount);
}

void Session::confirmTrade(const TradeWindow& window) {
    asOneUnit([&] {
        saveGameState(game_->files(), window.state());
        game_->state = loadGameState(game_->files());
        srovnej(game_->files(), game_->state.league, game_->state.clubIndex, kDomestic);
        reloadClub();
    });
}

MainScreenView Session::view() const {
    MainScreenView v;
    if (!game_)
        return v;
    v.title = cp1250ToUtf8(club_.name.str());
    v.manager = cp1250ToUtf8(game_->state.managerName.str());
    v.money = zobrazKc(club_.money);
    // Standing alone, the amount needs no space before its first group.
    v.money.erase(0, v.money.find_first_not_of(' '));
    const int played = std::clamp(game_->state.leagueRound - 1, 0, kLeagueRounds);
    v.round = std::to_string(played) + " z " + std::to_string(kLeagueRounds);
    // Before the first league round every club has 0 points and the table's
    // order says nothing: no place is shown until a round was played.
    v.place =
        played == 0
            ? std::string(kNoPlaceYet)
            : std::to_string(leaguePlace(*game_, game_->state.league, game_->state.clubIndex)) +
                  ". místo";
    v.next = next_;
    return v;
}

DayOutcome Session::playDay() {
    DayHooks hooks;
    hooks.dayAdvanced = [this] {
        next_.homeAway.clear();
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
        loadSlot(slotName.at(0) - '0');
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

bool Session::managerPlaysToday() const {
    return game_ && dravelin::managerPlaysToday(*game_, game_->managerClub());
}

SkipStop Session::playToNextMatch(const std::function<bool(int)>& afterDay) {
    skippedDays_ = 0;
    // One season holds a league round every few days: a whole season without
    // a match of the manager's means something is wrong, and the skip ends.
    while (skippedDays_ <= kSeasonDays) {
        // Day -1 is the end of a season whose last work did not finish.
        const CalendarDay* day = calendarDay(game_->state.day);
        if (day == nullptr && game_->state.day != -1)
            return SkipStop::NoMatch;
        const TClub club = game_->managerClub();
        if (dravelin::managerPlaysToday(*game_, club))
            return SkipStop::MatchDay;
        gate_.skipping = true;
        gate_.showBoards = day == nullptr || managerInCompetition(day->kind, club);
        gate_.needsPlayer = false;
        DayOutcome outcome = DayOutcome::Played;
        try {
            outcome = playDay();
        } catch (...) {
            gate_.skipping = false;
            throw;
        }
        gate_.skipping = false;
        if (outcome == DayOutcome::Dismissed)
            return SkipStop::Dismissed;
        ++skippedDays_;
        if (gate_.needsPlayer)
            return SkipStop::Interrupted;
        if (afterDay && !afterDay(skippedDays_))
            return SkipStop::Cancelled;
    }
    return SkipStop::NoMatch;
}

} // namespace dravelin
