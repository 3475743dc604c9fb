/*
 * Checks stored game records and throws an IoError with a Czech reason at the first value out of
 * its rules. The checkRecord overloads judge one record by itself; checkSlot judges a whole saved
 * game, where files must also agree with each other. It gathers the club count of each league
 * first, because the club codes in the main state are looked up against those counts. bookRoom is
 * the counterpart of the season book's check: it tells how far an amount may still grow before
 * that check would refuse the book, so the two must change together.
 */
#include "records/checks.h"

#include "records/clubcode.h"
#include "records/gamefiles.h"
#include "records/playerids.h"
#include "records/sidefiles.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <type_traits>

namespace dravelin {

// Throws in every case, so the checks that call it need no return afterwards. Indexes count from 0
// and the message from 1: index 0 is reported as "záznam 1".
void refuseRecord(const fs::path& file, std::size_t index, const std::string& why) {
    throw IoError(file, "záznam " + std::to_string(index + 1) + ": " + why);
}

void refuseLongText(const fs::path& file, std::size_t index) {
    refuseRecord(file, index, "text je delší než jeho pole");
}

void refuseRange(const fs::path& file, std::size_t index, const char* field, std::int64_t value,
                 std::int64_t lowest, std::int64_t highest) {
    refuseRecord(file, index,
                 std::string(field) + " " + std::to_string(value) + " je mimo rozsah " +
                     std::to_string(lowest) + " až " + std::to_string(highest));
}

void refuseStatus(const fs::path& file, std::size_t index, const char* field, std::uint8_t status) {
    refuseRecord(file, index, "neplatný " + std::string(field) + " " + std::to_string(status));
}

namespace {

// Both ends belong to the range. The 64-bit parameters let narrower fields share this one test
// without losing their sign.
void checkRange(const fs::path& file, std::size_t index, const char* field, std::int64_t value,
                std::int64_t lowest, std::int64_t highest) {
    if (value < lowest || value > highest)
        refuseRange(file, index, field, value, lowest, highest);
}

} // namespace

// Any remainder means a record cut short: 250 bytes with records of 100 leave 50. An empty file
// passes, so a caller that needs at least one record must test for that itself.
void checkWholeRecords(const fs::path& file, std::uint64_t size, std::size_t recordSize) {
    if (size % recordSize != 0)
        throw IoError(file, "délka souboru " + std::to_string(size) +
                                " B není násobkem délky záznamu " + std::to_string(recordSize) +
                                " B (soubor je zkrácený nebo poškozený)");
}

void checkRecord(const fs::path& file, std::size_t index, const TClub& c) {
    checkTexts(file, index, c);
    if (c.playerCount > kSquadSlots)
        refuseRecord(file, index,
                     "počet hráčů " + std::to_string(c.playerCount) + " překračuje " +
                         std::to_string(kSquadSlots));
    if (c.euroStage > 18)
        refuseRecord(file, index,
                     "neplatný stav v evropských pohárech " + std::to_string(c.euroStage));
    // The value 99 is valid although it lies outside the run from 0 to 8.
    if (c.cupStage > 8 && c.cupStage != 99)
        refuseRecord(file, index, "neplatný stav v poháru " + std::to_string(c.cupStage));
    // The stadium: the match computes its crowd and gate from these.
    checkRange(file, index, "vstupné", c.ticketPrice, 0, TClub::kMostTicketPrice);
    checkRange(file, index, "vstupné na evropské zápasy", c.euroTicketPrice, 0,
               TClub::kMostEuroTicketPrice);
    // Each limit is a field checked just before, so these three lines must keep their order: seats
    // stay within capacity, capacity within maxCapacity, and that within kMostPlaces. With a
    // maxCapacity of 20000, a capacity of 25000 is refused as outside 0 to 20000.
    checkRange(file, index, "největší kapacita stadionu", c.maxCapacity, 0, TClub::kMostPlaces);
    checkRange(file, index, "kapacita", c.capacity, 0, c.maxCapacity);
    checkRange(file, index, "místa k sezení", c.seats, 0, c.capacity);
    checkRange(file, index, "zastřešení v procentech", c.roofPercent, 0, TClub::kMostRoofPercent);
    // The stem of data/clubs/<stem>.jpg: a plain name, never a way out of the folder.
    const std::string_view stem(reinterpret_cast<const char*>(c.stadiumPicture.raw.data() + 1),
                                c.stadiumPicture.length());
    // Both kinds of slash are refused, and a leading dot rules out "." and ".." as well as hidden
    // names. An empty stem is accepted, and testing for it first keeps stem[0] from reading an
    // empty view.
    if (stem.find_first_of("/\\") != std::string_view::npos || (!stem.empty() && stem[0] == '.'))
        refuseRecord(file, index, "neplatný název obrázku stadionu");
}

void checkRecord(const fs::path& file, std::size_t index, const TGameState& s) {
    checkTexts(file, index, s);
    if (!isValidSlotName(s.slotName.str()))
        refuseRecord(file, index, "neplatný název pozice \"" + s.slotName.str() + "\"");
    // The game is played in league 1 or 2 with a club from 1 to 16, which fits checkSlot's demand
    // that these two leagues have exactly 16 clubs.
    if (s.league < 1 || s.league > 2)
        refuseRecord(file, index, "neplatná liga " + std::to_string(s.league));
    if (s.clubIndex < 1 || s.clubIndex > 16)
        refuseRecord(file, index, "neplatné číslo klubu " + std::to_string(s.clubIndex));
    // One past the last round is still a valid value, so code that uses leagueRound as an index
    // must allow for it.
    if (s.leagueRound < 1 || s.leagueRound > kLeagueRounds + 1)
        refuseRecord(file, index, "neplatné kolo ligy " + std::to_string(s.leagueRound));
    if (s.day < 0 || s.day > 76)
        refuseRecord(file, index, "neplatný den " + std::to_string(s.day));
    if (s.saleListCount > kSquadSlots)
        refuseRecord(file, index,
                     "počet hráčů na prodej " + std::to_string(s.saleListCount) + " překračuje " +
                         std::to_string(kSquadSlots));
    checkRange(file, index, "evropské body", s.euroPoints, 0, TGameState::kMostEuroPoints);
    // The scouted player is stored inside the game state, not in a player file, so his status has
    // to be checked here.
    if (!isPlayerStatus(s.scoutPlayer.status))
        refuseStatus(file, index, "stav sledovaného hráče", s.scoutPlayer.status);
}

void checkRecord(const fs::path& file, std::size_t index, const THistoryEntry& h) {
    checkTexts(file, index, h);
}

void checkRecord(const fs::path& file, std::size_t index, const TSaveSlot& s) {
    checkTexts(file, index, s);
    if (s.slot > 9)
        refuseRecord(file, index, "neplatná pozice " + std::to_string(s.slot));
}

// Club numbers are places within the league, counted from 1, not club codes. The message counts
// the matches from 1 too.
void checkRecord(const fs::path& file, std::size_t index, const TFixture& f) {
    for (std::size_t m = 0; m < f.matches.size(); ++m) {
        const TFixtureMatch& match = f.matches[m];
        for (const std::int32_t club : {match.home, match.away})
            if (club < 1 || club > 16)
                refuseRecord(file, index,
                             "zápas " + std::to_string(m + 1) + ": neplatné číslo klubu " +
                                 std::to_string(club));
    }
}

void checkRecord(const fs::path& file, std::size_t index, const TDayBalance& b) {
    if (b.day > TDayBalance::kLastDay)
        refuseRecord(file, index, "den " + std::to_string(b.day) + " mimo sezónu 0 až 76");
    // Clearing the known flag leaves the bits without a meaning; only 0 and kMatchFlag itself
    // pass.
    if ((b.flags & ~TDayBalance::kMatchFlag) != 0)
        refuseRecord(file, index, "neplatný příznak dne " + std::to_string(b.flags));
}

namespace {

// Purchases and sales alike are stored as amounts of zero or more. The season book differs: there
// a cost is negative.
void checkDeal(const fs::path& file, std::size_t index, const TDeal& d) {
    if (d.amount < 0)
        refuseRecord(file, index, "záporná částka přestupu " + std::to_string(d.amount));
}

} // namespace

void checkRecord(const fs::path& file, std::size_t index, const TSeasonDeals& d) {
    checkTexts(file, index, d);
    checkDeal(file, index, d.purchase);
    checkDeal(file, index, d.sale);
}

void checkRecord(const fs::path& file, std::size_t index, const TCareerSeason& c) {
    checkTexts(file, index, c);
    if (c.league < 1 || c.league > 2)
        refuseRecord(file, index, "neplatná liga " + std::to_string(c.league));
    if (c.place < 1 || c.place > 16)
        refuseRecord(file, index, "neplatné umístění " + std::to_string(c.place));
    checkDeal(file, index, c.purchase);
    checkDeal(file, index, c.sale);
}

void checkRecord(const fs::path& file, std::size_t index, const TShortlistEntry& e) {
    checkTexts(file, index, e);
    // Identity 0 means no player, so an entry carrying it would point at nobody.
    if (e.player == 0)
        refuseRecord(file, index, "hráč bez identity");
}

void checkRecord(const fs::path& file, std::size_t index, const TScoutNote& n) {
    checkTexts(file, index, n);
    if (n.day > TDayBalance::kLastDay)
        refuseRecord(file, index, "den " + std::to_string(n.day) + " mimo sezónu 0 až 76");
    if (n.league < 1 || n.league > kLeagues)
        refuseRecord(file, index, "neplatná liga " + std::to_string(n.league));
}

// kDismissed is the only accepted value; a further way to end a career has to be admitted here
// before it can be stored.
void checkRecord(const fs::path& file, std::size_t index, const TCareerEnd& e) {
    if (e.how != TCareerEnd::kDismissed)
        refuseRecord(file, index, "neplatný způsob konce kariéry " + std::to_string(e.how));
}

namespace {
// The limits of a 64-bit account, held in 128 bits so that sums can pass them and be compared
// instead of overflowing.
constexpr __int128 kLowestSum = std::numeric_limits<std::int64_t>::min();
constexpr __int128 kHighestSum = std::numeric_limits<std::int64_t>::max();
} // namespace

void checkRecord(const fs::path& file, std::size_t index, const TSeasonBook& b) {
    if (b.fromDay > TDayBalance::kLastDay)
        refuseRecord(file, index, "den " + std::to_string(b.fromDay) + " mimo sezónu 0 až 76");
    // The account as the book opened and every partial sum of it must be a
    // balance the account can hold, and so must the amounts' own sums: the
    // page adds them up.
    __int128 balance = b.opening, sum = 0;
    for (int k = 0; k < TSeasonBook::kKindPlaces; ++k) {
        const std::int64_t amount = b.amounts[static_cast<std::size_t>(k)];
        // The record has more places than there are named kinds. The spare ones must be zero, and
        // skipping them keeps the cast below to kinds that have a name.
        if (k >= kMoneyKinds) {
            if (amount != 0)
                refuseRecord(file, index,
                             "částka " + std::to_string(amount) + " u nepojmenovaného druhu " +
                                 std::to_string(k + 1));
            continue;
        }
        const auto kind = static_cast<MoneyKind>(k);
        // Incomes may not be negative nor costs positive; zero suits both. bookRoom relies on
        // these signs.
        if (isIncome(kind) ? amount < 0 : amount > 0)
            refuseRecord(file, index,
                         std::string(isIncome(kind) ? "záporný příjem " : "kladný výdaj ") +
                             std::to_string(amount) + " (" + moneyKindName(kind) + ")");
        balance += amount;
        sum += amount;
        // Tested after each amount, not only at the end: an opening 100 below the limit followed
        // by an income of 150 is refused, even if a later cost of 200 would bring the balance
        // back.
        if (balance < kLowestSum || balance > kHighestSum || sum < kLowestSum || sum > kHighestSum)
            refuseRecord(file, index, "součet částek přesahuje rozsah konta");
    }
}

// Gives the largest amount that can still be added to this kind: zero or more for an income, zero
// or less for a cost. It expects a book that passes the check above.
std::int64_t bookRoom(const TSeasonBook& b, MoneyKind kind) {
    // The incomes come first and the costs after, so the partial sums the
    // check above adds climb to the sum of the incomes and fall to the sum
    // of all: those two, and the balances they make, bound what fits; a
    // cost's own amount is bound too (an income's is below its sum).
    __int128 incomes = 0, all = 0;
    for (int k = 0; k < kMoneyKinds; ++k) {
        const std::int64_t amount = b.amounts[static_cast<std::size_t>(k)];
        all += amount;
        if (isIncome(static_cast<MoneyKind>(k)))
            incomes += amount;
    }
    const __int128 opening = b.opening;
    if (isIncome(kind)) {
        // The tighter of two limits counts. With incomes of 500, an opening of 1000 leaves the
        // highest sum less 1500; an opening of -1000 leaves it less 500, since the sum without the
        // opening must fit too.
        const __int128 room = std::min(kHighestSum - incomes, kHighestSum - opening - incomes);
        return static_cast<std::int64_t>(std::clamp<__int128>(room, 0, kHighestSum));
    }
    const __int128 own = b.amounts[static_cast<std::size_t>(kind)];
    // Room for a cost is negative, so the tightest limit is the largest value. With an opening of
    // 0, incomes of 500 and 200 already spent on this kind, all is 300: the first two limits are
    // the lowest sum less 300, the third the lowest sum plus 200, and the third decides.
    const __int128 room =
        std::max({kLowestSum - all, kLowestSum - opening - all, kLowestSum - own});
    // The clamp brings the result back into 64 bits and gives 0 when nothing more fits.
    return static_cast<std::int64_t>(std::clamp<__int128>(room, kLowestSum, 0));
}

namespace {

// Club counts by league, league 1 at index 0. They start at zero, so checkSlot must fill them
// before any code is looked up.
struct LeagueSizes {
    std::array<int, kLeagues> clubs{}; // of leagues 1..6
    // A club code of leagues 1..lastLeague, or 0 for an empty place.
    bool names(std::int64_t code, const ClubCodes& codes, int lastLeague) const {
        return code == 0 || codes
                                .club(code, std::span<const int>(clubs).first(
                                                static_cast<std::size_t>(lastLeague)))
                                .has_value();
    }
};

// The caller's text says where in the main state the code stands, since that record holds many of
// them.
void checkCode(const fs::path& file, const LeagueSizes& sizes, std::int64_t code,
               const ClubCodes& codes, int lastLeague, const std::string& where) {
    if (!sizes.names(code, codes, lastLeague))
        throw IoError(file,
                      where + ": kód klubu " + std::to_string(code) + " neoznačuje žádný klub");
}

} // namespace

// Checks a saved game from the main state outwards, stopping at the first fault. The slot name
// kept inside the state must equal the slot asked for, so a game copied into another slot is
// refused.
void checkSlot(Store& files, int slot) {
    const fs::path mainSav = files.path(kMainSavName);
    const TGameState s = loadGameState(files);
    if (s.slotName.str() != std::to_string(slot))
        throw IoError(mainSav, "hra patří pozici \"" + s.slotName.str() + "\", ne pozici " +
                                   std::to_string(slot));

    LeagueSizes sizes;
    for (int N = 1; N <= kLeagues; ++N) {
        const std::string_view clubs = clubFileName(N), players = playerFileName(N);
        const std::uint64_t clubBytes = files.size(clubs);
        checkWholeRecords(files.path(clubs), clubBytes, TClub::kSize);
        const std::uint64_t n = clubBytes / TClub::kSize;
        // Leagues 1 and 2 need exactly 16 clubs because fixtures may name any club from 1 to 16.
        // An empty league is refused in all six.
        if (n == 0 || ((N == 1 || N == 2) && n != 16) || (N == 3 && n > kMostLowerLeagueClubs))
            throw IoError(files.path(clubs), "liga má " + std::to_string(n) + " klubů");
        sizes.clubs[static_cast<std::size_t>(N - 1)] = static_cast<int>(n);
        // Each club owns kSquadSlots player records whatever its playerCount, so the player file's
        // size follows from the number of clubs alone.
        if (files.size(players) != n * kSquadSlots * TPlayer::kSize)
            throw IoError(files.path(players), "délka souboru neodpovídá " + std::to_string(n) +
                                                   " klubům po " + std::to_string(kSquadSlots) +
                                                   " hráčích");
        checkAllRecords<TClub>(files, clubs);
        checkAllRecords<TPlayer>(files, players);
    }
    for (int N = 1; N <= 2; ++N)
        readFixtures(files, N);
    // An empty history has no broken record to find, so it needs a test of its own.
    if (readHistory(files).empty())
        throw IoError(files.path(kMainHstName), "historie je prázdná");
    readLastMatchDay(files);
    checkSideFiles(files);
    checkPlayerIds(files);

    // Cup places take domestic codes of leagues 1 to 3 only; the European draws below use the
    // other code system and all six leagues. A place still empty holds 0 and passes.
    for (std::size_t i = 0; i < s.cupTies.size(); ++i)
        for (const std::int32_t code : {s.cupTies[i].home, s.cupTies[i].away})
            checkCode(mainSav, sizes, code, kDomesticCodes, 3,
                      "pohár, dvojice " + std::to_string(i + 1));
    // Both legs are checked, home and away, and the message names the tie counted from 1, not the
    // leg.
    const auto twoLegs = [&](const auto& ties, const std::string& what) {
        for (std::size_t i = 0; i < ties.size(); ++i)
            for (const TCupTie* leg : {&ties[i].first, &ties[i].second})
                for (const std::int32_t code : {leg->home, leg->away})
                    checkCode(mainSav, sizes, code, kEuropeanCodes, kLeagues,
                              what + ", dvojice " + std::to_string(i + 1));
    };
    twoLegs(s.uefaTies, "pohár UEFA");
    twoLegs(s.clTies, "liga mistrů");
    // Groups are named by letter in the message: index 0 is A, index 2 is C.
    for (std::size_t g = 0; g < s.clGroups.size(); ++g)
        for (const auto& matchday : s.clGroups[g])
            for (const TCupTie& m : matchday)
                for (const std::int32_t code : {m.home, m.away})
                    checkCode(mainSav, sizes, code, kEuropeanCodes, kLeagues,
                              "skupina " + std::string(1, static_cast<char>('A' + g)));
    // A scout without a club, code 0, passes like an empty place in a draw.
    checkCode(mainSav, sizes, s.scoutClub, kEuropeanCodes, kLeagues, "skaut");
    if (s.clubIndex > sizes.clubs[s.league])
        throw IoError(mainSav, "neplatné číslo klubu " + std::to_string(s.clubIndex));
}

} // namespace dravelin
