/*
 * Checks how a typed or stored text becomes a tag value for each data type and format. The table
 * kCases drives ParseTagValue twice: once with cutting and the beep, where text, value and beep
 * count are compared, and once without, where the text must stay as typed. Separate tests cover
 * types and formats outside the table and the default arguments. A second table covers
 * ParseStoredTagValue, which accepts some decimal texts that the typed reading refuses, and a last
 * loop ties the two readings together.
 */
#include "designer/model/ProjectUtilities.h"

#include <gtest/gtest.h>

#include "ProjectUtilitiesTestContext.h"
#include "support/CaseNames.h"

namespace {

// The type sets the width: 8, 16 or 32 bits. These numbers are also positions in the name tables
// of CaseName.
constexpr int kByte = 0;
constexpr int kWord = 1;
constexpr int kDword = 2;

constexpr int kSigned = 0;
// With the range check, Byte refuses -5, but Dword takes negative numbers down to -2147483648.
// Without the check, -5 as a Byte wraps to 4294967296 - 5 = 4294967291, while a Dword keeps -5.
constexpr int kUnsigned = 1;
// Each digit is four bits, so a Byte holds two: 1ab is cut to 1a. The length is cut whatever the
// characters are, so 0x1 becomes 0x, which gives 0 and fails.
constexpr int kHex = 2;
// Weights count from the last character, and a wrong digit adds nothing: 102 gives 4 and fails. A
// Dword with the first of its 32 digits set is negative, unlike the same bits in hexadecimal.
constexpr int kBinary = 3;
// Three octal digits hold nine bits, so a three-digit Byte may begin with 3 at most. 477 loses its
// last digit and gives 4 * 8 + 7 = 39; 4777 is first cut to three digits and then ends the same
// way.
constexpr int kOctal = 4;
// Each decimal digit fills four bits, so 99 gives 0x99. An eight-digit number above 79999999 is
// replaced by that limit, while surplus digits are cut from the end.
constexpr int kBcd = 5;

struct ParseCase {
    int dataType;
    int format;
    const char* text;
    bool checkRange;
    // Stays 0 even when cutting leaves a valid number: -129 as a signed Byte becomes -12, which
    // fits, but the typed text was still refused.
    int result;
    int64_t value;
    const char* cutText;  // the text written back with the cut flag
};

std::ostream& operator<<(std::ostream& out, const ParseCase& c)
{
    return out << "type " << c.dataType << " format " << c.format << " text '" << c.text << "' range "
               << c.checkRange;
}

// These strings must stand before kCases, which keeps their c_str() pointers: objects in one
// source file are initialised in the order of their definition.
const std::string kThirtyTwoOnes(32, '1');
const std::string kBitThirtyOne = "1" + std::string(31, '0');
const std::string kThirtyThreeOnes(33, '1');

// A decimal text is checked against the range with its exponent and fraction, but read as a whole
// number. 1e3 fits a Word, so it stays uncut and is refused with the value 1. 1e5 is too large for
// a Byte, loses its last character and stops at 1e. An empty text fails as a decimal number but
// passes as 0 in hexadecimal and binary.
const ParseCase kCases[] = {
    // Decimal, signed and unsigned, with the range cut from the end.
    {kByte, kSigned, "-129", true, 0, -12, "-12"},
    {kByte, kSigned, "127", true, 1, 127, "127"},
    {kByte, kSigned, "-128", true, 1, -128, "-128"},
    {kWord, kUnsigned, "65536", true, 0, 6553, "6553"},
    {kWord, kUnsigned, "65535", true, 1, 65535, "65535"},
    {kWord, kSigned, "-32769", true, 0, -3276, "-3276"},
    {kDword, kUnsigned, "-2147483648", true, 1, -2147483648LL, "-2147483648"},
    {kDword, kUnsigned, "-2147483649", true, 0, -214748364, "-214748364"},
    {kDword, kSigned, "2147483647", true, 1, 2147483647, "2147483647"},
    {kDword, kSigned, "2147483648", true, 0, 214748364, "214748364"},
    {kByte, kSigned, "010", true, 1, 10, "010"},
    {kByte, kSigned, "+12", true, 1, 12, "+12"},
    // A number the whole-number reading would take only in part is refused, not read as 1.
    {kWord, kSigned, "1e3", true, 0, 1, "1e3"},
    {kWord, kSigned, "1e3", false, 0, 1, "1e3"},
    {kWord, kSigned, "1.5", true, 0, 1, "1.5"},
    {kDword, kUnsigned, "1.5e2", true, 0, 1, "1.5e2"},
    {kWord, kSigned, "2.0", true, 0, 2, "2.0"},
    {kByte, kSigned, " 12", true, 1, 12, " 12"},
    {kByte, kSigned, "1e5", true, 0, 1, "1e"},
    {kByte, kUnsigned, "255.5", true, 0, 255, "255."},
    {kByte, kUnsigned, "-5", false, 1, 4294967291LL, "-5"},
    {kByte, kUnsigned, "-5", true, 0, 0, "-"},
    {kDword, kUnsigned, "-5", false, 1, -5, "-5"},
    {kByte, kSigned, "300", false, 1, 300, "300"},
    {kByte, kSigned, "inf", true, 0, 0, "inf"},
    {kByte, kSigned, "nan", true, 0, 0, "nan"},
    {kByte, kSigned, "0x1A", true, 0, 0, "0x1A"},
    {kByte, kSigned, "12abc", true, 0, 12, "12abc"},
    {kByte, kSigned, "12 ", true, 0, 12, "12 "},
    {kByte, kSigned, "", true, 0, 0, ""},
    // Hexadecimal: length by the bits, the digits 0 to F only.
    {kByte, kHex, "1A", true, 1, 0x1A, "1A"},
    {kByte, kHex, "1ab", true, 0, 0x1A, "1a"},
    {kByte, kHex, "1G", true, 0, 1, "1G"},
    {kByte, kHex, "0x1", true, 0, 0, "0x"},
    {kDword, kHex, "FFFFFFFF", true, 1, 0xFFFFFFFFLL, "FFFFFFFF"},
    {kDword, kHex, "fffffffff", true, 0, 0xFFFFFFFFLL, "ffffffff"},
    {kByte, kHex, "", true, 1, 0, ""},
    // Binary: weights from the last digit, bit 31 negative.
    {kByte, kBinary, "102", true, 0, 4, "102"},
    {kByte, kBinary, "11111111", true, 1, 255, "11111111"},
    {kByte, kBinary, "111111111", true, 0, 255, "11111111"},
    {kWord, kBinary, "1000000000000000", true, 1, 32768, "1000000000000000"},
    {kDword, kBinary, kThirtyTwoOnes.c_str(), true, 1, -1, kThirtyTwoOnes.c_str()},
    {kDword, kBinary, kBitThirtyOne.c_str(), true, 1, -2147483648LL, kBitThirtyOne.c_str()},
    {kDword, kBinary, kThirtyThreeOnes.c_str(), false, 1, -1, kThirtyThreeOnes.c_str()},
    {kByte, kBinary, "", true, 1, 0, ""},
    // Octal: digits by the type, and the first digit of a full-length text.
    {kByte, kOctal, "377", true, 1, 255, "377"},
    {kByte, kOctal, "477", true, 0, 39, "47"},
    {kByte, kOctal, "1234", true, 0, 83, "123"},
    {kByte, kOctal, "4777", true, 0, 39, "47"},
    {kByte, kOctal, "18", true, 0, 1, "18"},
    {kWord, kOctal, "177777", true, 1, 65535, "177777"},
    {kWord, kOctal, "277777", true, 0, 12287, "27777"},
    {kDword, kOctal, "37777777777", true, 1, 0xFFFFFFFFLL, "37777777777"},
    {kDword, kOctal, "40000000000", true, 0, 536870912, "4000000000"},
    // BCD: the digits 0 to 9, length as hexadecimal, at most 79999999.
    {kByte, kBcd, "99", true, 1, 0x99, "99"},
    {kByte, kBcd, "1A", true, 0, 1, "1A"},
    {kByte, kBcd, "123", true, 0, 0x12, "12"},
    {kWord, kBcd, "9999", true, 1, 0x9999, "9999"},
    {kDword, kBcd, "79999999", true, 1, 0x79999999, "79999999"},
    {kDword, kBcd, "7999999A", true, 0, 0x7999999, "7999999A"},
    {kDword, kBcd, "80000000", true, 0, 0x79999999, "79999999"},
    {kDword, kBcd, "123456789", true, 0, 0x12345678, "12345678"},
};

class ParseTagValueTest : public ::testing::TestWithParam<ParseCase> {
protected:
    test::UtilitiesContext m_context;
};

TEST_P(ParseTagValueTest, CutsAndReads)
{
    const ParseCase& c = GetParam();
    std::string text = c.text;
    // No case in the table expects -77, so the value must be written even when the text is
    // refused.
    int64_t value = -77;
    EXPECT_EQ(ParseTagValue(c.dataType, c.format, text, value, true, c.checkRange, true), c.result);
    EXPECT_EQ(text, c.cutText);
    EXPECT_EQ(m_context.beeps, c.result == 0 ? 1 : 0);
    EXPECT_EQ(value, c.value);
}

TEST_P(ParseTagValueTest, LeavesTheTextWithoutTheCutFlag)
{
    const ParseCase& c = GetParam();
    std::string text = c.text;
    int64_t value = 0;
    EXPECT_EQ(ParseTagValue(c.dataType, c.format, text, value, false, c.checkRange, false), c.result);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(m_context.beeps, 0);
}

// The data type, the format, the text and the range check, which tell the cases apart.
std::string CaseName(const ParseCase& c)
{
    // Indexed directly by type and format, so numbers beyond these names cannot go into kCases and
    // have tests of their own below.
    static const char* const kTypes[] = {"Byte", "Word", "Dword"};
    static const char* const kFormats[] = {"Signed", "Unsigned", "Hex", "Binary", "Octal", "Bcd"};
    return std::string(kTypes[c.dataType]) + kFormats[c.format] + "_" + test::NamePart(c.text) +
           (c.checkRange ? "" : "_Unchecked");
}

INSTANTIATE_TEST_SUITE_P(Table, ParseTagValueTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param); });

