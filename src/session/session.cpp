#include "session/session.h"

#include "calendar/calendar.h"
#include "calendar/tables.h"
#include "core/money.h"
#include "day/career.h"
#include "day/next_match.h"
#include "match/lineup.h"
#include "records/cp1250.h"
#include "session/halloffame.h"
#include "session/slotcopy.h"
#include "session/slots.h"

#include <stdexcept>

namespace dravelin {

std::string retiredText(const std::vector<RetiredRow>& rows) {
    std::string text;
    for (const RetiredRow& r : rows)
        text += (text.empty() ? "" : "; ") + r.firstName + " " + r.surname + " (" + r.club + ", " +
                r.position + ", " + std::to_string(r.age) + ")";
    return text;
}

std::string answeredText(const std::string& question, bool yes) {
    return question + " – " + (yes ? "Ano" : "Ne");
}

void SkipAwareUi::message(const std::string& text, const std::string& title) {
    if (news) {
        news->messages.push_back({day, title, text});
        return;
    }
    noteSkipped();
    ForwardingUi::message(text, title);
}

bool SkipAwareUi::ask(const std::string& text, const std::string& title) {
    if (news) {
        news->messages.push_back({day, title, answeredText(text, acceptOffers)});
        return acceptOffers;
    }
    noteSkipped();
    return ForwardingUi::ask(text, title);
}

void SkipAwareUi::editLineup(LineupEditor& editor) {
    if (news)
        return; // "OK" on the automatic line-up
    noteSkipped();
    ForwardingUi::editLineup(editor);
}

void SkipAwareUi::showMatch(const MatchReport& report) {
    if (news)
        return;
    noteSkipped();
    ForwardingUi::showMatch(report);
}

void SkipAwareUi::showBoard(const BoardView& board) {
    if (skipping && !showBoards)
        return;
    if (news)
        news->boards.push_back(board);
    else
        ForwardingUi::showBoard(board);
}

void SkipAwareUi::showGroups(const GroupPage& page) {
    // The group tables stay in "Statistiky" for a holiday.
    if (!news && (!skipping || showBoards))
        ForwardingUi::showGroups(page);
}

void SkipAwareUi::showTables(const LeagueTables& tables) {
    if (news)
        return;
    noteSkipped();
    ForwardingUi::showTables(tables);
}

void SkipAwareUi::showRetired(const std::vector<RetiredRow>& rows) {
    if (news) {
        news->messages.push_back({day, kRetiredTitle, retiredText(rows)});
        return;
    }
    // Only the manager's own players stop a skip; the other clubs' go by.
    for (const RetiredRow& r : rows)
        if (r.club == managerClub)
            noteSkipped();
    ForwardingUi::showRetired(rows);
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
    if (!files.inMemory())
        SlotTransaction::recover(dir);
    files.hold();
    open(slot, std::move(fresh));
}

void Session::loadSlot(int slot, std::unique_ptr<Store> files) {
    if (files->dir() != SlotImage::normalFolder(program_.slotDir(slot)))
        throw std::invalid_argument("the store of " + files->dir().string() +
                                    " is not the folder of slot " + std::to_string(slot));
    // A game of the same folder is replaced whole: its store goes with it.
    files->hold();
    open(slot, std::move(files));
}

void Session::open(int slot, std::unique_ptr<Store> fresh) {
    const bool again = fresh == nullptr;
    Store& files = again ? game_->files() : *fresh;
    checkSlot(files, slot);
    const TGameState state = loadGameState(files);
    // Read again, the game keeps its state of before until everything read.
    std::unique_ptr<Game> game =
        again ? nullptr : std::make_unique<Game>(program_, state, rnd_, gate_, std::move(fresh));
    if (game)
        game->observer = &chronicle_;
    // Another game, or the same one read anew: its chronicle is read again.
    chronicle_.forget();
    Game& g = again ? *game_ : *game;
    const TGameState before = g.state;
    g.state = state;
    try {
        const TClub club = g.managerClub();
        std::vector<TPlayer> squad =
            readSquad(g.files(), state.league, state.clubIndex, club.playerCount);
        NextEvent next = popisek(g, club);
        const int lastMatchDay = readLastMatchDay(g.files());
        const bool ended = dravelin::careerEnded(g.files(), state);
        g.lastMatchDay = lastMatchDay;
        club_ = club;
        squad_ = std::move(squad);
        next_ = std::move(next);
        ended_ = ended;
    } catch (...) {
        g.state = before;
        throw;
    }
    if (!again)
        game_ = std::move(game);
}

void Session::saveState() {
    if (game_ && !ended_)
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

TradeOutcome Session::giveScoutTask(int league, int club, int slot) {
    saveState();
    TradeWindow window(game_->files(), ui_);
    window.activate();
    const TradeOutcome out = window.giveScoutTask(league, club, slot);
    if (out.result == TradeResult::Done) {
        game_->state.scoutClub = window.state().scoutClub;
        game_->state.scoutPlayer = window.state().scoutPlayer;
        saveState();
    }
    return out;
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
    if (ended_)
        throw CareerEnded();
    const int day = game_->state.day;
    DayOutcome outcome = DayOutcome::Played;
    asOneUnit([&] { outcome = dravelin::playDay(*game_, board_, hooks); });
    if (outcome == DayOutcome::Dismissed) {
        ended_ = true;
        // The slot is marked in the day's unit; should the hall of fame fail
        // now, the saved-games menu adds the career when it next opens.
        try {
            const int slot = std::stoi(game_->state.slotName.str());
            const auto entry = fameEntry(game_->files(), slotGameName(readSlotList(program_), slot),
                                         TFameEntry::kDismissed);
            if (entry)
                addToHallOfFame(hallOfFameFile(program_), *entry);
        } catch (const IoError&) {
        }
    }
    if (outcome == DayOutcome::Played)
        reloadClub();
    // A new season has begun (after day 76, or after the end of a season
    // whose last work had not finished): its start is kept. The season is on
    // the disk already; a backup that fails costs only the backup.
    if (outcome == DayOutcome::Played && day != 0 && game_->state.day == 0)
        try {
            backUpSeasonStart(program_, game_->files(), game_->state);
        } catch (const IoError&) {
        }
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
        gate_.managerClub = cp1250ToUtf8(club.name.str());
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

Session::Holiday Session::playHoliday(int toDay, bool acceptOffers,
                                      const std::function<bool(int)>& afterDay) {
    Holiday h;
    const int target = std::min(toDay, kHolidayLastDay);
    // The gate answers for the player only while the holiday lasts.
    struct Answering {
        SkipAwareUi& gate;
        ~Answering() {
            gate.news = nullptr;
            gate.skipping = false;
            gate.showBoards = true;
        }
    } answering{gate_};
    gate_.acceptOffers = acceptOffers;
    // Day -1 is the end of a season whose last work did not finish.
    while (game_->state.day == -1 || game_->state.day < target) {
        const CalendarDay* day = calendarDay(game_->state.day);
        if (day == nullptr && game_->state.day != -1)
            break;
        gate_.news = &h.news;
        gate_.day = game_->state.day;
        gate_.skipping = true;
        gate_.showBoards = day == nullptr || managerInCompetition(day->kind, game_->managerClub());
        const DayOutcome outcome = playDay();
        gate_.news = nullptr;
        ++h.days;
        if (outcome == DayOutcome::Dismissed)
            break;
        if (game_->state.day != -1 && game_->state.day >= target)
            break;
        if (afterDay && !afterDay(h.days)) {
            h.cancelled = true;
            break;
        }
    }
    return h;
}

} // namespace dravelin
