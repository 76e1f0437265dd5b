/*
 * Checks how the grid settings travel between the project information and the settings page, and
 * how zoom entries and grid numbers are read from text. Read turns the stored fields into an
 * EditorGridSettings and Write puts them back; the grid mode is the one value packed into a flag
 * word, so it has tests of its own in both directions. The zoom tests go from a factor to a list
 * position and from an entry's text to a factor.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "designer/model/ProjInfo.h"
#include "designer/settings/EditorSettings.h"

// The editor settings page's values against the project information, the zoom list and
// the data check of the grid fields.

namespace {

struct DisplayCase {
    const char* name;
    int32_t storedFlags;
    int display;
};

void PrintTo(const DisplayCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class GridDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

// Bit 0 switches the grid on and bit 1 puts it over the objects, but bit 1 counts only together
// with bit 0: 0x1 gives mode 1, 0x3 gives mode 2 and 0x2 alone gives mode 0. Higher bits do not
// take part, so 0x101 reads like 0x1.
TEST_P(GridDisplayTest, TheDisplayModeIsBitsZeroAndOneOfTheFlagWord)
{
    CProjInfo info;
    info.m_gridFlags = GetParam().storedFlags;
    EXPECT_EQ(EditorSettings::Read(info).gridDisplay, GetParam().display);
}

INSTANTIATE_TEST_SUITE_P(Flags, GridDisplayTest,
                         ::testing::Values(DisplayCase{"NoGrid", 0x0, 0}, DisplayCase{"BehindTheObjects", 0x1, 1},
                                           DisplayCase{"OverTheObjects", 0x3, 2},
                                           DisplayCase{"OverBitWithoutGrid", 0x2, 0},
                                           DisplayCase{"OtherBitsIgnored", 0x101, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    int32_t storedFlags;
    int display;
    int32_t writtenFlags;
};

void PrintTo(const WriteCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class GridWriteTest : public ::testing::TestWithParam<WriteCase> {};

// Write may change only the two low bits of the stored word. With 0x703 and mode 1, bit 1 is
// cleared, bit 0 stays and 0x700 is carried over, which gives 0x701.
TEST_P(GridWriteTest, WritingTheModeKeepsTheWordsOtherBits)
{
    CProjInfo info;
    info.m_gridFlags = GetParam().storedFlags;
    // Starting from what Read returns keeps the other settings at the project's values, so the
    // mode is the only difference handed to Write.
    EditorGridSettings settings = EditorSettings::Read(info);
    settings.gridDisplay = GetParam().display;
    EditorSettings::Write(settings, info);
    EXPECT_EQ(info.m_gridFlags, GetParam().writtenFlags);
}

INSTANTIATE_TEST_SUITE_P(Flags, GridWriteTest,
                         ::testing::Values(WriteCase{"OffToBehind", 0x0, 1, 0x1}, WriteCase{"OffToOver", 0x0, 2, 0x3},
                                           WriteCase{"OverToOff", 0x3, 0, 0x0},
                                           WriteCase{"OverToBehindKeepsHighBits", 0x703, 1, 0x701},
                                           WriteCase{"BehindToOffKeepsHighBits", 0x105, 0, 0x104}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorSettingsTest, TheFiveValuesGoOneToOneBetweenPageAndProject)
{
    CProjInfo info;
    // The five values all differ, so two fields swapped in Read would show up.
    info.m_gridSpacing = 33;
    info.m_gridColor = 17;
    info.m_gridStyle = 1;
    info.m_snapToGrid = 0;
    info.m_snapGridSize = 7;
    const EditorGridSettings read = EditorSettings::Read(info);
    EXPECT_EQ(read.gridSpacing, 33);
    EXPECT_EQ(read.gridColor, 17);
    EXPECT_EQ(read.gridStyle, 1);
    EXPECT_EQ(read.snapToGrid, 0);
    EXPECT_EQ(read.snapGridSize, 7);
    // The round trip goes into a fresh project, so equal settings can only come from what Write
    // stored there or from values that were the defaults anyway.
    CProjInfo other;
    EditorSettings::Write(read, other);
    EXPECT_EQ(EditorSettings::Read(other), read);
}

struct ZoomCase {
    const char* name;
    double zoom;
    // Zero-based position in kZoomEntries, or -1 when no entry stands for the zoom.
    int entry;
};

void PrintTo(const ZoomCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class ZoomEntryTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomEntryTest, TheEntryReadingTheZoomIsSelected)
{
    EXPECT_EQ(EditorSettings::ZoomEntryIndex(GetParam().zoom), GetParam().entry);
}

// The value just below 1.4 stands for a zoom that came out of a calculation. Times 100 it is
// slightly under 140, so cutting it to an integer would give 139 and find no entry; the lookup has
// to round or allow a tolerance.
INSTANTIATE_TEST_SUITE_P(Zooms, ZoomEntryTest,
                         ::testing::Values(ZoomCase{"Twenty", 0.2, 0}, ZoomCase{"Hundred", 1.0, 4},
                                           ZoomCase{"HundredForty", 1.4, 6},
                                           ZoomCase{"HundredFortyComputedJustBelow", 1.4 - 1e-15, 6}, ZoomCase{"TwoFifty", 2.5, 10},
                                           ZoomCase{"FiveHundred", 5.0, 15}, ZoomCase{"NotListed", 1.3, -1},
                                           ZoomCase{"TooLarge", 6.0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorSettingsTest, TheZoomListHoldsItsSixteenEntriesInOrder)
{
    // Stops the test on a wrong size, before the fixed positions below are read.
    ASSERT_EQ(EditorSettings::kZoomEntries.size(), 16u);
    EXPECT_STREQ(EditorSettings::kZoomEntries.front(), "20%");
    EXPECT_STREQ(EditorSettings::kZoomEntries[9], "200%");
    EXPECT_STREQ(EditorSettings::kZoomEntries[10], "250%");
    EXPECT_STREQ(EditorSettings::kZoomEntries.back(), "500%");
}

TEST(EditorSettingsTest, AnEntryGivesItsNumberByAHundredAndAnEntryWithoutOneChangesNothing)
{
    // 1.3 is in no tested entry, so the 2.5 seen after the first call must come from it. The
    // failing calls that follow must leave that 2.5 in place; "120" fails because it lacks the
    // percent sign.
    double zoom = 1.3;
    EXPECT_TRUE(EditorSettings::ZoomOfEntry("250%", &zoom));
    EXPECT_DOUBLE_EQ(zoom, 2.5);
    EXPECT_FALSE(EditorSettings::ZoomOfEntry("%", &zoom));
    EXPECT_FALSE(EditorSettings::ZoomOfEntry("120", &zoom));
    EXPECT_FALSE(EditorSettings::ZoomOfEntry("", &zoom));
    EXPECT_DOUBLE_EQ(zoom, 2.5);
}

struct GridValueCase {
    const char* name;
    const char* text;
    bool accepted;
    // Looked at only when accepted is true; rejected cases carry a 0 that is not compared.
    int value;
};

void PrintTo(const GridValueCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class GridValueTest : public ::testing::TestWithParam<GridValueCase> {};

// Both ends of the range are accepted: 2 and 1000 pass, 1 and 1001 do not. Blanks around the
// number are allowed, while a letter after it, as in "2a", refuses the whole text instead of
// yielding 2.
TEST_P(GridValueTest, TheDataCheckTakesTwoToAThousand)
{
    // -1 lies outside the accepted range, so finding it again after a refusal shows that the
    // output was not written.
    int value = -1;
    EXPECT_EQ(EditorSettings::ParseGridValue(GetParam().text, &value), GetParam().accepted);
    EXPECT_EQ(value, GetParam().accepted ? GetParam().value : -1);
}

INSTANTIATE_TEST_SUITE_P(Values, GridValueTest,
                         ::testing::Values(GridValueCase{"One", "1", false, 0}, GridValueCase{"Two", "2", true, 2},
                                           GridValueCase{"Thousand", "1000", true, 1000},
                                           GridValueCase{"ThousandOne", "1001", false, 0},
                                           GridValueCase{"Empty", "", false, 0},
                                           GridValueCase{"Letters", "2a", false, 0},
                                           GridValueCase{"Negative", "-5", false, 0},
                                           GridValueCase{"Blanks", " 20 ", true, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
