// The checks every record passes when it is read from a file. Nothing in a
// save file is trusted: a value the rules use as a count, a code, a stage or
// a path must fit its range, every text must fit its field, and a file must
// hold whole records. A number the rules compute with keeps the range that the
// game itself keeps (the README's section on damaged saves lists them), or the
// rules compute with it in a width that cannot overflow. What does not fit is
// refused with an IoError naming the file, the record and the field. Values
// the rules only show (names, goals) are taken as stored.
#pragma once

#include "records/ioerror.h"
#include "records/records.h"
#include "records/statuscodes.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace dravelin {

namespace fs = std::filesystem;

class Store;

namespace detail {

template <class T>
concept HasFields = requires(T& t) {
    t.fields([](std::size_t, auto&) {});
};

// True when every text field of the value, nested records included, has a
// length byte within its capacity. The visitor only looks: nothing changes.
template <class T> bool textsFit(const T& value) {
    if constexpr (IsPStr<T>::value) {
        return value.raw[0] <= T::capacity;
    } else if constexpr (IsArray<T>::value) {
        for (const auto& element : value)
            if (!textsFit(element))
                return false;
        return true;
    } else if constexpr (HasFields<T>) {
        bool ok = true;
        const_cast<T&>(value).fields(
            [&](std::size_t, const auto& field) { ok = ok && textsFit(field); });
        return ok;
    } else {
        return true;
    }
}

} // namespace detail

// Refuses record `index` (from 0) of the file for the reason given.
[[noreturn]] void refuseRecord(const fs::path& file, std::size_t index, const std::string& why);

// Refuses record `index` (from 0) of the file for a text longer than its field.
[[noreturn]] void refuseLongText(const fs::path& file, std::size_t index);

// Every text field of the record within its capacity, or refused.
template <class R> void checkTexts(const fs::path& file, std::size_t index, const R& record) {
    if (!detail::textsFit(record))
        refuseLongText(file, index);
}

// Refuses record `index` (from 0) of the file for a value of a field outside
// the range from `lowest` to `highest`.
[[noreturn]] void refuseRange(const fs::path& file, std::size_t index, const char* field,
                              std::int64_t value, std::int64_t lowest, std::int64_t highest);

// Refuses record `index` (from 0) for a player's status outside the table.
[[noreturn]] void refuseStatus(const fs::path& file, std::size_t index, const char* field,
                               std::uint8_t status);

// One record, number `index` (from 0) of its file. A player's check is
// inline: the match rules read whole squads many times a day.
inline void checkRecord(const fs::path& file, std::size_t index, const TPlayer& p) {
    if (!detail::textsFit(p))
        refuseLongText(file, index);
    if (!isPlayerStatus(p.status))
        refuseStatus(file, index, "stav hráče", p.status);
}
void checkRecord(const fs::path& file, std::size_t index, const TClub& c);
void checkRecord(const fs::path& file, std::size_t index, const TGameState& s);
void checkRecord(const fs::path& file, std::size_t index, const THistoryEntry& h);
void checkRecord(const fs::path& file, std::size_t index, const TSaveSlot& s);
void checkRecord(const fs::path& file, std::size_t index, const TFixture& f);
void checkRecord(const fs::path& file, std::size_t index, const TDayBalance& b);
void checkRecord(const fs::path& file, std::size_t index, const TSeasonDeals& d);
void checkRecord(const fs::path& file, std::size_t index, const TCareerSeason& c);
void checkRecord(const fs::path& file, std::size_t index, const TShortlistEntry& e);
void checkRecord(const fs::path& file, std::size_t index, const TScoutNote& n);
void checkRecord(const fs::path& file, std::size_t index, const TCareerEnd& e);
void checkRecord(const fs::path& file, std::size_t index, const TSeasonBook& b);

// A file of `size` bytes must hold whole records of `recordSize` bytes.
void checkWholeRecords(const fs::path& file, std::uint64_t size, std::size_t recordSize);

// Everything a saved game holds, across its files: the state names its own
// slot, the league files have their sizes, and every club code of the cup,
// the European competitions and the scout names a club. Run before a slot is
// loaded.
void checkSlot(Store& files, int slot);

} // namespace dravelin
