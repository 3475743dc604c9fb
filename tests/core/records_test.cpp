// Record layouts against the documented byte offsets, round trips and strings.
#include "records/clubcode.h"
#include "records/cp1250.h"
#include "records/records.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <numeric>
#include <random>
#include <span>
#include <vector>

namespace dravelin {
namespace {

// Fills a record-sized image from a seeded generator, keeping the low eight bits of each draw. The
// same seed gives the same bytes again, so a failure can be repeated. Length bytes, gaps between
// fields and numbers all take arbitrary values, including ones no valid record would hold.
template <class R> std::array<std::uint8_t, R::kSize> patternBytes(unsigned seed) {
    std::array<std::uint8_t, R::kSize> b{};
    std::mt19937 gen(seed);
    for (auto& x : b)
        x = static_cast<std::uint8_t>(gen());
    return b;
}

// Decodes an image and encodes it back in two ways, since the two paths can differ: encodeRecord
// on the whole record, then the record's own fields() visitor driving an Encoder.
template <class R> void expectRoundTrip(unsigned seed) {
    const auto bytes = patternBytes<R>(seed);
    R r = decodeRecord<R>(bytes);
    EXPECT_EQ(encodeRecord(r), bytes) << "record of " << R::kSize << " bytes";
    // A record held in memory as in the file is decoded by one copy: every
    // field written back one by one must give the same bytes.
    std::array<std::uint8_t, R::kSize> fieldByField{};
    // The target array starts zeroed, so a byte that fields() never visits stays 0 and differs
    // from the pattern unless the pattern is 0 there. The twenty seeds make such a coincidence
    // harmless.
    r.fields(detail::Encoder{fieldByField.data()});
    EXPECT_EQ(fieldByField, bytes) << "record of " << R::kSize << " bytes, field by field";
}

// Random images also fill the reserved gaps and the bytes behind a string's text, so a record
// passes only if it carries those through unchanged. A new record type belongs in this list.
TEST(Records, AnyByteImageRoundTripsExactly) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        expectRoundTrip<TPlayer>(seed);
        expectRoundTrip<TClub>(seed);
        expectRoundTrip<TGameState>(seed);
        expectRoundTrip<THistoryEntry>(seed);
        expectRoundTrip<TSaveSlot>(seed);
        expectRoundTrip<TCupTie>(seed);
        expectRoundTrip<TTwoLegTie>(seed);
        expectRoundTrip<TFixture>(seed);
    }
}

// Runs of records, as whole files and squads are read and written: the
// bytes of each record lie one after another exactly as field by field.
template <class R> void expectRunRoundTrip(unsigned seed) {
    // Three is the smallest run with a record that has neighbours on both sides, so a wrong stride
    // shows up before and after it.
    constexpr std::size_t kRun = 3;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < kRun; ++i) {
        // Each record gets its own seed: run 2 uses 20, 21 and 22, run 3 uses 30, 31 and 32. Equal
        // records would hide a swapped order or the same record decoded twice.
        const auto one = patternBytes<R>(seed * 10 + static_cast<unsigned>(i));
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    std::vector<R> records(kRun);
    // The number of records comes from the span alone. The vector must therefore be sized
    // beforehand, and the byte buffer must hold kRun times R::kSize bytes, because only its start
    // is passed.
    decodeRecords(bytes.data(), std::span<R>(records));
    std::vector<std::uint8_t> fieldByField(bytes.size());
    // Record i starts at i * R::kSize with nothing between records; for the 17-byte save slot that
    // is 0, 17 and 34. This reference is built without the run functions, so it checks them
    // independently.
    for (std::size_t i = 0; i < kRun; ++i)
        records[i].fields(detail::Encoder{fieldByField.data() + i * R::kSize});
    EXPECT_EQ(fieldByField, bytes) << "run of records of " << R::kSize << " bytes, decoded";
    std::vector<std::uint8_t> encoded(bytes.size());
    encodeRecords(std::span<const R>(records), encoded.data());
    EXPECT_EQ(encoded, bytes) << "run of records of " << R::kSize << " bytes, encoded";
    // The view is optional: for a record type that yields none, this check is skipped and the two
    // comparisons above still stand. When there is one, the memory of the records must equal the
    // file image exactly.
    if (const auto own = recordsAsFileBytes(std::span<const R>(records))) {
        EXPECT_EQ(std::vector<std::uint8_t>(own->begin(), own->end()), bytes)
            << "run of records of " << R::kSize << " bytes, as held in memory";
    }
}

