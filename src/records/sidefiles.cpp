#include "records/sidefiles.h"

#include "records/chronicle.h"
#include "records/gamefiles.h"

#include <algorithm>

namespace dravelin {

namespace {

// The records of a side file, or none when the file is missing.
template <class R> std::vector<R> readIfThere(Store& files, std::string_view name) {
    if (!files.exists(name))
        return {};
    return readAllRecords<R>(files, name);
}

} // namespace

std::vector<TDayBalance> readBalances(Store& files) {
    std::vector<TDayBalance> days = readIfThere<TDayBalance>(files, kMoneyFileName);
    if (days.size() > static_cast<std::size_t>(TDayBalance::kLastDay) + 1)
        throw IoError(files.path(kMoneyFileName), "více než 77 dní jedné sezóny");
    for (std::size_t i = 1; i < days.size(); ++i)
        if (days[i].day <= days[i - 1].day)
            throw IoError(files.path(kMoneyFileName), "záznam " + std::to_string(i + 1) + ": den " +
                                                          std::to_string(days[i].day) +
                                                          " nenásleduje po dni " +
                                                          std::to_string(days[i - 1].day));
    return days;
}

void writeBalances(Store& files, const std::vector<TDayBalance>& days) {
    writeAllRecords<TDayBalance>(files, kMoneyFileName, std::span<const TDayBalance>(days));
}

std::vector<TCareerSeason> readCareer(Store& files) {
    return readIfThere<TCareerSeason>(files, kCareerFileName);
}

void appendCareer(Store& files, const TCareerSeason& season) {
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
    return records.empty() ? TSeasonDeals{} : records.front();
}

void writeSeasonDeals(Store& files, const TSeasonDeals& deals) {
    writeAllRecords<TSeasonDeals>(files, kDealsFileName, std::span<const TSeasonDeals>(&deals, 1));
}

void noteSeasonDeal(Store& files, DealKind kind, const TPlayer& player, std::int64_t amount) {
    TSeasonDeals deals = readSeasonDeals(files);
    TDeal& kept = kind == DealKind::Purchase ? deals.purchase : deals.sale;
    if (amount <= kept.amount)
        return;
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
    if (squad.size() > static_cast<std::size_t>(kSquadSlots))
        throw IoError(files.path(kLastSeasonFileName), "více než 40 hráčů");
    writeAllRecords<TPlayer>(files, kLastSeasonFileName, std::span<const TPlayer>(squad));
}

std::vector<TShortlistEntry> readShortlist(Store& files) {
    std::vector<TShortlistEntry> list = readIfThere<TShortlistEntry>(files, kShortlistFileName);
    if (list.size() > kShortlistMost)
        throw IoError(files.path(kShortlistFileName),
                      "více než " + std::to_string(kShortlistMost) + " sledovaných hráčů");
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (list[i].player == list[j].player)
                throw IoError(files.path(kShortlistFileName),
                              "záznam " + std::to_string(i + 1) + ": hráč " +
                                  std::to_string(list[i].player) + " je na seznamu podruhé");
    return list;
}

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
    if (records.empty())
        return std::nullopt;
    return records.front();
}

void writeCareerEnd(Store& files, const TCareerEnd& end) {
    writeAllRecords<TCareerEnd>(files, kEndedFileName, std::span<const TCareerEnd>(&end, 1));
}

void checkSideFiles(Store& files) {
    (void)readBalances(files);
    (void)readCareerEnd(files);
    (void)readCareer(files);
    (void)readSeasonDeals(files);
    (void)readLastSeason(files);
    (void)readChronicle(files);
    (void)readShortlist(files);
    (void)readNotebook(files);
}

void startSideFiles(Store& files, std::int64_t money) {
    TDayBalance first;
    first.money = money;
    writeBalances(files, {first});
    writeAllRecords<TCareerSeason>(files, kCareerFileName, {});
    writeAllRecords<TSeasonDeals>(files, kDealsFileName, {});
    writeAllRecords<TPlayer>(files, kLastSeasonFileName, {});
    // The followed players, the scout's reports and the mark of an ended
    // career of a replaced game are gone with it; a new game in a free slot
    // needs none of these files.
    for (const char* name : {kShortlistFileName, kNotebookFileName, kEndedFileName})
        if (files.exists(name))
            files.replace(name, {});
}

} // namespace dravelin
