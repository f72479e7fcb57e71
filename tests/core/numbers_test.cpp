/*
 * Checks the reading of number texts, their writing, and the rounding to whole numbers, mostly
 * through tables of cases that a loop runs under a trace naming the case. The reading table serves
 * readNumber and isNumberText alike, so the two cannot drift apart. Two formats with point and
 * comma swapped show that neither mark is fixed in the code. The texts for grams are checked twice
 * over: as kilograms against doubleText, which serves as the reference, and as tonnes against
 * written-out digits.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tav;

namespace {

const NumberFormat japanese{".", ","};
const NumberFormat german{",", "."};
// The expected result for a text that is a proper number but too large, as opposed to no value for
// a text that is not a number.
constexpr double inf = std::numeric_limits<double>::infinity();

struct ReadCase {
    const char* name;
    const char* text;
    const NumberFormat* format;
    // Without a value, the text must be refused by both functions.
    std::optional<double> expected;
};

// A group has exactly three digits: "1,000" reads as 1000, "1,00" and "1,0000" are refused.
// Full-width characters and ideographic spaces count like their plain forms. "1e400" gives
// infinity, yet the word "inf" is refused.
const ReadCase readCases[] = {
    {"leading blank", " 20", &japanese, 20},
    {"fraction", "4.5", &japanese, 4.5},
    {"thousands", "1,000", &japanese, 1000},
    {"exponent", "1e3", &japanese, 1000},
    {"blanks around", " 500 ", &japanese, 500},
    {"negative", "-500", &japanese, -500},
    {"plus sign", "+5", &japanese, 5},
    {"grouped with fraction", "1,234,567.5", &japanese, 1234567.5},
    {"point first", ".5", &japanese, 0.5},
    {"point last", "5.", &japanese, 5},
    {"negative exponent", "1E-3", &japanese, 0.001},
    {"full-width", "１２３４．５", &japanese, 1234.5},
    {"full-width sign", "－５００", &japanese, -500},
    {"full-width group", "１，０００", &japanese, 1000},
    {"full-width exponent", "１ｅ３", &japanese, 1000},
    {"ideographic spaces", "\u3000５００\u3000", &japanese, 500},
    {"overflow", "1e400", &japanese, inf},
    {"negative overflow", "-1e400", &japanese, -inf},
    {"underflow", "1e-400", &japanese, 0},
    {"empty", "", &japanese, std::nullopt},
    {"blanks only", "   ", &japanese, std::nullopt},
    {"ideographic space only", "\u3000", &japanese, std::nullopt},
    {"letters", "abc", &japanese, std::nullopt},
    {"unit after number", "12mm", &japanese, std::nullopt},
    {"full-width unit", "１２ｍｍ", &japanese, std::nullopt},
    {"inf", "inf", &japanese, std::nullopt},
    {"nan", "nan", &japanese, std::nullopt},
    {"hexadecimal", "0x1A", &japanese, std::nullopt},
    {"short group", "1,00", &japanese, std::nullopt},
    {"long group", "1,0000", &japanese, std::nullopt},
    {"leading group", ",100", &japanese, std::nullopt},
    {"group in fraction", "1.000,5", &japanese, std::nullopt},
    {"exponent without digits", "1e", &japanese, std::nullopt},
    {"two signs", "--5", &japanese, std::nullopt},
    {"two points", "1.2.3", &japanese, std::nullopt},
    {"blank after sign", "- 5", &japanese, std::nullopt},
    {"sign alone", "-", &japanese, std::nullopt},
    {"point alone", ".", &japanese, std::nullopt},
    {"invalid UTF-8", "5\xff", &japanese, std::nullopt},
    {"decimal comma", "7,85", &german, 7.85},
    {"German thousands", "1.000", &german, 1000},
    {"German grouped fraction", "1.000,5", &german, 1000.5},
    {"point is no decimal in German", "7.85", &german, std::nullopt},
    {"built-in text", "7.85", &builtInFormat(), 7.85},
    {"built-in texts never group", "1,000", &builtInFormat(), std::nullopt},
};

TEST(Numbers, ReadNumberAndIsNumberTextAgree)
{
    for (const ReadCase& c : readCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readNumber<double>(c.text, *c.format), c.expected);
        EXPECT_EQ(isNumberText(c.text, *c.format), c.expected.has_value());
        const auto single = readNumber<float>(c.text, *c.format);
        // Must hold before the expected value is dereferenced below.
        ASSERT_EQ(single.has_value(), c.expected.has_value());
        if (single) {
            // Reading as single has to give the same value as reading as double and then
            // narrowing.
            EXPECT_EQ(*single, static_cast<float>(*c.expected));
        }
    }
}

TEST(Numbers, SingleBeyondItsRangeIsInfinite)
{
    // A double still holds 1e39, but the largest single is about 3.4e38.
    EXPECT_EQ(readNumber<float>("1e39", japanese), std::numeric_limits<float>::infinity());
    // A plain conversion of a double beyond the range of float is undefined in C++, so toSingle
    // has to settle this case itself.
    EXPECT_EQ(toSingle(-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(toSingle(7.85), 7.85f);
}

TEST(Numbers, SingleText)
{
    // Minus zero loses its sign, 123456.7 gets no grouping mark, and 1e7 already switches to an
    // exponent of two digits.
    const struct {
        float value;
        const NumberFormat* format;
        const char* expected;
    } cases[] = {
        {toSingle(6923 / 1000.0), &japanese, "6.923"},
        {toSingle(12000 / 1000.0), &japanese, "12"},
        {toSingle(1 / 1000.0), &japanese, "0.001"},
        {toSingle(-3500 / 1000.0), &japanese, "-3.5"},
        {0.0f, &japanese, "0"},
        {-0.0f, &japanese, "0"},
        {0.1f, &japanese, "0.1"},
        {123456.7f, &japanese, "123456.7"},
        {toSingle(6923 / 1000.0), &german, "6,923"},
        {1e7f, &japanese, "1E+07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(singleText(c.value, *c.format), c.expected);
    }
}

TEST(Numbers, DoubleText)
{
    // 2147483.647 has ten digits, more than a single could keep. The exponent form appears here at
    // 1e15.
    const struct {
        double value;
        const NumberFormat* format;
        const char* expected;
    } cases[] = {
        {1234567 / 1000.0, &japanese, "1234.567"},
        {2147483647 / 1000.0, &japanese, "2147483.647"},
        {-444 / 1000.0, &japanese, "-0.444"},
        {37676 / 1000.0, &german, "37,676"},
        {0.0, &japanese, "0"},
        {1e15, &japanese, "1E+15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(doubleText(c.value, *c.format), c.expected);
    }
}

TEST(Numbers, RoundHalfEven)
{
    // 2147483647.5 lies halfway to the even 2147483648, which no longer fits 32 bits, so there is
    // no value. -2147483648.5 goes to the even -2147483648, which just fits.
    const struct {
        double value;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {1234.5, 1234},
        {1235.5, 1236},
        {0.5, 0},
        {1.5, 2},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999999, 2},
        {884.827, 885},
        {2147483647.4, 2147483647},
        {2147483647.5, std::nullopt},
        {-2147483648.5, -2147483648},
        {-2147483649.0, std::nullopt},
        {1e10, std::nullopt},
        {inf, std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfEven(c.value), c.expected);
    }
}

} // namespace

namespace {

// The fast gram text must never differ from the general rule it stands for.
TEST(GramsAsKg, EqualsDoubleTextOfTheGramsOverAThousand)
{
    std::vector<std::int64_t> grams;
    // Small amounts in full: zero, both signs, less than a kilogram, and all endings with trailing
    // zeros.
    for (std::int64_t g = -20000; g <= 20000; ++g)
        grams.push_back(g);
    // The values around 10^15 lie where the grams go from fifteen to sixteen digits. The largest
    // ones exceed what a double holds exactly, and gramsAsKg must still match the rounded result.
    const std::int64_t edges[] = {
        2147483647,
        -2147483648LL,
        999'999'999'999'999,
        -999'999'999'999'999,
        1'000'000'000'000'000,
        -1'000'000'000'000'000,
        123'456'789'012'345,
        9'223'372'036'854'775'807LL,
        -9'223'372'036'854'775'807LL,
    };
    grams.insert(grams.end(), std::begin(edges), std::end(edges));
    // Must not be zero, since xorshift would then yield nothing but zeros.
    std::uint64_t state = 88172645463325252ULL; // xorshift: the same sample every run
    for (int i = 0; i < 200000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The remainder runs from 0 to 2·10^15 - 1, so the sample runs from -10^15 to 10^15 - 1.
        grams.push_back(static_cast<std::int64_t>(state % 2'000'000'000'000'000ULL) - 1'000'000'000'000'000);
    }
    // An ASSERT, so that a broken rule stops at the first differing value instead of reporting
    // thousands.
    for (const NumberFormat* format : {&japanese, &german})
        for (const std::int64_t g : grams)
            ASSERT_EQ(gramsAsKg(g, *format), doubleText(static_cast<double>(g) / 1000.0, *format)) << g;
}

TEST(Numbers, GramsAsTonnesKeepEveryDigit)
{
    // The last case has nineteen digits, more than a double can carry, so the text cannot come
    // from a division in double. Trailing zeros go, and with them the point: 2,000,000 g is "2".
    const struct {
        std::int64_t grams;
        const char* tonnes;
    } cases[] = {
        {0, "0"},
        {1, "0.000001"},
        {1'234'567, "1.234567"},
        {-19'633, "-0.019633"},
        {1'042'720, "1.04272"},
        {2'000'000, "2"},
        {-9'223'372'036'854'775'807LL, "-9223372036854.775807"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gramsAsTonnes(c.grams, japanese), c.tonnes) << c.grams;
    EXPECT_EQ(gramsAsTonnes(1'500'000, german), "1,5");
}

} // namespace