// Day balances and career seasons are checked here only, not in the single-record test. The
// field-by-field comparison inside the helper covers their layout as well.
TEST(Records, RunsOfRecordsLieInTheirFilesAsFieldByField) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        expectRunRoundTrip<TPlayer>(seed);
        expectRunRoundTrip<TClub>(seed);
        expectRunRoundTrip<TGameState>(seed);
        expectRunRoundTrip<THistoryEntry>(seed);
        expectRunRoundTrip<TSaveSlot>(seed);
        expectRunRoundTrip<TFixture>(seed);
        expectRunRoundTrip<TDayBalance>(seed);
        expectRunRoundTrip<TCareerSeason>(seed);
    }
    // The squads of the match rules are written from where they lie.
    EXPECT_TRUE(recordsAsFileBytes(std::span<const TPlayer>()).has_value());
}

TEST(Records, NewRecordsAreAllZero) {
    // Takes its argument as auto because each record encodes to an array of a different length.
    const auto zero = [](const auto& bytes) {
        return std::all_of(bytes.begin(), bytes.end(), [](auto b) { return b == 0; });
    };
    EXPECT_TRUE(zero(encodeRecord(TPlayer{})));
    EXPECT_TRUE(zero(encodeRecord(TClub{})));
    EXPECT_TRUE(zero(encodeRecord(TGameState{})));
}

