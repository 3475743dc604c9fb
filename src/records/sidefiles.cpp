/*
 * Loads and saves the side files of a save folder through a Store, as whole lists of records. The
 * readers go through readIfThere, so a missing file yields an empty list, and several then check
 * what one record cannot show: the count, the order of days or years, repeated players. Most
 * writers hand over a complete list, while appendCareer and appendNote add one record to an
 * existing file. Nothing is kept in memory between calls, so a change such as noteSeasonDeal reads
 * the file, alters the copy and writes it back.
 */
#include "records/sidefiles.h"

#include "records/chronicle.h"
#include "records/gamefiles.h"

#include <algorithm>
#include <limits>

namespace dravelin {

namespace {

// The records of a side file, or none when the file is missing.
template <class R> std::vector<R> readIfThere(Store& files, std::string_view name) {
    // Only absence is forgiven: a file that exists goes to readAllRecords, and whatever that
    // throws reaches the caller.
    if (!files.exists(name))
        return {};
    return readAllRecords<R>(files, name);
}

} // namespace

std::vector<TDayBalance> readBalances(Store& files) {
    std::vector<TDayBalance> days = readIfThere<TDayBalance>(files, kMoneyFileName);
    // Days start at 0, so the limit is one record more than the number of the last day: 76 gives
    // 77.
    if (days.size() > static_cast<std::size_t>(TDayBalance::kLastDay) + 1)
        throw IoError(files.path(kMoneyFileName), "více než 77 dní jedné sezóny");
    // Days must rise strictly but may leave gaps: 3, 5 passes, while 3, 3 throws and names record
    // 2, counted from 1. Starting at 1 lets an empty or one-record file through.
    for (std::size_t i = 1; i < days.size(); ++i)
        if (days[i].day <= days[i - 1].day)
            throw IoError(files.path(kMoneyFileName), "záznam " + std::to_string(i + 1) + ": den " +
                                                          std::to_string(days[i].day) +
                                                          " nenásleduje po dni " +
                                                          std::to_string(days[i - 1].day));
    return days;
}

// Writes the list as given. The caller keeps the days rising, or the next readBalances refuses the
// file.
void writeBalances(Store& files, const std::vector<TDayBalance>& days) {
    writeAllRecords<TDayBalance>(files, kMoneyFileName, std::span<const TDayBalance>(days));
}

std::vector<TCareerSeason> readCareer(Store& files) {
    return readIfThere<TCareerSeason>(files, kCareerFileName);
}

void appendCareer(Store& files, const TCareerSeason& season) {
    // The record count is dropped; the call is there for its check and has to stay ahead of the
    // append. Adding at the end keeps the oldest season first.
    if (files.exists(kCareerFileName)) {
        // never append to a torn record
        (void)recordCount<TCareerSeason>(files, kCareerFileName);
        appendRecord(files, kCareerFileName, season);
    } else {
        writeAllRecords<TCareerSeason>(files, kCareerFileName,
                                       std::span<const TCareerSeason>(&season, 1));
    }
}

TSeasonDeals readSeasonDeals(Store& files) {
    const std::vector<TSeasonDeals> records = readIfThere<TSeasonDeals>(files, kDealsFileName);
    if (records.size() > 1)
        throw IoError(files.path(kDealsFileName), "soubor má více než jeden záznam");
    // A missing file and an empty one both give a default TSeasonDeals, so callers need no special
    // case for a season without deals.
    return records.empty() ? TSeasonDeals{} : records.front();
}

void writeSeasonDeals(Store& files, const TSeasonDeals& deals) {
    writeAllRecords<TSeasonDeals>(files, kDealsFileName, std::span<const TSeasonDeals>(&deals, 1));
}

void noteSeasonDeal(Store& files, DealKind kind, const TPlayer& player, std::int64_t amount) {
    TSeasonDeals deals = readSeasonDeals(files);
    // A reference into the local copy: filling it changes only the chosen kind, and the other deal
    // is written back as it was read.
    TDeal& kept = kind == DealKind::Purchase ? deals.purchase : deals.sale;
    // On a tie the earlier deal stays: with 500 kept, another 500 returns without writing and 501
    // replaces it.
    if (amount <= kept.amount)
        return;
    // Resetting first leaves nothing of the beaten deal in the fields not set below.
    kept = TDeal{};
    kept.player.set(player.firstName.str() + " " + player.surname.str());
    kept.amount = amount;
    writeSeasonDeals(files, deals);
}

std::vector<TPlayer> readLastSeason(Store& files) {
    std::vector<TPlayer> squad = readIfThere<TPlayer>(files, kLastSeasonFileName);
    if (squad.size() > static_cast<std::size_t>(kSquadSlots))
        throw IoError(files.path(kLastSeasonFileName), "více než 40 hráčů");
    return squad;
}

void writeLastSeason(Store& files, const std::vector<TPlayer>& squad) {
    // The same limit as in readLastSeason, checked before writing, so a squad too large leaves the
    // old file as it was.
    if (squad.size() > static_cast<std::size_t>(kSquadSlots))
        throw IoError(files.path(kLastSeasonFileName), "více než 40 hráčů");
    writeAllRecords<TPlayer>(files, kLastSeasonFileName, std::span<const TPlayer>(squad));
}

std::vector<TShortlistEntry> readShortlist(Store& files) {
    std::vector<TShortlistEntry> list = readIfThere<TShortlistEntry>(files, kShortlistFileName);
    if (list.size() > kShortlistMost)
        throw IoError(files.path(kShortlistFileName),
                      "více než " + std::to_string(kShortlistMost) + " sledovaných hráčů");
    // Compares each entry with those before it, so the later of two is reported: players 7, 9, 7
    // throw at record 3. The size check above holds this to 4950 comparisons for 100 entries.
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (list[i].player == list[j].player)
                throw IoError(files.path(kShortlistFileName),
                              "záznam " + std::to_string(i + 1) + ": hráč " +
                                  std::to_string(list[i].player) + " je na seznamu podruhé");
    return list;
}

// Checks the count only. Keeping each player once is up to the caller, since readShortlist refuses
// a list with a repeat.
void writeShortlist(Store& files, const std::vector<TShortlistEntry>& list) {
    if (list.size() > kShortlistMost)
        throw IoError(files.path(kShortlistFileName),
                      "více než " + std::to_string(kShortlistMost) + " sledovaných hráčů");
    writeAllRecords<TShortlistEntry>(files, kShortlistFileName,
                                     std::span<const TShortlistEntry>(list));
}

std::vector<TScoutNote> readNotebook(Store& files) {
    return readIfThere<TScoutNote>(files, kNotebookFileName);
}

void appendNote(Store& files, const TScoutNote& note) {
    if (files.exists(kNotebookFileName)) {
        // never append to a torn record
        (void)recordCount<TScoutNote>(files, kNotebookFileName);
        appendRecord(files, kNotebookFileName, note);
    } else {
        writeAllRecords<TScoutNote>(files, kNotebookFileName,
                                    std::span<const TScoutNote>(&note, 1));
    }
}

std::optional<TCareerEnd> readCareerEnd(Store& files) {
    const std::vector<TCareerEnd> records = readIfThere<TCareerEnd>(files, kEndedFileName);
    if (records.size() > 1)
        throw IoError(files.path(kEndedFileName), "soubor má více než jeden záznam");
    // An empty file means the same as a missing one: the career goes on.
    if (records.empty())
        return std::nullopt;
    return records.front();
}

void writeCareerEnd(Store& files, const TCareerEnd& end) {
    writeAllRecords<TCareerEnd>(files, kEndedFileName, std::span<const TCareerEnd>(&end, 1));
}

const char* moneyKindName(MoneyKind kind) {
    // Without a default label a compiler can warn when a new kind has no name here.
    switch (kind) {
    case MoneyKind::Tickets:
        return "Vstupné";
    case MoneyKind::Stalls:
        return "Stánkový prodej";
    case MoneyKind::PlayersSold:
        return "Prodeje hráčů";
    case MoneyKind::StadiumSale:
        return "Prodej stadionu";
    case MoneyKind::CupPrize:
        return "Prémie z poháru ČMFS";
    case MoneyKind::SponsorGift:
        return "Dar sponzorů";
    case MoneyKind::UefaMoney:
        return "Peníze od UEFA";
    case MoneyKind::Wages:
        return "Platy hráčů";
    case MoneyKind::Upkeep:
        return "Údržba stadionu";
    case MoneyKind::PlayersBought:
        return "Nákupy hráčů";
    case MoneyKind::StadiumWorks:
        return "Úpravy stadionu";
    case MoneyKind::NewStadium:
        return "Nový stadion";
    case MoneyKind::Interest:
        return "Úroky z dluhu";
    }
    // Reached only by a value that is none of the enumerators, such as a number cast to MoneyKind.
    return "?";
}

SeasonBooks readSeasonBooks(Store& files) {
    const std::vector<TSeasonBook> books = readIfThere<TSeasonBook>(files, kLedgerFileName);
    SeasonBooks out;
    // The number of records decides what each one is: a single book is the running season's, and
    // of two the older comes first.
    switch (books.size()) {
    case 0:
        break;
    case 1:
        out.running = books[0];
        break;
    case 2:
        // The two books must be of adjoining years: 1996 and 1997 pass, 1996 and 1998 throw.
        if (books[0].year + 1 != books[1].year)
            throw IoError(files.path(kLedgerFileName), "sezóna " + std::to_string(books[1].year) +
                                                           " nenásleduje po sezóně " +
                                                           std::to_string(books[0].year));
        out.last = books[0];
        out.running = books[1];
        break;
    default:
        throw IoError(files.path(kLedgerFileName), "soubor má více než dva záznamy");
    }
    return out;
}

void writeSeasonBooks(Store& files, const SeasonBooks& books) {
    std::vector<TSeasonBook> records;
    // A last book without a running one is not written, because a lone record would be read back
    // as the running season's.
    if (books.last && books.running)
        records.push_back(*books.last);
    if (books.running)
        records.push_back(*books.running);
    writeAllRecords<TSeasonBook>(files, kLedgerFileName, std::span<const TSeasonBook>(records));
}

// Builds the book without saving it. The year is 0 when there is no main.hst.
TSeasonBook openSeasonBook(Store& files, std::int64_t balance, int day) {
    TSeasonBook book;
    book.opening = balance;
    book.year = files.exists(kMainHstName) ? readLastHistory(files).year : 0;
    // Clamped before the narrowing cast, which would turn -1 into 255; here -1 becomes 0 and 200
    // becomes 76.
    book.fromDay = static_cast<std::uint8_t>(std::clamp(day, 0, int{TDayBalance::kLastDay}));
    return book;
}

// Run this once per season end: a second call would move the freshly opened book into the last
// season's place and drop the real one.
void closeSeasonBook(Store& files, std::int64_t balance) {
    SeasonBooks books = readSeasonBooks(files);
    books.last = books.running;
    books.running = openSeasonBook(files, balance, 0);
    // A season that ended before books were kept has no book: the next one
    // stands alone.
    if (books.last) {
        // The year counted from the closed book overrides the one from main.hst, so the pair
        // passes the check in readSeasonBooks: after 1996 comes 1997. After 65535 no next year
        // fits, so the closed book is dropped and the new one stands alone with its year from
        // main.hst.
        if (books.last->year < std::numeric_limits<std::uint16_t>::max())
            books.running->year = static_cast<std::uint16_t>(books.last->year + 1);
        else
            books.last.reset();
    }
    writeSeasonBooks(files, books);
}

// The results are thrown away; the readers are run for their checks. The first exception ends the
// run, so one damaged file is reported at a time.
void checkSideFiles(Store& files) {
    (void)readBalances(files);
    (void)readCareerEnd(files);
    (void)readCareer(files);
    (void)readSeasonDeals(files);
    (void)readLastSeason(files);
    checkChronicleFiles(files);
    (void)readShortlist(files);
    (void)readNotebook(files);
    (void)readSeasonBooks(files);
}

void startSideFiles(Store& files, std::int64_t money) {
    TDayBalance first;
    first.money = money;
    writeBalances(files, {first});
    writeAllRecords<TCareerSeason>(files, kCareerFileName, {});
    writeAllRecords<TSeasonDeals>(files, kDealsFileName, {});
    writeAllRecords<TPlayer>(files, kLastSeasonFileName, {});
    // The book takes its year from main.hst, so the new game's history has to be in the folder
    // before this call.
    writeSeasonBooks(files, {std::nullopt, openSeasonBook(files, money, 0)});
    // The followed players, the scout's reports and the mark of an ended
    // career of a replaced game are gone with it; a new game in a free slot
    // needs none of these files.
    for (const char* name : {kShortlistFileName, kNotebookFileName, kEndedFileName})
        if (files.exists(name))
            files.replace(name, {});
    // So is its chronicle: the seasons, matches and careers of another game.
    for (const ChronicleFileInfo& f : kChronicleFiles)
        if (files.exists(f.name))
            files.replace(f.name, {});
}

} // namespace dravelin
