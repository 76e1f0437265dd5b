/*
 * Pins down the arithmetic and decisions behind a bar of character buttons: cell and glyph sizes,
 * the code a button stands for, what a code does to the text, and how the buttons wrap when an
 * edge is dragged. The functions under test take plain values, so there is no fixture and the
 * tests share no state. Short sequences stand in plain tests; codes, code pages and extents run as
 * tables of named cases.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "designer/tags/KeyBarRules.h"
#include "support/CaseNames.h"

namespace {

using KeyBarRules::KeyAction;

TEST(KeyBarRules, DefaultButtonSizeGivesTheSpecifiedCellsAndGlyphs)
{
    // Starts as false so that the first expectation proves the call set it. A size of 0 means none
    // was given: the call answers with the default 27 and raises the flag. A given size such as 33
    // comes back as it is and the flag is cleared.
    bool store = false;
    const int size = KeyBarRules::ButtonSize(0, &store);
    EXPECT_EQ(size, 27);
    EXPECT_TRUE(store);
    const KeyBarRules::Sizes sizes = KeyBarRules::SizesOf(size);
    EXPECT_EQ(sizes.buttonWidth, 27);
    EXPECT_EQ(sizes.buttonHeight, 26);
    EXPECT_EQ(sizes.imageSize, 20);
    EXPECT_EQ(sizes.cellWidth, 20);
    EXPECT_EQ(sizes.cellHeight, 20);
    // The glyph height follows the same pattern as the button size: 0 yields a default, here 16
    // for a cell 20 high, and raises the flag, while 12 is kept and lowers it again.
    EXPECT_EQ(KeyBarRules::GlyphHeight(0, sizes.cellHeight, &store), 16);
    EXPECT_TRUE(store);
    EXPECT_EQ(KeyBarRules::GlyphHeight(12, sizes.cellHeight, &store), 12);
    EXPECT_FALSE(store);
    EXPECT_EQ(KeyBarRules::ButtonSize(33, &store), 33);
    EXPECT_FALSE(store);
}

TEST(KeyBarRules, ButtonCodesFollowTheHalfShown)
{
    // The second argument is the offset of the half on show. 1065 gives 1065 - 1000 = 65 in the
    // lower half and 65 + 128 = 193 in the upper one.
    EXPECT_EQ(KeyBarRules::CharCode(1065, 0), 65);
    EXPECT_EQ(KeyBarRules::CharCode(1065, 128), 193);
    // The offset flips between 0 and 128, so toggling twice returns to the half shown first.
    EXPECT_EQ(KeyBarRules::ToggleOffset(128), 0);
    EXPECT_EQ(KeyBarRules::ToggleOffset(0), 128);
}

// One code and the action expected for it. The name becomes part of the test name, so it must be
// unique in its table and hold only characters GoogleTest accepts there.
struct CodeCase {
    const char* name;
    int code;
    KeyAction action;
};
using test::PrintTo;

class KeyBarCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(KeyBarCodes, ControlCodesNeverReachTheText)
{
    EXPECT_EQ(KeyBarRules::ActionOfCode(GetParam().code), GetParam().action);
}

// Of the control codes listed only 8 and 13 have an effect. 127 lies above the blank and must
// still be dropped, so a plain test for 32 or more would not do. 193 and 255 show that the upper
// half is typed.
INSTANTIATE_TEST_SUITE_P(Cases, KeyBarCodes,
                         ::testing::Values(CodeCase{"Zero", 0, KeyAction::Nothing},
                                           CodeCase{"Backspace", 8, KeyAction::Backspace},
                                           CodeCase{"Tab", 9, KeyAction::Nothing},
                                           CodeCase{"LineFeed", 10, KeyAction::Nothing},
                                           CodeCase{"Return", 13, KeyAction::LineBreak},
                                           CodeCase{"Escape", 27, KeyAction::Nothing},
                                           CodeCase{"Blank", 32, KeyAction::Type},
                                           CodeCase{"LetterA", 65, KeyAction::Type},
                                           CodeCase{"Delete", 127, KeyAction::Nothing},
                                           CodeCase{"Upper", 193, KeyAction::Type},
                                           CodeCase{"Last", 255, KeyAction::Type}),
                         test::CaseName);

struct LeadCase {
    const char* name;
    int codePage;
    int code;
    bool lead;
};

class KeyBarLeadBytes : public ::testing::TestWithParam<LeadCase> {};

TEST_P(KeyBarLeadBytes, DoubleByteLeadsAreNoCharacters)
{
    EXPECT_EQ(KeyBarRules::IsLeadByte(GetParam().codePage, GetParam().code), GetParam().lead);
}

// The same byte can differ by code page: 0xC4 is a lead byte in 936 but a letter in 1252. Code
// page 932 has a gap between its two lead ranges, so 0x81 and 0xE0 are leads while 0xB1 between
// them is a single-byte katakana.
INSTANTIATE_TEST_SUITE_P(Cases, KeyBarLeadBytes,
                         ::testing::Values(LeadCase{"JapaneseLead", 932, 0x81, true},
                                           LeadCase{"JapaneseKatakana", 932, 0xB1, false},
                                           LeadCase{"JapaneseHighLead", 932, 0xE0, true},
                                           LeadCase{"ChineseLead", 936, 0xC4, true},
                                           LeadCase{"ChineseAscii", 936, 0x41, false},
                                           LeadCase{"KoreanLast", 949, 0xFE, true},
                                           LeadCase{"JohabLead", 1361, 0x84, true},
                                           LeadCase{"WesternHigh", 1252, 0xC4, false},
                                           LeadCase{"CyrillicHigh", 1251, 0xCF, false}),
                         test::CaseName);

TEST(KeyBarRules, StoredPositionOnlyWithBothCoordinates)
{
    // A coordinate of 0 counts as not stored, and one such coordinate rejects the pair. Negative
    // values are real positions, so the test must be against 0 and not for values above it.
    EXPECT_TRUE(KeyBarRules::UsesStoredPosition(10, 20));
    EXPECT_FALSE(KeyBarRules::UsesStoredPosition(0, 20));
    EXPECT_FALSE(KeyBarRules::UsesStoredPosition(10, 0));
    EXPECT_TRUE(KeyBarRules::UsesStoredPosition(-5, 20));
}

TEST(KeyBarRules, TooltipsOfTheSwitchAndTheirLength)
{
    EXPECT_EQ(KeyBarRules::SwitchTooltip(128), 811u);
    EXPECT_EQ(KeyBarRules::SwitchTooltip(0), 812u);
    // Texts are cut to 39 characters; a shorter one passes through unchanged.
    EXPECT_EQ(KeyBarRules::CutTooltip(QString(50, QLatin1Char('x'))).size(), 39);
    EXPECT_EQ(KeyBarRules::CutTooltip(QStringLiteral("ASCII - 65")), QStringLiteral("ASCII - 65"));
}

}  // namespace

namespace {

// The flag says which edge was dragged: extent is the bar's height when byHeight is set, otherwise
// its width. The last three fields are the expected columns and the pixel size of the grid.
struct WrapCase {
    const char* name;
    bool byHeight;
    int extent;
    int columns;
    int gridWidth;
    int gridHeight;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeyBarWrap : public ::testing::TestWithParam<WrapCase> {};

// Buttons 27 by 26: the 129 buttons wrap into the columns the dragged edge allows, and the
// bar takes the size of the rows they fill.
TEST_P(KeyBarWrap, TheButtonsWrapToTheDraggedEdgeAndTheBarHoldsEveryRow)
{
    const WrapCase& c = GetParam();
    const int columns =
        c.byHeight ? KeyBarRules::ColumnsForHeight(c.extent, 26) : KeyBarRules::ColumnsForWidth(c.extent, 27);
    EXPECT_EQ(columns, c.columns);
    // Uses the computed columns, not the expected ones, so the two functions are checked as a
    // chain.
    const KeyBarRules::GridSize grid = KeyBarRules::WrappedSize(columns, 27, 26);
    EXPECT_EQ(grid.width, c.gridWidth);
    EXPECT_EQ(grid.height, c.gridHeight);
}

// A width of 449 holds 449 / 27 = 16 whole columns, and 129 buttons then need 9 rows, the last one
// partly filled. 8 * 27 + 26 is one pixel short of a ninth column. A height of 88 holds 3 rows, so
// 129 / 3 = 43 columns; a height of 234 holds 9, and 129 / 9 is rounded up to 15. Extents below
// one button still give one column or one row, and the columns stop at 129.
INSTANTIATE_TEST_SUITE_P(Cases, KeyBarWrap,
                         ::testing::Values(WrapCase{"OpeningWidth", false, 449, 16, 432, 9 * 26},
                                           WrapCase{"NarrowerThanAButton", false, 10, 1, 27, 129 * 26},
                                           WrapCase{"WiderThanEveryButton", false, 5000, 129, 129 * 27, 26},
                                           WrapCase{"EightColumns", false, 8 * 27 + 26, 8, 216, 17 * 26},
                                           WrapCase{"HeightOfThreeRows", true, 3 * 26 + 10, 43, 43 * 27, 3 * 26},
                                           WrapCase{"HeightBelowARow", true, 5, 129, 129 * 27, 26},
                                           WrapCase{"HeightOfNineRows", true, 9 * 26, 15, 15 * 27, 9 * 26}),
                         test::CaseName);

}  // namespace