// Little-endian helpers for building byte images by hand.
template <std::size_t N>
void put32(std::array<std::uint8_t, N>& b, std::size_t off, std::uint32_t v) {
    // Writes the lowest byte first: 0x01020304 at offset 72 becomes 04 03 02 01 in bytes 72 to 75.
    // There is no bounds check, so off + 4 must not exceed N. Negative values are passed as their
    // two's complement, 0xFFFFFFFF for -1.
    for (std::size_t i = 0; i < 4; ++i)
        b[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(Records, PlayerFieldsSitAtTheirOffsets) {
    std::array<std::uint8_t, 80> b{};
    // Strings are stored as a length byte followed by the text, so offset 0 holds 3 and the
    // letters start at offset 1.
    b[0] = 3;
    b[1] = 'J';
    b[2] = 'a';
    b[3] = 'n';
    b[16] = 2;
    b[17] = 'N';
    b[18] = 'o';
    b[32] = 1;
    b[33] = 'X';
    b[48] = 3;
    b[49] = 'C';
    b[50] = 'Z';
    b[51] = 'E';
    // Each of the sixteen byte fields gets its own offset as its value, so two swapped fields
    // cannot pass unnoticed.
    for (std::size_t off = 52; off <= 67; ++off)
        b[off] = static_cast<std::uint8_t>(off);
    // Two bytes, low one first: 0x34 then 0x12 reads as 0x1234.
    b[68] = 0x34;
    b[69] = 0x12;
    b[70] = 0xAA;
    b[71] = 0xBB;
    put32(b, 72, 0x01020304);
    b[76] = 3;
    b[77] = 1;
    b[78] = 0xCC;
    b[79] = 0xDD;
    const TPlayer p = decodeRecord<TPlayer>(b);
    EXPECT_EQ(p.firstName.str(), "Jan");
    EXPECT_EQ(p.surname.str(), "No");
    EXPECT_EQ(p.position.str(), "X");
    EXPECT_EQ(p.nationality.str(), "CZE");
    // Listed in file order, from age at 52 to euroReds at 67. The order matters, because the loop
    // below expects entry i to equal 52 + i.
    const std::uint8_t counters[] = {
        p.age,         p.fitness,       p.technique,       p.talent,       p.form,     p.status,
        p.leagueGoals, p.leagueMatches, p.domesticYellows, p.domesticReds, p.cupGoals, p.cupMatches,
        p.euroGoals,   p.euroMatches,   p.euroYellows,     p.euroReds};
    for (std::size_t i = 0; i < std::size(counters); ++i)
        EXPECT_EQ(counters[i], 52 + i) << "byte field " << i;
    EXPECT_EQ(p.saleListNo, 0x1234);
    EXPECT_EQ(p.salary, 0x01020304);
    EXPECT_EQ(p.countryGroup, 3);
    EXPECT_EQ(p.selected, 1);
    EXPECT_EQ(p.reserved70.bytes[0], 0xAA);
    EXPECT_EQ(p.reserved78.bytes[1], 0xDD);
}

TEST(Records, ClubFieldsSitAtTheirOffsets) {
    std::array<std::uint8_t, 552> b{};
    b[0] = 1;
    b[1] = 'N';
    b[31] = 1;
    b[32] = 'M';
    b[62] = 1;
    b[63] = 'S';
    b[78] = 5;
    std::copy_n("4-4-2", 5, b.begin() + 79);
    b[94] = 1;
    b[95] = 'O';
    b[126] = 1;
    b[127] = 'P';
    b[142] = 25;
    b[144] = 1;
    b[145] = 'T';
    put32(b, 192, 10000);
    put32(b, 196, 20000);
    put32(b, 200, 5000);
    put32(b, 204, 80);
    b[208] = 1;
    put32(b, 212, 150);
    b[216] = 40;
    // Attendance of day d lies at 216 + 4 * d, so day 1 is at 220 and day 76 at 520, ending right
    // before the country at 524. Day 0 would fall on 216, which holds the roof percentage.
    put32(b, 216 + 4 * 1, 111);   // day 1
    put32(b, 216 + 4 * 76, 7676); // day 76
    b[524] = 3;
    b[525] = 'E';
    b[526] = 'N';
    b[527] = 'G';
    // money = -2^33 - 5 as little-endian int64
    const std::int64_t money = -(std::int64_t{1} << 33) - 5;
    // The amount needs more than 32 bits: cut to its low half it would read as -5. The cast to
    // unsigned makes the shifts work on the plain two's complement bits.
    for (std::size_t i = 0; i < 8; ++i)
        b[528 + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(money) >> (8 * i));
    // Offsets 536 to 541 get the values 6 to 11, one for each field from wins to goalsAgainst.
    for (std::size_t off = 536; off <= 541; ++off)
        b[off] = static_cast<std::uint8_t>(off - 530);
    put32(b, 544, 123);
    b[548] = 13;
    b[549] = 2;
    b[84] = 0x11;
    b[110] = 0x22;
    // Bytes next to single-byte fields are set to nonzero values to catch a field read too wide.
    // With 0x33 at 143, a two-byte playerCount would give 25 + 51 * 256 = 13081 instead of 25.
    // Offsets 209, 217, 542 and 550 do the same for their neighbours.
    b[143] = 0x33;
    b[160] = 0x44;
    b[209] = 0x55;
    b[217] = 0x66;
    b[542] = 0x77;
    b[550] = 0x88;
    const TClub c = decodeRecord<TClub>(b);
    EXPECT_EQ(c.name.str(), "N");
    EXPECT_EQ(c.managerName.str(), "M");
    EXPECT_EQ(c.shortName.str(), "S");
    EXPECT_EQ(c.formation.str(), "4-4-2");
    EXPECT_EQ(c.opponentCaption.str(), "O");
    EXPECT_EQ(c.stadiumPicture.str(), "P");
    EXPECT_EQ(c.playerCount, 25);
    EXPECT_EQ(c.stadiumName.str(), "T");
    EXPECT_EQ(c.capacity, 10000);
    EXPECT_EQ(c.maxCapacity, 20000);
    EXPECT_EQ(c.seats, 5000);
    EXPECT_EQ(c.ticketPrice, 80);
    EXPECT_EQ(c.floodlights, 1);
    EXPECT_EQ(c.euroTicketPrice, 150);
    EXPECT_EQ(c.roofPercent, 40);
    EXPECT_EQ(c.attendanceOn(1), 111);
    EXPECT_EQ(c.attendanceOn(76), 7676);
    // Day 0 has no attendance and must give 0. Reading its computed place at 216 would return the
    // roof's 40 and the bytes after it.
    EXPECT_EQ(c.attendanceOn(0), 0);
    EXPECT_EQ(c.country.str(), "ENG");
    EXPECT_EQ(c.money, money);
    EXPECT_EQ(c.wins, 6);
    EXPECT_EQ(c.draws, 7);
    EXPECT_EQ(c.losses, 8);
    EXPECT_EQ(c.points, 9);
    EXPECT_EQ(c.goalsFor, 10);
    EXPECT_EQ(c.goalsAgainst, 11);
    EXPECT_EQ(c.crest, 123);
    EXPECT_EQ(c.euroStage, 13);
    EXPECT_EQ(c.cupStage, 2);
    EXPECT_EQ(c.reserved84.bytes[0], 0x11);
    EXPECT_EQ(c.reserved550.bytes[0], 0x88);
}

TEST(Records, GameStateFieldsSitAtTheirOffsets) {
    std::array<std::uint8_t, 3416> b{};
    b[0] = 1;
    b[1] = '7';
    b[16] = 2;
    b[17] = 'A';
    b[18] = 'B';
    b[47] = 2;
    b[48] = 9;
    b[49] = 17;
    put32(b, 52, 0xFFFFFFFF); // -1
    put32(b, 56, 201);
    put32(b, 60, 305);
    b[64] = 4;
    b[65] = 1;                   // cup tie 1
    // Cup ties take 12 bytes each from offset 56. Tie 48 starts at 56 + 564 = 620 and ends at 632,
    // where the UEFA ties begin.
    put32(b, 56 + 12 * 47, 299); // cup tie 48
    // A two-leg tie is two 12-byte matches in a row, here at 632 and 644. The clubs change sides
    // in the second leg, so 1003 is away first and home afterwards.
    put32(b, 632, 6001);
    put32(b, 636, 1003);
    b[640] = 2;
    b[641] = 3; // uefa tie 1, leg 1
    put32(b, 644, 1003);
    put32(b, 648, 6001);
    b[652] = 5;
    b[653] = 0;                                   // uefa tie 1, leg 2
    // A group takes 144 bytes, a matchday 24 and a match 12, which gives 1784 + 432 + 96 + 12 =
    // 2324. The indices count from 0, hence clGroups[3][4][1] below.
    put32(b, 1784 + 144 * 3 + 24 * 4 + 12, 4005); // group 4 (g=3), matchday 5, match 2, home
    // 15 ties of 24 bytes are skipped; then 12 bytes pass the first leg and 4 more the home club,
    // giving 3312.
    put32(b, 2936 + 24 * 15 + 16, 5016);          // cl tie 16, second leg away
    b[3320] = 4;
    put32(b, 3324, 12);
    b[3328] = 0x73;
    b[3329] = 0x17; // 6003
    b[3332] = 2;
    b[3333] = 'X';
    b[3334] = 'Y';
    // The scouted player is a complete 80-byte player record starting at 3332, so the age keeps
    // its own offset of 52 within it. The record ends at 3412, where the year follows.
    b[3332 + 52] = 19;
    b[3412] = 0xD0;
    b[3413] = 0x07;
    const TGameState g = decodeRecord<TGameState>(b);
    EXPECT_EQ(g.slotName.str(), "7");
    EXPECT_EQ(g.managerName.str(), "AB");
    EXPECT_EQ(g.league, 2);
    EXPECT_EQ(g.clubIndex, 9);
    EXPECT_EQ(g.leagueRound, 17);
    EXPECT_EQ(g.day, -1);
    EXPECT_EQ(g.cupTies[0].home, 201);
    EXPECT_EQ(g.cupTies[0].away, 305);
    EXPECT_EQ(g.cupTies[0].homeGoals, 4);
    EXPECT_EQ(g.cupTies[0].awayGoals, 1);
    EXPECT_EQ(g.cupTies[47].home, 299);
    EXPECT_EQ(g.uefaTies[0].first.home, 6001);
    EXPECT_EQ(g.uefaTies[0].first.away, 1003);
    EXPECT_EQ(g.uefaTies[0].first.homeGoals, 2);
    EXPECT_EQ(g.uefaTies[0].first.awayGoals, 3);
    EXPECT_EQ(g.uefaTies[0].second.home, 1003);
    EXPECT_EQ(g.uefaTies[0].second.homeGoals, 5);
    EXPECT_EQ(g.clGroups[3][4][1].home, 4005);
    EXPECT_EQ(g.clTies[15].second.away, 5016);
    EXPECT_EQ(g.saleListCount, 4);
    EXPECT_EQ(g.euroPoints, 12);
    EXPECT_EQ(g.scoutClub, 6003);
    EXPECT_EQ(g.scoutPlayer.firstName.str(), "XY");
    EXPECT_EQ(g.scoutPlayer.age, 19);
    EXPECT_EQ(g.year, 2000);
}

TEST(Records, HistorySlotAndFixtureFieldsSitAtTheirOffsets) {
    std::array<std::uint8_t, 76> h{};
    h[0] = 0xD1;
    h[1] = 0x07;
    h[2] = 2;
    h[3] = 5;
    // The three result strings have their length bytes at 5, 18 and 31, which is 13 bytes apart.
    // The top scorer's name starts at 44 and runs up to the reserved byte 75.
    h[4] = 17;
    h[5] = 1;
    h[6] = 'c';
    h[18] = 1;
    h[19] = 'u';
    h[31] = 1;
    h[32] = 'l';
    h[44] = 2;
    h[45] = 'T';
    h[46] = 'S';
    h[75] = 0x99;
    const THistoryEntry e = decodeRecord<THistoryEntry>(h);
    EXPECT_EQ(e.year, 2001);
    EXPECT_EQ(e.league, 2);
    EXPECT_EQ(e.place, 5);
    EXPECT_EQ(e.topScorerGoals, 17);
    EXPECT_EQ(e.cupResult.str(), "c");
    EXPECT_EQ(e.uefaResult.str(), "u");
    EXPECT_EQ(e.clResult.str(), "l");
    EXPECT_EQ(e.topScorer.str(), "TS");
    EXPECT_EQ(e.reserved75.bytes[0], 0x99);

    std::array<std::uint8_t, 17> s{};
    s[0] = 2;
    s[1] = 'H';
    s[2] = 'r';
    s[16] = 7;
    const TSaveSlot slot = decodeRecord<TSaveSlot>(s);
    EXPECT_EQ(slot.gameName.str(), "Hr");
    EXPECT_EQ(slot.slot, 7);

    std::array<std::uint8_t, 96> f{};
    // Match 7 is the last of eight 12-byte matches, so it starts at 84 and its reserved bytes at
    // 94. A wrong stride shows most clearly in the last one.
    put32(f, 12 * 7, 16);
    put32(f, 12 * 7 + 4, 3);
    f[12 * 7 + 8] = 2;
    f[12 * 7 + 9] = 9;
    f[12 * 7 + 10] = 0xEE;
    const TFixture fx = decodeRecord<TFixture>(f);
    EXPECT_EQ(fx.matches[7].home, 16);
    EXPECT_EQ(fx.matches[7].away, 3);
    EXPECT_EQ(fx.matches[7].homeGoals, 2);
    EXPECT_EQ(fx.matches[7].awayGoals, 9);
    EXPECT_EQ(fx.matches[7].reserved10.bytes[0], 0xEE);
}

TEST(Strings, StoredValueIsCutToCapacityAndKeepsTheTail) {
    PStr<15> s;
    // The filler makes any byte that set() leaves alone visible.
    s.raw.fill('#');
    s.set("abcdefghijklmnopqrst");
    EXPECT_EQ(s.str(), "abcdefghijklmno");
    EXPECT_EQ(s.raw[0], 15);
    // Only the length and the first two letters change. raw[0] is the length, so raw[3] is the
    // third letter of the earlier text, still c.
    s.set("xy");
    EXPECT_EQ(s.str(), "xy");
    EXPECT_EQ(s.raw[3], 'c') << "bytes after the text are kept as they were";
    PStr<30> full;
    // Text of exactly the full capacity must fit without losing a letter.
    full.set(std::string(30, 'z'));
    EXPECT_EQ(full.str().size(), 30u);
}

// A length byte above the capacity is clamped only when the text is read. The stored 200 itself
// stays, so encoding gives back the same bytes.
TEST(Strings, OverlongLengthByteIsNeverReadPastTheField) {
    std::array<std::uint8_t, 80> b{};
    b[0] = 200; // damaged length byte
    const TPlayer p = decodeRecord<TPlayer>(b);
    EXPECT_EQ(p.firstName.str().size(), 15u);
    EXPECT_EQ(encodeRecord(p), b);
}

TEST(Cp1250, CzechTextConvertsBothWays) {
    const std::string utf8 = "Příliš žluťoučký kůň úpěl ďábelské ódy ŘŽŮĚŠČ";
    const std::string cpText = utf8ToCp1250(utf8);
    EXPECT_EQ(cpText.size(), 45u) << "one byte per character";
    // Plain char may be signed, in which case 0xF8 would compare as a negative number without the
    // cast.
    EXPECT_EQ(static_cast<unsigned char>(utf8ToCp1250("ř")[0]), 0xF8);
    EXPECT_EQ(static_cast<unsigned char>(utf8ToCp1250("Š")[0]), 0x8A);
    EXPECT_EQ(cp1250ToUtf8(cpText), utf8);
}

TEST(Cp1250, UnmappableCharactersBecomeQuestionMarks) {
    // The literal is split because a hex escape takes as many hex digits as follow; written in one
    // piece, the b would become part of the number.
    EXPECT_EQ(utf8ToCp1250("a€b"), std::string("a\x80") + "b");
    // One question mark stands for one character, not one byte: these two characters take six
    // bytes in UTF-8.
    EXPECT_EQ(utf8ToCp1250("日本"), "??");
    EXPECT_EQ(utf8ToCp1250("x\xC3"), "x?") << "broken UTF-8";
    EXPECT_FALSE(fitsCp1250("Ørsted ø"));
    EXPECT_TRUE(fitsCp1250("Kůň"));
}

// The game's own table against the system's converter, byte by byte, both
// ways: what the converter leaves undefined reads as "?" and no character
// turns into it.
TEST(Cp1250, EveryByteMapsAsTheSystemConverterMapsIt) {
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    // Stops the test here if the system does not know one of the two encodings, since no later
    // call could use the descriptor.
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int undefined = 0;
    for (int b = 1; b < 256; ++b) {
        SCOPED_TRACE(b);
        char in = static_cast<char>(b);
        char out[8] = {};
        // iconv moves both pointers and lowers both counts, so they are set up afresh for each
        // byte. Afterwards outp - out is the length of the converted character.
        char* inp = &in;
        char* outp = out;
        std::size_t inLeft = 1, outLeft = sizeof out;
        // Puts the descriptor back into its initial state, so an earlier byte that failed cannot
        // affect this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const std::string byte(1, in);
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1)) {
            ++undefined;
            EXPECT_EQ(cp1250ToUtf8(byte), "?");
            continue;
        }
        const std::string utf8(out, static_cast<std::size_t>(outp - out));
        EXPECT_EQ(cp1250ToUtf8(byte), utf8);
        // Going back to the same byte also proves that no two defined bytes share a character.
        EXPECT_EQ(utf8ToCp1250(utf8), byte);
        EXPECT_TRUE(fitsCp1250(utf8));
    }
    iconv_close(cd);
    EXPECT_EQ(undefined, 5) << "0x81, 0x83, 0x88, 0x90 and 0x98";
    // Byte 0 is left out of the loop above. The length is given explicitly because a plain "\0"
    // literal would make an empty string.
    EXPECT_EQ(cp1250ToUtf8(std::string(1, '\0')), std::string(1, '\0'));
    EXPECT_EQ(utf8ToCp1250(std::string(1, '\0')), std::string(1, '\0'));
}

