/*
 * Tests two number helpers. leadingNumber reads a signed decimal number at the start of a text,
 * after blanks, with an optional fraction and exponent, truncates it toward zero and saturates at
 * the qint64 limits. numberText writes a qint64 as ASCII digits with a leading minus and no
 * grouping. A final test feeds numberText output back into leadingNumber at both ends of the
 * range.
 */
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The bounds at which leadingNumber saturates instead of overflowing.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

struct LeadingNumberCase
{
    const char *text;
    qint64 expected;
};

void PrintTo(const LeadingNumberCase &c, std::ostream *os)
{
    *os << '\'' << c.text << '\'';
}

class LeadingNumber : public ::testing::TestWithParam<LeadingNumberCase>
{ };

} // namespace

TEST_P(LeadingNumber, ReadsTheNumberAtTheStartOfTheText)
{
    EXPECT_EQ(leadingNumber(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// "25e-1" is 2.5 and truncates to 2, and "-25e-1" to -2. "1e-400" is far below one and gives 0. "-
// 5" and "--5" give 0 because the sign must touch the digits, and there may be only one sign.
INSTANTIATE_TEST_SUITE_P(
    Table, LeadingNumber,
    ::testing::Values(
        // No number at the start.
        LeadingNumberCase{"", 0}, LeadingNumberCase{"abc", 0}, LeadingNumberCase{"-", 0}, LeadingNumberCase{"+", 0},
        LeadingNumberCase{".", 0}, LeadingNumberCase{"e5", 0}, LeadingNumberCase{"x12", 0}, LeadingNumberCase{"--5", 0},
        LeadingNumberCase{"- 5", 0},
        // Plain digits, leading zeros, signs, blanks.
        LeadingNumberCase{"0", 0}, LeadingNumberCase{"42", 42}, LeadingNumberCase{"007", 7},
        LeadingNumberCase{"-20", -20}, LeadingNumberCase{"+5", 5}, LeadingNumberCase{" 12", 12},
        LeadingNumberCase{"\t 12", 12}, LeadingNumberCase{"-0", 0},
        // Trailing text is ignored.
        LeadingNumberCase{"18px", 18}, LeadingNumberCase{"12 34", 12}, LeadingNumberCase{"5-3", 5},
        // Decimals are truncated toward zero.
        LeadingNumberCase{"12.9", 12}, LeadingNumberCase{"-12.9", -12}, LeadingNumberCase{".5", 0},
        LeadingNumberCase{"-.9", 0}, LeadingNumberCase{"7.", 7},
        // Exponents; an 'e' without digits ends the number.
        LeadingNumberCase{"1.5e2", 150}, LeadingNumberCase{"1.5E2", 150}, LeadingNumberCase{"12e", 12},
        LeadingNumberCase{"12e+", 12}, LeadingNumberCase{"12ex", 12}, LeadingNumberCase{"25e-1", 2},
        LeadingNumberCase{"-25e-1", -2}, LeadingNumberCase{"1e-400", 0}, LeadingNumberCase{"0e999999", 0},
        LeadingNumberCase{"1e18", 1000000000000000000}, LeadingNumberCase{"1e999999", kMax},
        LeadingNumberCase{"-1e999999", kMin},
        // The ends of the 64-bit range, and beyond them saturation.
        LeadingNumberCase{"9223372036854775807", kMax}, LeadingNumberCase{"-9223372036854775808", kMin},
        LeadingNumberCase{"9223372036854775808", kMax}, LeadingNumberCase{"-9223372036854775809", kMin},
        LeadingNumberCase{"99999999999999999999999", kMax}, LeadingNumberCase{"-99999999999999999999999", kMin},
        LeadingNumberCase{"18446744073709551616", kMax}, LeadingNumberCase{"0000000000000000000000000042", 42}));

// Five thousand digits would overflow any fixed-width accumulator; they saturate to kMax or kMin
// instead. "0." followed by nines is still below one and truncates to 0.
TEST(LeadingNumber, VeryLongRunsOfDigitsSaturate)
{
    EXPECT_EQ(leadingNumber(QString(5000, u'9')), kMax);
    EXPECT_EQ(leadingNumber(QStringLiteral("-") + QString(5000, u'9')), kMin);
    EXPECT_EQ(leadingNumber(QStringLiteral("0.") + QString(5000, u'9')), 0);
}

// Only ASCII 0 to 9 count as digits; other scripts' digits end the number before it starts.
TEST(LeadingNumber, DigitsOutsideAsciiAreNotDigits)
{
    EXPECT_EQ(leadingNumber(QStringLiteral("\u0664\u0662")), 0); // Arabic-Indic 42
    EXPECT_EQ(leadingNumber(QStringLiteral("４２")), 0); // full-width 42
}

// kMin is written in full even though its magnitude has no positive qint64 counterpart.
TEST(NumberText, PlainDigitsWithMinusForNegatives)
{
    EXPECT_EQ(numberText(0), QStringLiteral("0"));
    EXPECT_EQ(numberText(18), QStringLiteral("18"));
    EXPECT_EQ(numberText(-20), QStringLiteral("-20"));
    EXPECT_EQ(numberText(1234567), QStringLiteral("1234567")); // no grouping
    EXPECT_EQ(numberText(kMax), QStringLiteral("9223372036854775807"));
    EXPECT_EQ(numberText(kMin), QStringLiteral("-9223372036854775808"));
}

// The list includes both limits and their neighbours, so digits written near saturation read back
// exactly and are not clamped.
TEST(NumberText, ReadsBackWhatItWrites)
{
    for (const qint64 value : {kMin, kMin + 1, qint64(-1), qint64(0), qint64(1), kMax - 1, kMax})
        EXPECT_EQ(leadingNumber(numberText(value)), value) << value;
}
