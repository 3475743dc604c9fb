// The side files of a save folder that keep what the game's own files forget:
// the manager's balance day by day (money.sav), his finished seasons
// (career.sav), the running season's biggest deals (deals.sav), his
// squad's numbers of the season before (lastseason.sav), the players he
// follows (shortlist.sav), his scout's reports (notebook.sav), the mark of a
// career that is over (ended.sav) and the account book of the running and the
// last season (ledger.sav). Each is a headerless
// file of fixed-size little-endian records (layouts in README.md, beside
// lastmatch.sav). A missing file reads as "nothing recorded", so a game saved
// before the files existed still opens; a damaged one is refused with an
// IoError naming the file.
#pragma once

#include "records/recordfile.h"
#include "records/records.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dravelin {

namespace fs = std::filesystem;

// The names of the side files inside a save folder.
inline constexpr const char* kMoneyFileName = "money.sav";
inline constexpr const char* kCareerFileName = "career.sav";
inline constexpr const char* kDealsFileName = "deals.sav";
inline constexpr const char* kLastSeasonFileName = "lastseason.sav";
inline constexpr const char* kShortlistFileName = "shortlist.sav";
inline constexpr const char* kNotebookFileName = "notebook.sav";
inline constexpr const char* kEndedFileName = "ended.sav";
inline constexpr const char* kLedgerFileName = "ledger.sav";

// money.sav: at most 77 records with rising days 0..76.
std::vector<TDayBalance> readBalances(Store& files);
void writeBalances(Store& files, const std::vector<TDayBalance>& days);

// career.sav: one record per finished season, oldest first.
std::vector<TCareerSeason> readCareer(Store& files);
void appendCareer(Store& files, const TCareerSeason& season);

// deals.sav: none or one record; a missing or empty file is a season without
// deals.
TSeasonDeals readSeasonDeals(Store& files);
void writeSeasonDeals(Store& files, const TSeasonDeals& deals);

enum class DealKind { Purchase, Sale };
// Keeps the deal when its amount is above the season's biggest of its kind.
void noteSeasonDeal(Store& files, DealKind kind, const TPlayer& player, std::int64_t amount);

// lastseason.sav: the manager's players (TPlayer records, at most 40) as they
// stood at the season end, before the new season cleared their numbers.
std::vector<TPlayer> readLastSeason(Store& files);
void writeLastSeason(Store& files, const std::vector<TPlayer>& squad);

// shortlist.sav: the players the manager follows, in the order he put them
// on the list; at most kShortlistMost, each identity once.
inline constexpr std::size_t kShortlistMost = 100;
std::vector<TShortlistEntry> readShortlist(Store& files);
void writeShortlist(Store& files, const std::vector<TShortlistEntry>& list);

// notebook.sav: every report the scout delivered, oldest first.
std::vector<TScoutNote> readNotebook(Store& files);
void appendNote(Store& files, const TScoutNote& note);

// ended.sav: none or one record; the record marks a game whose career is
// over (the manager was dismissed). A missing file is a game that goes on.
std::optional<TCareerEnd> readCareerEnd(Store& files);
void writeCareerEnd(Store& files, const TCareerEnd& end);
// The kinds of the movements of the manager's account, income first, costs
// after; each kind's number is its place in TSeasonBook::amounts. Every
// movement of the account is of exactly one kind.
enum class MoneyKind : std::uint8_t {
    Tickets,       // the tickets of a home match
    Stalls,        // the stalls of a home match
    PlayersSold,   // a player sold, offered for, sold for debts, or the difference received
                   // in an exchange
    StadiumSale,   // the old stadium sold for a new one
    CupPrize,      // the domestic cup's prize money, its rounds and its final
    SponsorGift,   // the sponsors' gift at the season end
    UefaMoney,     // the UEFA money for the European matches, at the season end
    Wages,         // the players' salaries of every match
    Upkeep,        // the stadium's upkeep of every home match
    PlayersBought, // a player bought, or the difference paid in an exchange
    StadiumWorks,  // places, seats, roofing and lighting bought on the finance screen
    NewStadium,    // a new stadium built
    Interest,      // the interest on a debt
};
inline constexpr int kMoneyKinds = 13;
static_assert(kMoneyKinds <= TSeasonBook::kKindPlaces);
// The kind's line on the page "Sezóna" (UTF-8).
const char* moneyKindName(MoneyKind kind);
// Income kinds book amounts of 0 or more, cost kinds of 0 or less.
constexpr bool isIncome(MoneyKind kind) {
    return kind < MoneyKind::Wages;
}

// ledger.sav: the last season's book and the running season's, or only the
// running season's, or nothing (a game saved before books were kept, until
// its account first moves).
struct SeasonBooks {
    std::optional<TSeasonBook> last;
    std::optional<TSeasonBook> running;
};
SeasonBooks readSeasonBooks(Store& files);
// The most of one movement of `kind` that the book `b` can take and still be
// read: every sum its page adds stays a balance the account can hold. Above 0
// for an income, below 0 for a cost; a book at that end takes 0.
std::int64_t bookRoom(const TSeasonBook& b, MoneyKind kind);
void writeSeasonBooks(Store& files, const SeasonBooks& books);
// A book opening now on the account `balance`, on calendar day `day`, for
// the season that main.hst's last entry names.
TSeasonBook openSeasonBook(Store& files, std::int64_t balance, int day);
// The season end, once the next season's history entry is made: the running
// book becomes the last season's and the next season's opens on `balance`.
void closeSeasonBook(Store& files, std::int64_t balance);

// Every side file of the folder, read and checked; run when a slot is loaded.
void checkSideFiles(Store& files);

// A new game's side files: the balance of its first day and nothing else;
// a replaced game's shortlist, notebook, ended.sav and chronicle are emptied.
void startSideFiles(Store& files, std::int64_t money);

} // namespace dravelin
