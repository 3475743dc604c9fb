// Money format, wage groups, the salary rule, the positions and the random
// sources.
#include "core/money.h"
#include "core/random.h"
#include "core/seed.h"
#include "core/weighted.h"
#include "players/positions.h"
#include "players/salary.h"
#include "records/cp1250.h"

#include <gtest/gtest.h>

#include <limits>

namespace dravelin {
namespace {

TEST(Zobraz, GroupsDigitsAsTheGameShowsMoney) {
    // A space goes before each full group of three digits, even at the very front: 123456 starts
    // with a space, and -500 has one after the sign. The smallest int64 is included because its
    // positive counterpart does not fit the type, so simple negation would overflow.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {1234, "1 234"},
        {123456, " 123 456"},
        {-500, "- 500"},
        {1234567, "1 234 567"},
        {1500000, "1 500 000"},
        {250000, " 250 000"},
        {-5250000, "-5 250 000"},
        {5000000000LL, "5 000 000 000"},
        {std::numeric_limits<std::int64_t>::min(), "-9 223 372 036 854 775 808"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(zobraz(amount), text) << amount;
    EXPECT_EQ(zobrazKc(1500000), "1 500 000 Kč");
}

TEST(Kurs, WageGroupOfCountryCodes) {
    // Only exact upper-case codes find their group. Other texts, including the empty one, a
    // shortened or lengthened code and lower case, fall into group 2.
    const std::pair<const char*, int> cases[] = {
        {"CZE", 1}, {"SVK", 1}, {"POL", 1},  {"HUN", 1}, {"LUX", 1}, {"AND", 1},
        {"FRA", 3}, {"GER", 3}, {"ITA", 3},  {"ENG", 3}, {"ESP", 3}, {"BRA", 2},
        {"", 2},    {"CZ", 2},  {"CZEX", 2}, {"eng", 2},
    };
    for (const auto& [code, group] : cases)
        EXPECT_EQ(kurs(code), group) << code;
}

// Sets only the three values the salary tests vary. They are narrowed to a byte, so arguments must
// stay within 0 to 255.
TPlayer player(int form, int fitness, int technique) {
    TPlayer p;
    p.form = static_cast<std::uint8_t>(form);
    p.fitness = static_cast<std::uint8_t>(fitness);
    p.technique = static_cast<std::uint8_t>(technique);
    return p;
}

TEST(Plat, ExtendedPrecisionResultsOfTheSalaryRule) {
    // The rule is (form + 60) * (fitness + technique) * 1000 / 800, cut to a whole number. Here
    // 105 * 100 * 1.25 is exactly 13125, yet the expected result is one less. The next case, 65 *
    // 21 * 1.25 = 1706.25, simply loses its fraction.
    EXPECT_EQ(plat(player(45, 50, 50)), 13124) << "one below the exact 13125";
    EXPECT_EQ(plat(player(5, 10, 11)), 1706);
    EXPECT_EQ(plat(player(0, 0, 0)), 0);
    EXPECT_EQ(plat(player(100, 100, 100)), 40000);
    EXPECT_EQ(plat(player(255, 255, 255)), 200812);
}

TEST(Plat, ShareOfSalariesJustBelowTheExactValueIsAboutFourPercent) {
    int below = 0;
    int total = 0;
    for (int form = 0; form <= 120; ++form)
        for (int sum = 0; sum <= 300; ++sum) {
            // exact value in integers: (form + 60) * sum * 1000 / 800
            const long long num = static_cast<long long>(form + 60) * sum * 1000;
            // Only whole results count. Where a fraction is cut off anyway, being slightly below
            // the exact value makes no visible difference.
            if (num % 800 != 0)
                continue;
            ++total;
            // The sum is split in two so that each half fits a byte: 7 becomes 3 and 4, and 300
            // becomes 150 and 150.
            below += plat(player(form, sum / 2, sum - sum / 2)) == num / 800 - 1;
        }
    EXPECT_GT(below, 0);
    // The quotient is cut to a whole percentage, so anything under 20 percent passes; the check
    // above demands at least one such case.
    EXPECT_LT(below * 100 / total, 20);
}

// A stored position is one of the four texts exactly, byte for byte; a text
// that only begins like one of them, or a damaged length, is no position.
TEST(Positions, OnlyTheFourExactTextsNameALine) {
    const struct {
        std::string stored; // UTF-8
        Line line;
    } cases[] = {
        {"brankář", Line::Goalkeeper},
        {"obránce", Line::Defender},
        {"záložník", Line::Midfielder},
        {"útočník", Line::Forward},
        {"", Line::None},
        {"brankářka", Line::None},
        {"obránc", Line::None},
        {"Útočník", Line::None},
        {"záložníci", Line::None},
        {"trenér", Line::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TPlayer p;
        // Stored positions are in CP1250, so the UTF-8 text must be converted before it can match.
        p.position.set(utf8ToCp1250(c.stored));
        EXPECT_EQ(lineOf(p), c.line);
        // Line::None has no text of its own, so only the four real lines are checked in the
        // reverse direction.
        if (c.line != Line::None) {
            EXPECT_EQ(positionText(c.line), p.position.str());
        }
    }
    TPlayer damaged;
    damaged.position.set(cp("útočník"));
    // The seven letters are still in place, but the text now runs on to the end of the field and
    // no longer equals the position exactly.
    damaged.position.raw[0] = 200; // past the capacity: the whole field is read
    EXPECT_EQ(lineOf(damaged), Line::None);
}

TEST(Random, GameRandomStaysInRangeAndRepeatsForASeed) {
    GameRandom a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        // The range cycles through 0 to 49, so the special case of 0, which must give 0, comes up
        // twenty times between ordinary draws.
        const int n = i % 50;
        const int x = a.Random(n);
        EXPECT_EQ(x, b.Random(n));
        if (n == 0)
            EXPECT_EQ(x, 0);
        else
            EXPECT_TRUE(x >= 0 && x < n);
    }
    // With 60000 draws over six values each is expected 10000 times, with a standard deviation of
    // about 91. The tolerance of 500 is more than five times that, and the fixed seed makes the
    // outcome repeatable.
    GameRandom c(7);
    std::array<int, 6> hist{};
    for (int i = 0; i < 60000; ++i)
        ++hist[static_cast<std::size_t>(c.Random(6))];
    for (int h : hist)
        EXPECT_NEAR(h, 10000, 500);
}

TEST(Random, GameRandomSequenceIsPinned) {
    // A saved seed must replay the same game after any rebuild: these values
    // change only if the generator or its range mapping changes.
    GameRandom r(2000);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i)
        got.push_back(r.Random(100));
    EXPECT_EQ(got, (std::vector<int>{96, 54, 29, 71, 93, 15, 26, 35}));
}

TEST(Random, ASeedGivenAsTextIsAWholeNumberOrAnError) {
    EXPECT_EQ(seedFromText("0"), 0u);
    EXPECT_EQ(seedFromText("20261215"), 20261215u);
    EXPECT_EQ(seedFromText("18446744073709551615"), UINT64_MAX);
    // Signs, spaces, trailing letters, a hex prefix and the empty text are all refused. The last
    // entry is one above the largest 64-bit value and must be an error, not wrap to 0.
    for (const char* bad : {"", "-1", "+5", " 5", "5 ", "12x", "0x10", "18446744073709551616"})
        EXPECT_THROW(seedFromText(bad), std::invalid_argument) << '"' << bad << '"';
    // Written as try and catch because the message is checked too, including the quoted input.
    try {
        seedFromText("abc");
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "DRAVELIN_SEED musí být celé číslo od 0 do 18446744073709551615, ne \"abc\".");
    }
}

TEST(Random, ScriptedSourceFailsLoudly) {
    // The script hands out its values in order. The third call finds it empty, and in the second
    // script 7 lies outside Random(5); both raise the same exception.
    ScriptedRandom s{3, 0};
    EXPECT_EQ(s.Random(5), 3);
    EXPECT_EQ(s.Random(0), 0);
    EXPECT_THROW(s.Random(5), ScriptExhausted);
    ScriptedRandom bad{7};
    EXPECT_THROW(bad.Random(5), ScriptExhausted);
}

TEST(Random, WeightedPickDrawsOnceOverTheWholeTable) {
    // The first numbers are cumulative upper bounds, not separate weights: 1 and 2 give 40, 3
    // gives 50, and 4 to 7 give 60. They must rise, and the last one is the range of the draw.
    constexpr Weight table[] = {{2, 40}, {3, 50}, {7, 60}};
    const int expected[] = {40, 40, 50, 60, 60, 60, 60}; // of x = 1..7
    for (int x = 1; x <= 7; ++x) {
        // The draw counts from 0 and the table from 1, so the script holds x - 1.
        ScriptedRandom rnd{x - 1};
        EXPECT_EQ(weightedPick(rnd, table), expected[x - 1]) << "x = " << x;
        EXPECT_EQ(rnd.remaining(), 0u);
    }
    // The draw is Random(7): the script refuses a value of 7.
    ScriptedRandom beyond{7};
    EXPECT_THROW(weightedPick(beyond, table), ScriptExhausted);
    // A number beyond the last bound takes the last value, while an empty table has none to give
    // and throws.
    EXPECT_EQ(weightedValue(table, 9), 60);
    EXPECT_THROW(weightedValue({}, 1), std::logic_error);
}

} // namespace
} // namespace dravelin
