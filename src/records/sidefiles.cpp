/*
 * Reads and writes the small record files kept beside a save, leaving the byte work to the record
 * functions and adding the limits a file has to keep. The readers share one helper that turns a
 * missing file into an empty list; where a file has a rule on record count or order, its reader
 * throws an IoError when the rule is broken. Noting a deal reads, compares and rewrites the same
 * file, and a loaded slot is checked by running the readers for their exceptions alone.
 */
#include "records/sidefiles.h"

#include "records/gamefiles.h"

#include <algorithm>

namespace dravelin {

namespace {

// The records of a side file, or none when the file is missing.
template <class R> std::vector<R> readIfThere(const fs::path& file) {
    if (!rawfile::exists(file))
        return {};
    return readAllRecords<R>(file);
}

} // namespace

std::vector<TDayBalance> readBalances(const fs::path& file) {
    std::vector<TDayBalance> days = readIfThere<TDayBalance>(file);
    if (days.size() > static_cast<std::size_t>(TDayBalance::kLastDay) + 1)
        throw IoError(file, "více než 77 dní jedné sezóny");
    // Days must rise strictly, but gaps are allowed: 3, 5, 9 passes, while 3, 5, 5 fails at i = 2
    // and is reported as record 3, counted from one.
    for (std::size_t i = 1; i < days.size(); ++i)
        if (days[i].day <= days[i - 1].day)
            throw IoError(file, "záznam " + std::to_string(i + 1) + ": den " +
                                    std::to_string(days[i].day) + " nenásleduje po dni " +
                                    std::to_string(days[i - 1].day));
    return days;
}

void writeBalances(const fs::path& file, const std::vector<TDayBalance>& days) {
    writeAllRecords<TDayBalance>(file, days);
}

std::vector<TCareerSeason> readCareer(const fs::path& file) {
    return readIfThere<TCareerSeason>(file);
}

void appendCareer(const fs::path& file, const TCareerSeason& season) {
    if (rawfile::exists(file)) {
        (void)recordCount<TCareerSeason>(file); // never append to a torn record
        appendRecord(file, season);
    } else {
        writeAllRecords<TCareerSeason>(file, std::span<const TCareerSeason>(&season, 1));
    }
}

TSeasonDeals readSeasonDeals(const fs::path& file) {
    const std::vector<TSeasonDeals> records = readIfThere<TSeasonDeals>(file);
    if (records.size() > 1)
        throw IoError(file, "soubor má více než jeden záznam");
    return records.empty() ? TSeasonDeals{} : records.front();
}

void writeSeasonDeals(const fs::path& file, const TSeasonDeals& deals) {
    writeAllRecords<TSeasonDeals>(file, std::span<const TSeasonDeals>(&deals, 1));
}

void noteSeasonDeal(const fs::path& file, DealKind kind, const TPlayer& player,
                    std::int64_t amount) {
    TSeasonDeals deals = readSeasonDeals(file);
    // A reference into deals, so the other kind's deal is written back just as it was read.
    TDeal& kept = kind == DealKind::Purchase ? deals.purchase : deals.sale;
    // A tie keeps the deal noted earlier: after a purchase at 500, another at 500 returns here and
    // the file is not written.
    if (amount <= kept.amount)
        return;
    kept = TDeal{};
    kept.player.set(player.firstName.str() + " " + player.surname.str());
    kept.amount = amount;
    writeSeasonDeals(file, deals);
}

std::vector<TPlayer> readLastSeason(const fs::path& file) {
    std::vector<TPlayer> squad = readIfThere<TPlayer>(file);
    if (squad.size() > static_cast<std::size_t>(kSquadSlots))
        throw IoError(file, "více než 40 hráčů");
    return squad;
}

void writeLastSeason(const fs::path& file, const std::vector<TPlayer>& squad) {
    // The same limit as in readLastSeason, tested before writing so that no squad is stored that
    // the reader would refuse.
    if (squad.size() > static_cast<std::size_t>(kSquadSlots))
        throw IoError(file, "více než 40 hráčů");
    writeAllRecords<TPlayer>(file, squad);
}

void checkSideFiles(const fs::path& slotDir) {
    (void)readBalances(slotDir / kMoneyFileName);
    (void)readCareer(slotDir / kCareerFileName);
    (void)readSeasonDeals(slotDir / kDealsFileName);
    (void)readLastSeason(slotDir / kLastSeasonFileName);
}

void startSideFiles(const fs::path& slotDir, std::int64_t money) {
    TDayBalance first;
    first.money = money;
    writeBalances(slotDir / kMoneyFileName, {first});
    writeAllRecords<TCareerSeason>(slotDir / kCareerFileName, {});
    // An empty file is enough here: readSeasonDeals turns it into a default TSeasonDeals.
    writeAllRecords<TSeasonDeals>(slotDir / kDealsFileName, {});
    writeAllRecords<TPlayer>(slotDir / kLastSeasonFileName, {});
}

} // namespace dravelin
