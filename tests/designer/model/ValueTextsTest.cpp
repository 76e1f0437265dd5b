/*
 * Checks the functions that turn typed text into numbers and numbers into display text, along with
 * the number searches in lists, the date pictures and the copying of print forms. Most tests run a
 * table of cases through one function and print the failing case. Output variables start with a
 * marker value such as 99 or "old", which shows whether the function wrote to them or left them
 * alone. Tests that need resource texts use a fixture that installs its own string table and takes
 * it out again afterwards.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/FormList.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ValueTexts.h"
#include "platform/StringTable.h"
#include "platform/WallClock.h"
#include "support/ScriptedMessageSink.h"

namespace {

// Installs a small string table before each test that uses it. The texts carry their own numbers,
// so "N699" in a message tells which resource was loaded.
class ValueTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Text 451 is the date picture that FormatNowDateTime reads; the others here are messages
        // of CheckNumberInput.
        m_table.Set(451, "yyyy");
        m_table.Set(491, "N491");
        // The %d takes the highest number allowed, so the message reads "N492 2147483647".
        m_table.Set(492, "N492 %d");
        m_table.Set(503, "N503 %d");
        m_table.Set(699, "N699");
        SetResourceTable(&m_table);
    }
    // The resource functions were given a pointer to m_table, so it is withdrawn before the
    // fixture and its table are destroyed.
    void TearDown() override { SetResourceTable(nullptr); }

    platform::StringTable m_table;
};

// The smallest record the list searches can work on. They learn a record's number through the
// accessor passed to them, here NumberOf, and need to know nothing else of the type.
struct Numbered {
    int number;
};

int NumberOf(const Numbered& record)
{
    return record.number;
}

// Keeps the order given and allows duplicates, as the searches are tested with both unsorted and
// repeated numbers.
std::vector<std::unique_ptr<Numbered>> MakeList(const std::vector<int>& numbers)
{
    std::vector<std::unique_ptr<Numbered>> list;
    for (int number : numbers)
        list.push_back(std::make_unique<Numbered>(Numbered{number}));
    return list;
}

}  // namespace

// Leading white space and a sign are accepted, and reading stops at the first other character.
// Text without a number gives -1, which a caller cannot tell from a typed "-1". Values outside the
// int range stop at its limits: 2147483648 becomes 2147483647.
TEST(ValueTexts, ParseIntReadsLikePercentD)
{
    struct Case {
        const char* text;
        int value;
    };
    for (const Case& c : std::vector<Case>{{"", -1},
                                           {"abc", -1},
                                           {"12abc", 12},
                                           {"  42", 42},
                                           {"\t-17 ", -17},
                                           {"+7", 7},
                                           {"-1", -1},
                                           {"-", -1},
                                           {"2147483647", 2147483647},
                                           {"2147483648", 2147483647},
                                           {"-2147483648", std::numeric_limits<int>::min()},
                                           {"-99999999999999999999", std::numeric_limits<int>::min()}})
        EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
}

// A scanner returns how many characters it used, counting leading blanks and the sign, and 0 if it
// found no number. Too large a value becomes FFFFFFFF, while "-1" wraps to the same bits. In "0xg"
// no hexadecimal digit follows the prefix, so just the "0" is taken and one character is used.
TEST(ValueTexts, IntegerScannersTakeExactly32Bits)
{
    struct Case {
        const char* text;
        int base;  // 10 unsigned, 16, 8
        size_t used;
        uint32_t value;
    };
    for (const Case& c : std::vector<Case>{{"4294967295", 10, 10, 0xFFFFFFFFu},
                                           {"4294967296", 10, 10, 0xFFFFFFFFu},
                                           {"-1", 10, 2, 0xFFFFFFFFu},
                                           {" 12x", 10, 3, 12},
                                           {"x", 10, 0, 99},
                                           {"ff", 16, 2, 0xFF},
                                           {"0x1F", 16, 4, 0x1F},
                                           {"0xg", 16, 1, 0},
                                           {"FFFFFFFF", 16, 8, 0xFFFFFFFFu},
                                           {"123456789", 16, 9, 0xFFFFFFFFu},
                                           {"-1", 16, 2, 0xFFFFFFFFu},
                                           {"777", 8, 3, 0777},
                                           {"78", 8, 1, 7},
                                           {"8", 8, 0, 99}}) {
        // The marker 99 must survive when nothing could be read, as with "x" or the octal "8".
        uint32_t value = 99;
        size_t used = c.base == 16 ? ScanHex32(c.text, value)
                                   : (c.base == 8 ? ScanOctal32(c.text, value) : ScanUInt32(c.text, value));
        EXPECT_EQ(used, c.used) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    int32_t signedValue = 5;
    // Two blanks, the minus and two digits make five characters; the point ends the integer.
    EXPECT_EQ(ScanInt32("  -12.5", signedValue), 5u);
    EXPECT_EQ(signedValue, -12);
}

// Each decimal digit fills four bits, so "1234" becomes 1234 hex. Whether the number is too large
// depends on its value and not on its length: eleven characters with leading zeros still give 12
// hex, but nine significant digits give FFFFFFFF. A letter ends the number and a sign is not
// accepted.
TEST(ValueTexts, BcdScannerTakesOnlyDecimalDigits)
{
    struct Case {
        const char* text;
        size_t used;
        uint32_t value;
    };
    for (const Case& c : std::vector<Case>{{"99", 2, 0x99},
                                           {" 1234", 5, 0x1234},
                                           {"79999999", 8, 0x79999999},
                                           {"123456789", 9, 0xFFFFFFFFu},
                                           {"00000000012", 11, 0x12},
                                           {"9A", 1, 9},
                                           {"A9", 0, 7},
                                           {"-5", 0, 7},
                                           {"", 0, 7}}) {
        uint32_t value = 7;
        EXPECT_EQ(ScanBcd32(c.text, value), c.used) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// An exponent counts only if digits follow it, so "1e+" uses one character and yields 1. Of
// "0x1p3" just the zero is read. A value too large stops at DBL_MAX with its sign and one too
// small becomes 0, and in both cases the whole text is used up. Words such as "inf" use nothing
// and leave the marker 7.
TEST(ValueTexts, DoubleScannerRefusesInfNanAndHexFloats)
{
    struct Case {
        const char* text;
        size_t used;
        double value;
    };
    for (const Case& c : std::vector<Case>{{"inf", 0, 7},
                                           {"-infinity", 0, 7},
                                           {"nan", 0, 7},
                                           {"NAN(1)", 0, 7},
                                           {"0x1p3", 1, 0},
                                           {"1e5", 3, 100000},
                                           {"1e", 1, 1},
                                           {"1e+", 1, 1},
                                           {" -2.5x", 5, -2.5},
                                           {".5", 2, 0.5},
                                           {"5.", 2, 5},
                                           {".", 0, 7},
                                           {"-", 0, 7},
                                           {"+3", 2, 3},
                                           {"1.5e-3", 6, 0.0015},
                                           {"1e999", 5, DBL_MAX},
                                           {"-1e999", 6, -DBL_MAX},
                                           {"1e-999", 6, 0},
                                           {"0.00001e-400", 12, 0}}) {
        double value = 7;
        EXPECT_EQ(ScanDouble(c.text, value), c.used) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(ValueTexts, IntToStringAndIntToTextAgree)
{
    // The lowest int is included because its magnitude does not fit in an int, which breaks a
    // conversion that simply negates the value.
    for (int value : {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_EQ(IntToString(value), std::to_string(value));
        EXPECT_EQ(IntToText(value), std::to_string(value));
    }
}

// Prints the low 32 bits, so -1 gives 32 ones and 100000000 hex gives "0". A positive width both
// pads and cuts: 6 is "110", at width 8 "00000110" and at width 2 "10". Width 0 or below keeps the
// natural length, and a width above 32 goes on padding with zeros.
TEST(ValueTexts, FormatBinary)
{
    struct Case {
        int64_t value;
        int width;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0, 0, "0"},
                                           {6, 0, "110"},
                                           {6, 2, "10"},
                                           {6, 8, "00000110"},
                                           {1, 1, "1"},
                                           {0, 3, "000"},
                                           {-1, 0, "11111111111111111111111111111111"},
                                           {-2, 4, "1110"},
                                           {0x100000000LL, 0, "0"},
                                           {5, -1, "101"},
                                           {5, 34, "0000000000000000000000000000000101"}})
        EXPECT_EQ(FormatBinary(c.value, c.width), c.text) << c.value << " width " << c.width;
}

// The format selects the notation: 0 and 1 decimal, 2 hexadecimal, 3 binary, 4 octal, 5 BCD. A
// positive width keeps the last digits of a longer number, as 123456 at width 4 gives "3456", and
// fills a shorter one with zeros only if zeroPad is set. The padding counts digits without the
// sign, so -5 at width 3 becomes "-005". Widths 0 and -1 neither cut nor pad.
TEST(ValueTexts, FormatNumberInEveryDisplayFormat)
{
    struct Case {
        int format;
        int64_t value;
        int width;
        bool zeroPad;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             // the worked examples
             {0, -5, 3, true, "-005"},
             {2, 255, 4, true, "00FF"},
             {3, 5, 8, true, "00000101"},
             {1, 123456, 4, false, "3456"},
             {0, -12345, 3, false, "2345"},
             {0, -12345, 3, true, "12345"},
             // decimal
             {0, 123, -1, false, "123"},
             {0, -123456789, -1, false, "-123456789"},
             {0, -5, 3, false, "-5"},
             {0, 42, 5, false, "42"},
             {0, 42, 5, true, "00042"},
             {0, 1099511627776LL, -1, false, "1099511627776"},
             {0, 123, 0, true, "123"},
             {1, -7, -1, false, "-7"},
             {1, -5, 3, true, "-005"},
             {1, 4294967295LL, -1, false, "4294967295"},
             // hexadecimal and BCD print the low 32 bits, as a 32-bit long did
             {2, -1, -1, false, "FFFFFFFF"},
             {2, 0x100000001LL, -1, false, "1"},
             {2, 0xABCDEF, 4, false, "CDEF"},
             {5, 0x99, -1, false, "99"},
             {5, 0x79999999, -1, false, "79999999"},
             {5, 0x0099, 4, true, "0099"},
             // octal
             {4, 8, -1, false, "10"},
             {4, -1, -1, false, "37777777777"},
             {4, 8, 4, true, "0010"},
             {4, 0777, 2, false, "77"},
             // binary: the width pads only with zero-padding, but always cuts
             {3, 6, 2, false, "10"},
             {3, 6, 8, false, "110"},
             {3, 0, -1, false, "0"},
             {3, -1, 4, true, "1111"}}) {
        // The old content must be replaced and not added to.
        std::string text = "old";
        FormatNumber(c.format, c.value, text, c.width, c.zeroPad);
        EXPECT_EQ(text, c.text) << "format " << c.format << " value " << c.value << " width " << c.width
                                << (c.zeroPad ? " zero-padded" : "");
    }
}

// The formats run from 0 to 5. A number just outside on either side, or far outside, must leave
// the caller's text as it was, even with a width and zero-padding given.
TEST(ValueTexts, FormatNumberLeavesTheTextForAnUnknownFormat)
{
    for (int format : {-1, 6, 100}) {
        std::string text = "keep";
        FormatNumber(format, 5, text, 2, true);
        EXPECT_EQ(text, "keep");
    }
}

// Groups are counted from the right, so the first one may have one to three digits: eleven digits
// split into 2 + 3 + 3 + 3. Lengths of three and six show that no mark is put in front of the
// first digit.
TEST(ValueTexts, GroupThousands)
{
    struct Case {
        const char* digits;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{"", ""},
                                           {"1", "1"},
                                           {"123", "123"},
                                           {"1234", "1'234"},
                                           {"123456", "123'456"},
                                           {"1234567", "1'234'567"},
                                           {"12345678901", "12'345'678'901"}})
        EXPECT_EQ(GroupThousands(c.digits), c.text);
}

// Negative numbers count as one digit whatever their size, so a caller that needs their length has
// to take the magnitude first. The pairs 9 and 10, 99 and 100 test the step to the next length.
TEST(ValueTexts, CountDigits)
{
    struct Case {
        int64_t value;
        int count;
    };
    for (const Case& c : std::vector<Case>{{0, 1},
                                           {9, 1},
                                           {10, 2},
                                           {99, 2},
                                           {100, 3},
                                           {-5, 1},
                                           {-1000, 1},
                                           {std::numeric_limits<int64_t>::max(), 19}})
        EXPECT_EQ(CountDigits(c.value), c.count) << c.value;
}

// Works on the string in place and also takes a dot at the very end.
TEST(ValueTexts, RemoveDots)
{
    std::string text = "1.2.3.";
    RemoveDots(text);
    EXPECT_EQ(text, "123");
}

// For formats 0, 1 and 5, existing dots are dropped and the point is set anew, counted from the
// right. Missing digits are filled with zeros behind the sign: "-5" with two decimals becomes
// "-0.05", and an empty text "0.00". With no decimals or a negative number of them, "1.5" is left
// as "15" and "15" as it is. Formats 2, 3 and 4 return the text unchanged, dots included.
TEST(ValueTexts, FormatValueTextPlacesTheDecimalPoint)
{
    struct Case {
        int format;
        int decimals;
        const char* text;
        const char* result;
    };
    for (const Case& c : std::vector<Case>{{0, 2, "5", "0.05"},
                                           {0, 2, "-5", "-0.05"},
                                           {0, 2, "12345", "123.45"},
                                           {0, 3, "7", "0.007"},
                                           {0, 1, "1.5", "1.5"},
                                           {0, 0, "1.5", "15"},
                                           {0, -2, "15", "15"},
                                           {0, 2, "", "0.00"},
                                           {0, 2, "-", "-0.00"},
                                           {1, 1, "100", "10.0"},
                                           {5, 2, "99", "0.99"},
                                           {2, 2, "F.F", "F.F"},
                                           {3, 2, "101", "101"},
                                           {4, 2, "17", "17"}})
        EXPECT_EQ(FormatValueText(c.format, c.decimals, c.text), c.result)
            << "format " << c.format << " decimals " << c.decimals << " text " << c.text;
}

// The flag picks the tag's second number of decimals instead of the first: 25 is "2.5" with one
// decimal and "0.025" with three.
TEST(ValueTexts, FormatValueTextOfATagUsesTheRepresentationsDecimals)
{
    COneTagInfo tag;
    tag.m_format = 0;
    tag.m_decimals1 = 1;
    tag.m_decimals2 = 3;
    EXPECT_EQ(FormatValueText(tag, "25", false), "2.5");
    EXPECT_EQ(FormatValueText(tag, "25", true), "0.025");
}

// Fills the width with one digit per format: 8 for decimal, F, 0 and 7 for hexadecimal, binary and
// octal, 9 for BCD. Format 0 adds a minus in front. The width counts digits alone, so width 5 with
// two decimals gives "-888.88". There is no point if the decimals would take up the whole width.
// Data types 3 and 4 give an empty text.
TEST(ValueTexts, BuildValueSampleText)
{
    struct Case {
        int format;
        int dataType;
        int decimals;
        int width;
        const char* text;
        int decimalsAfter;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 2, 5, "-888.88", 2},
                                           {2, 1, 0, 4, "FFFF", 0},
                                           {3, 0, 2, 8, "00000000", 0},
                                           {4, 2, 1, 3, "777", 0},
                                           {1, 0, -3, 3, "888", 0},
                                           {5, 1, 1, 4, "999.9", 1},
                                           {1, 2, 2, 2, "88", 2},
                                           {0, 0, 3, 2, "-88", 3},
                                           {0, 1, 0, 0, "-", 0},
                                           {1, 1, 0, -4, "", 0},
                                           {0, 3, 2, 5, "", 2},
                                           {2, 4, 2, 5, "", 2}}) {
        // The function changes its decimals argument, so it gets a copy. Formats without a point
        // set it to 0, and so does a negative number; for data types 3 and 4 it stays as passed.
        int decimals = c.decimals;
        EXPECT_EQ(BuildValueSampleText(c.format, c.dataType, decimals, c.width), c.text)
            << "format " << c.format << " type " << c.dataType;
        EXPECT_EQ(decimals, c.decimalsAfter) << "format " << c.format << " type " << c.dataType;
    }
}

// The width is capped at 64 digits; the sign and the point still come with them.
TEST(ValueTexts, TheWidestSampleKeepsItsSignAndPoint)
{
    int decimals = 3;
    // Of the 64 digits three are decimals, which leaves 61 before the point; with the sign and the
    // point the text is 66 characters long.
    EXPECT_EQ(BuildValueSampleText(0, 2, decimals, 70), "-" + std::string(61, '8') + "." + std::string(3, '8'));
    // As many decimals as digits leave nothing before the point, so it is omitted.
    decimals = 64;
    EXPECT_EQ(BuildValueSampleText(1, 1, decimals, 64), std::string(64, '8'));
}

// The result is 1 for accepted input and 0 after exactly one message. The check for digits comes
// before the one for a leading zero, as "0x" gets message 491 and not 699. Numbers above
// 2147483647 are refused with the limit in the text, even when they are far too long for 64 bits.
// An empty field is accepted, but a single "0" is not.
TEST_F(ValueTextsTest, CheckNumberInput)
{
    struct Case {
        const char* text;
        bool bigNumberMessage;
        int result;
        const char* message;  // nullptr: none shown
    };
    for (const Case& c : std::vector<Case>{{"", false, 1, nullptr},
                                           {"1", false, 1, nullptr},
                                           {"999999999", false, 1, nullptr},
                                           {"2147483647", false, 1, nullptr},
                                           {"0", false, 0, "N699"},
                                           {"0123", false, 0, "N699"},
                                           {"2147483648", false, 0, "N503 2147483647"},
                                           {"3999999999", false, 0, "N503 2147483647"},
                                           {"4000000000", false, 0, "N503 2147483647"},
                                           {"12345678901", false, 0, "N503 2147483647"},
                                           {"99999999999999999999999", false, 0, "N503 2147483647"},
                                           {"12a", false, 0, "N491"},
                                           {"12a", true, 0, "N492 2147483647"},
                                           {"-5", false, 0, "N491"},
                                           {" 5", false, 0, "N491"},
                                           {"0x", false, 0, "N491"}}) {
        // A new sink for each case, so that messages of an earlier one are not counted again.
        test::ScriptedMessageSink sink;
        EXPECT_EQ(CheckNumberInput(c.text, kInputDecimalDigits, c.bigNumberMessage), c.result) << c.text;
        if (!c.message) {
            EXPECT_TRUE(sink.Messages().empty()) << c.text;
            continue;
        }
        // Stops here if there is no message, because the next lines read the first one.
        ASSERT_EQ(sink.Messages().size(), 1u) << c.text;
        EXPECT_EQ(sink.Messages()[0].text, c.message) << c.text;
        // The mask picks the icon out of the style, so other style bits do not matter to the
        // check.
        EXPECT_EQ(sink.Messages()[0].style & platform::MessageStyle::IconMask, platform::MessageStyle::IconError);
    }
}

// With 0 in place of kInputDecimalDigits, letters and numbers beyond the int range pass. Three
// calls share one sink, and only "0ab" may leave a message in it.
TEST_F(ValueTextsTest, CheckNumberInputOfAnotherClassChecksOnlyTheLeadingZero)
{
    test::ScriptedMessageSink sink;
    EXPECT_EQ(CheckNumberInput("abc", 0, false), 1);
    EXPECT_EQ(CheckNumberInput("99999999999", 0, false), 1);
    EXPECT_EQ(CheckNumberInput("0ab", 0, false), 0);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"N699"});
}

// Halves go away from zero on both sides, so -2.5 becomes -3. Values beyond the 64-bit range stop
// at its limits and a NaN gives 0, since a plain cast is undefined for them.
TEST(ValueTexts, RoundToIntRoundsHalfAwayFromZero)
{
    struct Case {
        double value;
        int64_t result;
    };
    // The case 0.49999999999999994 catches rounding by adding 0.5: that sum is already 1.0 in
    // double precision and would give 1 instead of 0.
    for (const Case& c : std::vector<Case>{{2.5, 3},
                                           {-2.5, -3},
                                           {2.4999, 2},
                                           {-2.4999, -2},
                                           {0.5, 1},
                                           {-0.5, -1},
                                           {0.49999999999999994, 0},
                                           {0.0, 0},
                                           {std::numeric_limits<double>::quiet_NaN(), 0},
                                           {1e300, std::numeric_limits<int64_t>::max()},
                                           {-1e300, std::numeric_limits<int64_t>::min()},
                                           {std::numeric_limits<double>::infinity(), std::numeric_limits<int64_t>::max()}})
        EXPECT_EQ(RoundToInt(c.value), c.result) << c.value;
}

// The first of two equal numbers wins, so 4 is found at index 0 and not at 2. A failed search
// returns null and sets the index to -1, also for an empty list, so the caller's old index never
// survives.
TEST(ValueTexts, FindEntryByNumber)
{
    auto list = MakeList({4, 9, 4});
    int index = 7;
    EXPECT_EQ(FindEntryByNumber(4, list, NumberOf, &index), list[0].get());
    EXPECT_EQ(index, 0);
    EXPECT_EQ(FindEntryByNumber(9, list, NumberOf, &index), list[1].get());
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindEntryByNumber(5, list, NumberOf, &index), nullptr);
    EXPECT_EQ(index, -1);
    auto empty = MakeList({});
    index = 7;
    EXPECT_EQ(FindEntryByNumber(0, empty, NumberOf, &index), nullptr);
    EXPECT_EQ(index, -1);
}

// Given a place for the free number, the function stores the lowest unused one from 0 upwards and
// returns null. In {0, 1, 3} that is 2. Negative numbers and gaps do not disturb the search: {0,
// 40000, -5} gives 1.
TEST(ValueTexts, FindFreeNumberGivesTheLowestFreeNumber)
{
    struct Case {
        std::vector<int> numbers;
        int free;
    };
    for (const Case& c : std::vector<Case>{{{0, 1, 3}, 2}, {{}, 0}, {{1, 2}, 0}, {{0, 40000, -5}, 1}}) {
        auto list = MakeList(c.numbers);
        int free = 99;
        EXPECT_EQ(FindFreeNumber(0, false, list, NumberOf, &free), nullptr);
        EXPECT_EQ(free, c.free);
    }
    // With each number from 0 to kHighestListNumber in use, the answer is -1, so callers must
    // check it before they use it as a number.
    std::vector<int> all;
    for (int n = 0; n <= kHighestListNumber; ++n)
        all.push_back(n);
    auto full = MakeList(all);
    int free = 99;
    FindFreeNumber(0, false, full, NumberOf, &free);
    EXPECT_EQ(free, -1);
}

// Without that place, the function returns the record with the next higher number, or the next
// lower one when going backwards. Past the end it wraps: from 3 in {0, 1, 3} it goes on to 0. The
// start need not be in the list, as 2 leads to 3 or back to 1. Neighbours are found by number and
// not by position, and a single record is its own neighbour.
TEST(ValueTexts, FindFreeNumberStepsToTheNeighbourAndWraps)
{
    struct Case {
        std::vector<int> numbers;
        int from;
        bool backwards;
        int found;  // -1: none
    };
    for (const Case& c : std::vector<Case>{{{0, 1, 3}, 3, false, 0},
                                           {{0, 1, 3}, 0, true, 3},
                                           {{0, 1, 3}, 1, false, 3},
                                           {{0, 1, 3}, 3, true, 1},
                                           {{0, 1, 3}, 2, false, 3},
                                           {{0, 1, 3}, 2, true, 1},
                                           {{3, 0, 1}, 0, false, 1},
                                           {{7}, 7, false, 7},
                                           {{7}, 7, true, 7},
                                           {{}, 0, false, -1},
                                           {{}, 0, true, -1}}) {
        auto list = MakeList(c.numbers);
        Numbered* record = FindFreeNumber(c.from, c.backwards, list, NumberOf);
        if (c.found < 0) {
            EXPECT_EQ(record, nullptr);
        } else {
            ASSERT_NE(record, nullptr) << "from " << c.from;
            EXPECT_EQ(record->number, c.found) << "from " << c.from << (c.backwards ? " backwards" : " forwards");
        }
    }
}

// One or two letters give the day or month as a number, three the short name and four the full
// name. A single "y" gives the year in two digits. Quoted text is copied, with a doubled quote
// standing for one quote. The era "gg" yields nothing, but the blank behind it stays, hence "
// 2024". The C locale fixes the names in English.
TEST(ValueTexts, DatePictureOfTheWindowsKind)
{
    const QDate date(2024, 3, 5);  // a Tuesday
    const QLocale locale = QLocale::c();
    struct Case {
        const char* picture;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{"dd.MM.yyyy", "05.03.2024"},
                                           {"d/M/yy", "5/3/24"},
                                           {"y", "24"},
                                           {"dddd, MMMM d", "Tuesday, March 5"},
                                           {"ddd MMM", "Tue Mar"},
                                           {"'day' dd", "day 05"},
                                           {"'it''s' d", "it's 5"},
                                           {"gg yyyy", " 2024"},
                                           {"", ""}})
        EXPECT_EQ(FormatDatePicture(date, c.picture, locale), c.text) << c.picture;
}

// The picture "yyyy" from the table yields the date part "2031"; a blank and the time follow. The
// time uses the short format of the system's locale, so the test builds its expectation from that
// locale instead of a fixed string.
TEST_F(ValueTextsTest, FormatNowDateTimeUsesThePictureOfText451AndTheInstalledClock)
{
    const QDateTime now(QDate(2031, 12, 31), QTime(0, 5, 0));
    // The replaced clock lasts as long as this object, so it has to stay in scope until the text
    // has been formatted.
    platform::ScopedWallClock clock(now);
    std::string text;
    FormatNowDateTime(text);
    const QLocale locale = QLocale::system();
    EXPECT_EQ(text, "2031 " + locale.toString(now.time(), locale.timeFormat(QLocale::ShortFormat)).toStdString());
}

TEST_F(ValueTextsTest, FormatNowDateTimeLimitsEachPart)
{
    // The fixture has already installed the table, and a change to it takes effect at the next
    // lookup. The letter x has no meaning in a date picture and is copied, which makes a date part
    // of 80 characters.
    m_table.Set(451, std::string(80, 'x'));
    std::string text;
    FormatNowDateTime(text);
    // The date part is cut to 49 characters and the separating blank is the fiftieth; the time
    // behind it depends on the system and is not compared.
    EXPECT_EQ(text.substr(0, 50), std::string(49, 'x') + " ");
}

namespace {

// Builds a form from pairs of text number and tag name; members not set here keep the values the
// constructor gives them.
std::unique_ptr<CFormList> MakeForm(int number, const std::vector<std::pair<int, std::string>>& entries)
{
    auto form = std::make_unique<CFormList>();
    form->m_formNumber = number;
    for (const auto& [text, tag] : entries) {
        auto entry = std::make_unique<COneFormEntry>();
        entry->m_textNumber = text;
        entry->m_tagName = tag;
        form->m_entries.push_back(std::move(entry));
    }
    return form;
}

// Puts each entry into one string such as "10:t1", so that order, number and tag can be compared
// at once.
std::vector<std::string> EntryTags(const CFormList& form)
{
    std::vector<std::string> tags;
    for (const auto& entry : form.m_entries)
        tags.push_back(std::to_string(entry->m_textNumber) + ":" + entry->m_tagName);
    return tags;
}

}  // namespace

// These overloads need no accessor because they go by the form's m_formNumber. With the forms 3, 0
// and 1 in that order, the free number is 2, the step forward from 3 wraps to form 0 and the step
// back from 0 wraps to form 3.
TEST(ValueTexts, PrintFormsAreFoundByTheirNumber)
{
    std::vector<std::unique_ptr<CFormList>> forms;
    forms.push_back(MakeForm(3, {}));
    forms.push_back(MakeForm(0, {}));
    forms.push_back(MakeForm(1, {}));
    int index = 9;
    EXPECT_EQ(FindEntryByNumber(1, forms, &index), forms[2].get());
    EXPECT_EQ(index, 2);
    EXPECT_EQ(FindEntryByNumber(2, forms, &index), nullptr);
    EXPECT_EQ(index, -1);
    int free = 9;
    EXPECT_EQ(FindFreeNumber(0, false, forms, &free), nullptr);
    EXPECT_EQ(free, 2);
    EXPECT_EQ(FindFreeNumber(3, false, forms), forms[1].get());
    EXPECT_EQ(FindFreeNumber(0, true, forms), forms[0].get());
}

// Only the entries go; the form number stays. A null form is accepted and does nothing.
TEST(ValueTexts, ClearObArrayEmptiesTheForm)
{
    auto form = MakeForm(4, {{1, "a"}, {2, "b"}});
    ClearObArray(form.get());
    EXPECT_TRUE(form->m_entries.empty());
    EXPECT_EQ(form->m_formNumber, 4);
    ClearObArray(nullptr);
}

// Entries are added behind those of the target, while the settings, the form number among them,
// replace the target's own. A caller that wants an exact copy must therefore empty the target
// first, and one that wants to keep its number must set it again afterwards.
TEST(ValueTexts, CopyPrintFormAppendsEntriesAndCopiesSettings)
{
    auto source = MakeForm(7, {{10, "t1"}, {11, "t2"}});
    source->m_titleText = 99;
    source->m_formType = 2;
    source->m_option1 = 1;
    source->m_option2 = 0;
    source->m_option3 = 1;
    source->m_dateTimeFormat = 5;
    auto target = MakeForm(1, {{3, "old"}});
    CopyPrintForm(source.get(), target.get());
    EXPECT_EQ(EntryTags(*target), (std::vector<std::string>{"3:old", "10:t1", "11:t2"}));
    EXPECT_EQ(target->m_formNumber, 7);
    EXPECT_EQ(target->m_titleText, 99);
    EXPECT_EQ(target->m_formType, 2);
    EXPECT_EQ(target->m_option1, 1);
    EXPECT_EQ(target->m_option2, 0);
    EXPECT_EQ(target->m_option3, 1);
    EXPECT_EQ(target->m_dateTimeFormat, 5);
    // The copies are the target's own.
    source->m_entries[0]->m_tagName = "changed";
    EXPECT_EQ(target->m_entries[1]->m_tagName, "t1");

    // A null on either side leaves the target as it is, still with three entries.
    CopyPrintForm(nullptr, target.get());
    CopyPrintForm(source.get(), nullptr);
    EXPECT_EQ(target->m_entries.size(), 3u);
    // Copying a form onto itself doubles it from three entries to six. The copying has to stop at
    // the entries present at the start, because the list it reads grows as it goes.
    CopyPrintForm(target.get(), target.get());
    EXPECT_EQ(target->m_entries.size(), 6u);
}