TEST(ParseTagValue, OtherDataTypesGiveZeroAtOnce)
{
    test::UtilitiesContext context;
    // An unknown type ends the call before text or value is touched, and without a beep.
    for (int dataType : {-1, 3, 4}) {
        std::string text = "12345";
        int64_t value = 9;
        EXPECT_EQ(ParseTagValue(dataType, kSigned, text, value, true, true, true), 0);
        EXPECT_EQ(text, "12345");
        EXPECT_EQ(value, 9);
    }
    EXPECT_EQ(context.beeps, 0);
}

TEST(ParseTagValue, OtherFormatsLeaveTheValue)
{
    std::string text = "garbage";
    int64_t value = 9;
    // Unlike an unknown type, an unknown format returns 1 though nothing was read, so the result
    // alone does not prove that value was set.
    EXPECT_EQ(ParseTagValue(kWord, 6, text, value, true, true, true), 1);
    EXPECT_EQ(text, "garbage");
    EXPECT_EQ(value, 9);
}

TEST(ParseTagValue, BcdOverflowKeepsTheValueWithoutTheCutFlag)
{
    std::string text = "80000000";
    int64_t value = 0;
    EXPECT_EQ(ParseTagValue(kDword, kBcd, text, value, false, true, false), 0);
    // Without cutting, the limit is not put in place of the number: the value read stays, together
    // with the result 0.
    EXPECT_EQ(value, 0x80000000LL);
    EXPECT_EQ(text, "80000000");
}

