// Folder transfers/, above calendar/ and beside competitions/ and finance/:
// buying, selling, exchanging, offers, the market and the scout.
//
// The transfer window "Obchod": buying, putting players on the market,
// exchanging and the scout's task. The window works on its own copy of the
// game state, read from main.sav when it opens and written back by "OK";
// club and player records are written at once by every completed action.
#pragma once

#include "core/ui.h"
#include "records/gamefiles.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dravelin {

enum class TradeResult {
    Done,     // the action changed the game
    Declined, // the player answered the question with no
    Refused,  // a rule refused it; nothing changed
    NoPlayer, // a list without a selected player: the button does nothing
};

struct TradeOutcome {
    TradeResult result = TradeResult::NoPlayer;
    std::string text; // UTF-8: the refusal, the question declined or the last text shown
};

class TradeWindow {
public:
    // The league choice; index + 1 is the league number.
    static const std::array<const char*, 6> kLeagueEntries;

    // On the files of the game, or on a plain store of its own of a save
    // folder.
    TradeWindow(Store& files, UserInterface& ui);
    TradeWindow(const fs::path& dir, UserInterface& ui);

    // Activation: reads main.sav into the window's own copy of the game state,
    // chooses "1. liga" and fills the lists.
    void activate();
    const TGameState& state() const { return state_; }

    int league() const { return league_; }
    // Refills the club list and shows its first club.
    void chooseLeague(int league);
    // Entries of the club list: the chosen league's clubs in record order
    // without the manager's club.
    const std::vector<std::string>& clubEntries() const { return clubEntries_; }
    int clubPos() const { return clubPos_; }
    // Record number of club list position k, or 0 when there is no such entry.
    int clubRecord(int k) const;
    void chooseClub(int k);
    // "b Novák, Jan (23)" for every player of the manager's club and of the chosen club.
    const std::vector<std::string>& ownEntries() const { return ownEntries_; }
    const std::vector<std::string>& theirEntries() const { return theirEntries_; }

    // The buttons on the selected list entries (-1: none selected). After a
    // completed buy or exchange the lists are filled again from the first club.
    TradeOutcome buy(int theirPos);                  // "<< KOUPIT"
    TradeOutcome sell(int ownPos);                   // "PRODAT >>"
    TradeOutcome exchange(int ownPos, int theirPos); // "<< VYMĚNIT>>"
    TradeOutcome scout(int theirPos);                // "INFORMACE"
    // "OK": writes the window's game state to main.sav. The one write of the
    // window's own result; the caller then reads main.sav back.
    void confirm() const;

    // The same actions on record and slot numbers (from 1), as the simulator
    // names them. Numbers outside the files are refused with std::out_of_range.
    TradeOutcome buyPlayer(int league, int club, int slot);
    TradeOutcome putOnMarket(int slot);
    TradeOutcome exchangePlayers(int ownSlot, int league, int club, int theirSlot);
    TradeOutcome giveScoutTask(int league, int club, int slot);

    // The country factor of a selling club's price (not the wage group).
    static int kurs(std::string_view country);
    static std::string entryOf(const TPlayer& p);
    // Price of a player bought from a club of `country`.
    static std::int64_t price(const TPlayer& p, std::string_view country);
    // What the manager pays on top in an exchange (negative: what he receives).
    static std::int64_t exchangeDifference(const TPlayer& own, const TPlayer& their,
                                           std::string_view theirCountry);

private:
    void fillOwn();
    void fillTheirs();
    void refill();
    TClub managerClub() const;
    TPlayer checkedPlayer(int league, int club, int slot, TClub* clubOut) const;
    TradeOutcome refuse(const std::string& text, const std::string& title = "Informace");
    // The writes of one agreed action as one unit of work: all of them reach
    // the files, or none does and the window's state is as before them.
    template <class F> void writeAsOneUnit(F&& writes);

    std::unique_ptr<Store> own_;
    Store& files_;
    UserInterface& ui_;
    TGameState state_;
    int league_ = 1;
    std::vector<std::string> clubEntries_;
    std::vector<int> clubRecords_;
    int clubPos_ = -1;
    std::vector<std::string> ownEntries_, theirEntries_;
};

} // namespace dravelin
