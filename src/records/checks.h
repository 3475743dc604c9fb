// The checks every record passes when it is read from a file. Nothing in a
// save file is trusted: a value the rules use as a count, a code, a stage or
// a path must fit its range, every text must fit its field, and a file must
// hold whole records. What does not fit is refused with an IoError naming the
// file. Values the rules only show (names, goals, money) are taken as stored.
#pragma once

#include "records/ioerror.h"
#include "records/records.h"

#include <cstdint>
#include <filesystem>

namespace dravelin {

namespace fs = std::filesystem;

class ProgramFolder;

// One record, number `index` (from 0) of its file.
void checkRecord(const fs::path& file, std::size_t index, const TPlayer& p);
void checkRecord(const fs::path& file, std::size_t index, const TClub& c);
void checkRecord(const fs::path& file, std::size_t index, const TGameState& s);
void checkRecord(const fs::path& file, std::size_t index, const THistoryEntry& h);
void checkRecord(const fs::path& file, std::size_t index, const TSaveSlot& s);
void checkRecord(const fs::path& file, std::size_t index, const TFixture& f);
void checkRecord(const fs::path& file, std::size_t index, const TDayBalance& b);
void checkRecord(const fs::path& file, std::size_t index, const TSeasonDeals& d);
void checkRecord(const fs::path& file, std::size_t index, const TCareerSeason& c);

// A file of `size` bytes must hold whole records of `recordSize` bytes.
void checkWholeRecords(const fs::path& file, std::uint64_t size, std::size_t recordSize);

// Everything a saved game holds, across its files: the state names its own
// slot, the league files have their sizes, and every club code of the cup,
// the European competitions and the scout names a club. Run before a slot is
// loaded.
void checkSlot(const ProgramFolder& program, int slot);

} // namespace dravelin