TEST(ParseTagValue, DefaultsCheckTheRangeWithoutCutOrBeep)
{
    test::UtilitiesContext context;
    std::string text = "300";
    int64_t value = 0;
    EXPECT_EQ(ParseTagValue(kByte, kSigned, text, value), 0);
    EXPECT_EQ(text, "300");
    // The reading is shortened even though the text stays: 300 is too large for a signed Byte, 30
    // fits.
    EXPECT_EQ(value, 30);
    EXPECT_EQ(context.beeps, 0);
}

struct StoredCase {
    const char* name;
    int dataType;
    int format;
    const char* text;
    int result;
    // -77 marks an untouched value: an empty text fails without writing it, while 12abc fails but
    // leaves 12 behind.
    int64_t value;
};

void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << c.name;
}

// Stored texts are read as the version that wrote them read them: a decimal number by the
// whole number at its start, no range check.
const StoredCase kStoredCases[] = {
    {"Exponent", kWord, kSigned, "1e3", 1, 1},
    {"Fraction", kWord, kSigned, "1.5", 1, 1},
    {"Whole", kDword, kSigned, "-1234", 1, -1234},
    {"OutOfRange", kByte, kSigned, "300", 1, 300},
    {"NegativeUnsignedByte", kByte, kUnsigned, "-5", 1, 4294967291LL},
    {"TrailingLetters", kByte, kSigned, "12abc", 0, 12},
    {"Infinity", kByte, kSigned, "inf", 0, 0},
    {"EmptyDecimal", kByte, kSigned, "", 0, -77},
    {"EmptyHexadecimal", kByte, kHex, "", 0, -77},
    {"Hexadecimal", kWord, kHex, "1A2B", 1, 0x1A2B},
    {"HexadecimalWithPrefix", kWord, kHex, "0x1A", 0, 0x1A},
    {"Binary", kByte, kBinary, "101", 1, 5},
    {"Bcd", kWord, kBcd, "1234", 1, 0x1234},
    {"BcdLetter", kWord, kBcd, "12A4", 0, 0x12},
};

class ParseStoredTagValueTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(ParseStoredTagValueTest, ReadsAsTheOlderVersionDid)
{
    const StoredCase& c = GetParam();
    test::UtilitiesContext context;
    int64_t value = -77;
    EXPECT_EQ(ParseStoredTagValue(c.dataType, c.format, c.text, value), c.result);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(context.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ParseStoredTagValueTest, ::testing::ValuesIn(kStoredCases),
                         test::CaseName);

// Both readings come from the one parser: every text a user may type reads the same.
TEST(ParseStoredTagValue, AgreesWithTheTypedReadingOnWholeNumbers)
{
    for (int dataType : {kByte, kWord, kDword})
        for (int format : {kSigned, kUnsigned, kHex, kBinary, kOctal, kBcd})
            for (const char* text : {"0", "7", "10", "101", "-1", "127", "255", "4095", "65535", "2147483647"}) {
                std::string typed = text;
                int64_t typedValue = 0;
                int64_t storedValue = 0;
                // Texts the format does not take, such as 7 in binary, are skipped. The reverse is
                // not checked, since a stored 1e3 is accepted and a typed one is not.
                if (ParseTagValue(dataType, format, typed, typedValue, false, false, false) != 1)
                    continue;
                SCOPED_TRACE(std::string("type ") + std::to_string(dataType) + " format " + std::to_string(format) +
                             " text " + text);
                EXPECT_EQ(ParseStoredTagValue(dataType, format, text, storedValue), 1);
                EXPECT_EQ(storedValue, typedValue);
            }
}

}  // namespace
