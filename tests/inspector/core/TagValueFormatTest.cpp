/*
 * Runs one number formatter over a table of cases, each giving a raw value, its display settings
 * and the exact text wanted. The table drives a single parameterized test, so a new rule needs
 * only a new row. Together the rows fix how zero filling, cutting to a width, decimal places,
 * unknown format codes and clamping work together.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "inspector/core/Project.h"
#include "support/CaseNames.h"

namespace {

struct FormatCase {
    const char* name;
    int32_t value;
    int format;
    // Zeros fill up to the width. With width 0 the size decides it: in decimal 1 byte gives 3
    // digits, 2 bytes give 5 and 4 bytes give 10.
    bool leadingZeros;
    int size;
    // Counts digits without the point: 5 with width 5 and 2 decimals gives "000.05". Hex, octal
    // and binary keep only the lowest digits, so 0x1F at width 1 is "F".
    int width;
    // Positive values place a point, -2 appends a bare one ("12.") and -1 shows none.
    int8_t decimals;
    const char* expected;
};

// gtest finds this by argument-dependent lookup and shows the case's name instead of the struct's
// raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.name;
}

const FormatCase kCases[] = {
    {"NegativeDecimal", -42, 0, false, 4, 0, 0, "-42"},
    {"DefaultWidthOfWordWithZeros", 5, 0, true, 2, 0, 0, "00005"},
    {"DefaultWidthOfByteWithZeros", 7, 1, true, 1, 0, 0, "007"},
    {"DefaultWidthOfDwordWithZeros", 7, 0, true, 4, 0, 0, "0000000007"},
    {"TwoDecimals", 1234, 0, false, 4, 0, 2, "12.34"},
    {"FractionOnly", 5, 0, false, 4, 0, 2, "0.05"},
    {"FractionWithZerosToWidth", 5, 0, true, 4, 5, 2, "000.05"},
    {"NegativeFraction", -5, 0, false, 4, 0, 2, "-0.05"},
    {"HexWithZeros", 0x1F, 2, true, 2, 4, 0, "001F"},
    {"HexCutToWidth", 0x1F, 2, false, 2, 1, 0, "F"},
    {"HexWidthZeroIsNotCut", 0x1F, 2, false, 2, 0, 0, "1F"},
    {"HexOfSignExtendedByte", -1, 2, false, 1, 0, 0, "FFFFFFFF"},
    {"Octal", 8, 4, false, 2, 0, 0, "10"},
    {"OctalCutToWidth", 0777, 4, false, 2, 2, 0, "77"},
    {"BinaryWithZeros", 5, 3, true, 1, 8, 0, "00000101"},
    {"BinaryWithoutZeros", 5, 3, false, 1, 8, 0, "101"},
    {"BinaryZeroKeepsOneDigit", 0, 3, false, 1, 8, 0, "0"},
    {"BinaryWidthZeroShowsOneBit", 2, 3, true, 1, 0, 0, "0"},
    {"BinaryWidthBeyond32", 1, 3, true, 4, 40, 0, "00000000000000000000000000000001"},
    {"BinaryTopBit", INT32_MIN, 3, true, 4, 32, 0, "10000000000000000000000000000000"},
    {"Zero", 0, 0, false, 4, 0, 0, "0"},
    {"ZeroWithTwoDecimals", 0, 0, false, 4, 0, 2, "0.00"},
    {"PointAppended", 12, 0, false, 4, 0, -2, "12."},
    {"MinusOneShowsNoPoint", 12, 0, false, 4, 0, -1, "12"},
    {"InvalidFormatCode", 12, 0x17, false, 4, 0, 0, "Format ?"},
    {"FormatCodeSix", 12, 6, false, 4, 0, 0, "Format ?"},
    {"HighBitsOfFormatByteIgnored", 12, 0x80, false, 4, 0, 0, "12"},
    {"MostNegative", INT32_MIN, 0, false, 4, 0, 0, "-2147483648"},
    {"MostNegativeWithDecimals", INT32_MIN, 0, false, 4, 0, 2, "-21474836.48"},
    {"BcdDefaultWidthWithZeros", 12, 5, true, 2, 0, 0, "0012"},
    {"BcdUnsigned", -1, 5, false, 4, 0, 0, "4294967295"},
    {"WidthBeyondFieldIsClamped", 1, 0, true, 4, 255, 0, "000000000000000001"},
    {"DecimalsBeyondFieldAreClamped", 1, 0, false, 4, 0, 100, "0.0000000000000001"},
    {"WidthBeyondFieldWithDecimals", 1, 0, true, 4, 255, 2, "000000000000000.01"},
    {"SizeThreeCountsAsFour", 7, 0, true, 3, 0, 0, "0000000007"},
};

class FormatNumberCase : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberCase, GivesThePanelsText)
{
    const FormatCase& c = GetParam();
    // Starts filled, so a formatter that appended to the text or left it alone would fail.
    std::string text = "old";
    CProject::FormatNumber(c.value, c.format, c.leadingZeros, c.size, c.width, c.decimals, text);
    EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatNumberCase, testing::ValuesIn(kCases),
                         test::CaseName);

}  // namespace
