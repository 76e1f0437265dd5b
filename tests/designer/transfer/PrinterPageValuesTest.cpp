/*
 * Pins down how the printer settings of a page are filled and checked: start values, defaults,
 * access by entry number, and the fit of the columns into the line. SetValue and GetValue
 * translate between entry values and fields, turning some flags round on the way, while Check
 * works on the fields and returns message numbers. Each test makes its own page, so they share no
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/transfer/PrinterPageValues.h"
#include "support/CaseNames.h"

namespace {

using platform::PrinterPageValues;

// A new page is not a page of defaults: its baud rate is 1200, and 9600 appears only after
// SetDefaults.
TEST(PrinterPageValues, ANewPageHoldsZerosAndBaudRate1200)
{
    PrinterPageValues page;
    EXPECT_EQ(page.baudRate, 1200);
    EXPECT_EQ(page.noPrinter, 0);
    EXPECT_EQ(page.lineWidth, 0);
    EXPECT_EQ(page.number, 0);
}

TEST(PrinterPageValues, DefaultsAreThoseOfTheOldSettings)
{
    PrinterPageValues page;
    page.SetDefaults();
    std::vector<int> values;
    for (int n = 0; n < PrinterPageValues::kValueCount; ++n) {
        int value = -1;
        EXPECT_TRUE(page.GetValue(n, &value));
        values.push_back(value);
    }
    // These are entry values, not fields. The 0 at entry 0 means noPrinter is 1, and the 1 at
    // entries 6 and 7 means twoLine and option are 0.
    EXPECT_EQ(values, (std::vector<int>{0, 9600, 40, 18, 21, 79, 1, 1, 750}));
}

// The member pointer lets one test body look at a different field in each row. The stored number
// differs from the value for entries 0, 6 and 7, which are kept turned round.
struct ValueCase {
    const char* name;
    int entry;
    int value;
    int PrinterPageValues::*field;
    int stored;
};
using test::PrintTo;

class PrinterPageValue : public testing::TestWithParam<ValueCase> {};

TEST_P(PrinterPageValue, IsStoredAndGivenBackByItsNumber)
{
    const ValueCase& c = GetParam();
    PrinterPageValues page;
    page.SetValue(c.entry, c.value);
    EXPECT_EQ(page.*c.field, c.stored);
    int back = -1;
    ASSERT_TRUE(page.GetValue(c.entry, &back));
    // GetValue has to undo what SetValue did: 1 for entry 7 is stored as 0 and must come back as
    // 1.
    EXPECT_EQ(back, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterPageValue,
    testing::Values(ValueCase{"PrinterPresent", 0, 1, &PrinterPageValues::noPrinter, 0},
                    ValueCase{"NoPrinter", 0, 0, &PrinterPageValues::noPrinter, 1},
                    ValueCase{"BaudRate", 1, 4800, &PrinterPageValues::baudRate, 4800},
                    ValueCase{"TextColumn", 2, 33, &PrinterPageValues::textWidth, 33},
                    ValueCase{"UnitColumn", 3, 7, &PrinterPageValues::unitWidth, 7},
                    ValueCase{"ValueColumn", 4, 9, &PrinterPageValues::valueWidth, 9},
                    ValueCase{"LineWidth", 5, 120, &PrinterPageValues::lineWidth, 120},
                    ValueCase{"OneLine", 6, 1, &PrinterPageValues::twoLine, 0},
                    ValueCase{"TwoLines", 6, 0, &PrinterPageValues::twoLine, 1},
                    ValueCase{"FirstOption", 7, 1, &PrinterPageValues::option, 0},
                    ValueCase{"SecondOption", 7, 0, &PrinterPageValues::option, 1},
                    ValueCase{"OptionNumber", 8, 750, &PrinterPageValues::number, 750}),
    test::CaseName);

TEST(PrinterPageValues, AnUnknownNumberChangesNothing)
{
    PrinterPageValues page;
    page.SetDefaults();
    const PrinterPageValues before = page;
    // Entries run from 0 to 8, so 9 and -1 lie just outside at either end.
    page.SetValue(9, 5);
    page.SetValue(-1, 5);
    EXPECT_EQ(page, before);
    int value = 42;
    EXPECT_FALSE(page.GetValue(9, &value));
    EXPECT_EQ(value, 42);
}

// The messages are compared in order, and an empty list means that the widths fit.
struct CheckCase {
    const char* name;
    int twoLine;
    int line;
    int text;
    int value;
    int unit;
    std::vector<unsigned> messages;
};

class PrinterPageCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(PrinterPageCheck, FitsTheColumnsIntoTheLine)
{
    const CheckCase& c = GetParam();
    PrinterPageValues page;
    page.twoLine = c.twoLine;
    page.lineWidth = c.line;
    page.textWidth = c.text;
    page.valueWidth = c.value;
    page.unitWidth = c.unit;
    EXPECT_EQ(page.Check(), c.messages);
}

// On one line the three columns add up: 40 + 21 + 18 = 79 just fits 79. On two lines the text
// stands alone, and value and unit share the other, so 21 + 20 = 41 is too wide for 40. A line of
// 300 exceeds the limit of 255, and 490 comes before 399. In the last row the sum is 4294967296,
// which would wrap to 0 in 32 bits and seem to fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterPageCheck,
    testing::Values(CheckCase{"TwoLinesFit", 1, 40, 40, 21, 18, {}},
                    CheckCase{"OneLineTooNarrow", 0, 40, 40, 21, 18, {399}},
                    CheckCase{"OneLineFits", 0, 79, 40, 21, 18, {}},
                    CheckCase{"TwoLinesTextTooWide", 1, 40, 41, 1, 1, {399}},
                    CheckCase{"TwoLinesValueAndUnitTooWide", 1, 40, 1, 21, 20, {399}},
                    CheckCase{"LineWidth255", 0, 255, 1, 1, 1, {}},
                    CheckCase{"LineWidth256", 0, 256, 1, 1, 1, {490}},
                    CheckCase{"BothMessages", 0, 300, 300, 1, 1, {490, 399}},
                    CheckCase{"SumsDoNotWrap", 0, 255, 2147483647, 2147483647, 2, {399}}),
    test::CaseName);

}  // namespace
