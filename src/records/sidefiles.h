// The side files of a save folder that keep what the game's own files forget:
// the manager's balance day by day (money.sav), his finished seasons
// (career.sav), the running season's biggest deals (deals.sav), his
// squad's numbers of the season before (lastseason.sav), the players he
// follows (shortlist.sav), his scout's reports (notebook.sav) and the mark of
// a career that is over (ended.sav). Each is a headerless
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

// Every side file of the folder, read and checked; run when a slot is loaded.
void checkSideFiles(Store& files);

// A new game's side files: the balance of its first day and nothing else;
// a replaced game's shortlist, notebook and ended.sav are emptied.
void startSideFiles(Store& files, std::int64_t money);

} // namespace dravelin