TEST(Cp1250, CutNeverSplitsACharacter) {
    // 16 Czech letters, each two bytes in UTF-8 but one in the record.
    PStr<15> s;
    // The conversion comes first, so the cut to 15 counts whole letters and drops just the last
    // one. Cutting the UTF-8 text at 15 bytes would end inside the eighth letter.
    s.set(utf8ToCp1250("ščřžýáíéúůěňťďóŠ"));
    EXPECT_EQ(cp1250ToUtf8(s.str()), "ščřžýáíéúůěňťďó");
}

TEST(ClubCodes, DecodeWhatTheyEncodeAndRefuseTheRest) {
    struct Case {
        // Held by reference, so the code tables must outlive the cases; the ones used here are
        // named constants.
        const ClubCodes& codes;
        std::int64_t code;
        std::optional<ClubRef> club;
    };
    const std::optional<ClubRef> none;
    // A domestic code is league * 100 + club, a European one league * 1000 + club. So 1003 read as
    // domestic means league 10, above the limit of 6, and 100 and 2000 mean club 0. The last code
    // exceeds 32 bits and must not be cut before it is checked.
    const Case cases[] = {
        {kDomesticCodes, 103, ClubRef{1, 3}},
        {kDomesticCodes, 616, ClubRef{6, 16}},
        {kDomesticCodes, 1003, none},
        {kDomesticCodes, 100, none},
        {kDomesticCodes, 0, none},
        {kDomesticCodes, -103, none},
        {kDomesticCodes, 99, none},
        {kEuropeanCodes, 1003, ClubRef{1, 3}},
        {kEuropeanCodes, 6081, ClubRef{6, 81}},
        {kEuropeanCodes, 7001, none},
        {kEuropeanCodes, 103, none},
        {kEuropeanCodes, 2000, none},
        {kEuropeanCodes, 4294967297LL, none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.codes.club(c.code, 6), c.club) << c.code;
        // Only a valid club can be encoded again; dereferencing an empty optional would be
        // undefined.
        if (c.club) {
            EXPECT_EQ(c.codes.code(*c.club), c.code);
        }
    }
    // Held against the number of clubs of each league.
    const int clubs[] = {16, 16, 3};
    EXPECT_EQ(kDomesticCodes.club(303, clubs), (ClubRef{3, 3}));
    EXPECT_EQ(kDomesticCodes.club(304, clubs), none);
    EXPECT_EQ(kDomesticCodes.club(401, clubs), none);
    EXPECT_EQ(kDomesticCodes.club(303, 2), none);
}

} // namespace
} // namespace dravelin
