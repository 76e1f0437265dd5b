/*
 * Checks the rules behind the bargraph property sheet without opening a window. Values are loaded
 * from a record, changed as the sheet would change them and stored back, and the tests follow them
 * into the record fields. The other rules work on plain numbers: the word that packs the sources
 * of three marks, the order of the mark constants, their defaults and permitted input, and the
 * option bits. Cases that differ only in their numbers run from tables.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "designer/model/OneTagInfo.h"
#include "designer/model/VfBargraph.h"
#include "designer/objects/BargraphSheetRules.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

namespace Rules = BargraphSheetRules;

// The stored frame and function go into the record, the shown frame is the choice the sheet must
// display, and the last number is what must be in the record after storing.
struct GeneralCase {
    const char* name;
    int storedFrame;
    int function;
    int shownFrame;
    int storedBack;
};

class BargraphFrame : public ::testing::TestWithParam<GeneralCase> {};

// Showing the sheet changes nothing: an untouched frame is stored back as it was.
TEST_P(BargraphFrame, AnUntouchedFrameIsStoredBackAsItWas)
{
    const GeneralCase& c = GetParam();
    CVfBargraph record;
    record.m_headStyle = c.storedFrame;
    record.m_inputSwitch = c.function;
    Rules::GeneralValues values = Rules::LoadGeneral(record);
    EXPECT_EQ(values.frameChoice, c.shownFrame);
    // Nothing was changed since loading, yet stored frames 3 and 0 are both shown as choice 0.
    // Storing therefore cannot go by the choice alone, or one of the two would turn into the
    // other.
    Rules::StoreGeneral(values, record);
    EXPECT_EQ(record.m_headStyle, c.storedBack);
}

INSTANTIATE_TEST_SUITE_P(Cases, BargraphFrame,
                         ::testing::Values(GeneralCase{"SunkenShownFirst", 3, 0, 0, 3},
                                           GeneralCase{"RaisedWithoutFunctionStaysRaised", 0, 0, 0, 0},
                                           GeneralCase{"FirstWithFunctionStaysRaised", 0, 4, 0, 0},
                                           GeneralCase{"SingleLine", 1, 0, 1, 1}, GeneralCase{"NoFrame", 2, 4, 2, 2}),
                         test::CaseName);

// Only one switch of each pair is set, so a swap would be noticed: delayedTouch reaches
// m_frameSwitchA and leaves B at 0, while scaleB reaches m_positionSwitchB and leaves A at 0.
TEST(BargraphSheetRules, GeneralValuesReachTheirRecordFields)
{
    CVfBargraph record;
    Rules::GeneralValues values;
    values.delayedTouch = 1;
    values.keptOption = 1;
    values.direction = 2;
    values.function = 9;
    values.scaleB = 1;
    values.scaleColor = 17;
    values.scaleDivisions = 40;
    Rules::StoreGeneral(values, record);
    EXPECT_EQ(record.m_frameSwitchA, 1);
    EXPECT_EQ(record.m_frameSwitchB, 0);
    EXPECT_EQ(record.m_generalOption, 1);
    EXPECT_EQ(record.m_styleByte, 2);
    EXPECT_EQ(record.m_inputSwitch, 9);
    EXPECT_EQ(record.m_positionSwitchA, 0);
    EXPECT_EQ(record.m_positionSwitchB, 1);
    EXPECT_EQ(record.m_secondColor, 17);
    EXPECT_EQ(record.m_countByte, 40);
    const Rules::GeneralValues back = Rules::LoadGeneral(record);
    EXPECT_EQ(back.scaleColor, 17);
    EXPECT_EQ(back.direction, 2);
}

// Directions 0 and 1 use captions 33048 and 33049, directions 2 and 3 use 33050 and 33051.
TEST(BargraphSheetRules, TheScaleCaptionsFollowTheDirectionPair)
{
    EXPECT_EQ(Rules::ScaleCaptionsOf(0).scaleA, 33048u);
    EXPECT_EQ(Rules::ScaleCaptionsOf(1).scaleB, 33049u);
    EXPECT_EQ(Rules::ScaleCaptionsOf(2).scaleA, 33050u);
    EXPECT_EQ(Rules::ScaleCaptionsOf(3).scaleB, 33051u);
}

// markModes is the packed source word, lower and upper are the constants to compare, and message
// is the text number expected, with 0 for no complaint.
struct MarkCase {
    const char* name;
    int markModes;
    int lower;
    int upper;
    unsigned message;
};

class BargraphMarkOrder : public ::testing::TestWithParam<MarkCase> {};

// With 0x11 the lower and upper marks are both constants: 5 and 10 pass, 10 and 10 give message
// 911. With 0x21 the upper mark comes from a tag, so its constant is not compared.
TEST_P(BargraphMarkOrder, OnlyTwoConstantMarksMustBeInOrder)
{
    const MarkCase& c = GetParam();
    Rules::OptionValues values;
    values.markModes = c.markModes;
    // The middle constant stays 0 in every case. Lower 5 and upper 10 still pass, so the middle
    // mark takes no part in the order.
    values.constants = {c.lower, 0, c.upper};
    EXPECT_EQ(Rules::CheckMarkOrder(values), c.message);
}

// Lower mark bits 0-1, middle 2-3, upper 4-5; 1 constant, 2 tag.
INSTANTIATE_TEST_SUITE_P(Cases, BargraphMarkOrder,
                         ::testing::Values(MarkCase{"InOrder", 0x11, 5, 10, 0u}, MarkCase{"Equal", 0x11, 10, 10, 911u},
                                           MarkCase{"Reversed", 0x11, 11, 10, 911u},
                                           MarkCase{"SignedCompare", 0x11, -3, 2, 0u},
                                           MarkCase{"UpperFromTag", 0x21, 10, 10, 0u},
                                           MarkCase{"MarksOffEqualConstants", 0x00, 0, 0, 0u},
                                           MarkCase{"OnlyMiddleMark", 0x04, 0, 0, 0u},
                                           MarkCase{"HigherBitsOnly", 0x100, 9, 1, 0u}),
                         test::CaseName);

TEST(BargraphSheetRules, SwitchingTheMarksTakesTheSourcesFromTheRadios)
{
    // Radio 0 means constant (1) and radio 1 means tag (2). The choices 0, 1, 0 give 1 + (2 << 2)
    // + (1 << 4) = 25, which is 0x19.
    EXPECT_EQ(Rules::SwitchMarks(0, true, {0, 1, 0}), 0x19);
    // Switching off clears the six mark bits and keeps the rest: 0x129 without 0x29 leaves 0x100.
    // The radios have no effect then.
    EXPECT_EQ(Rules::SwitchMarks(0x129, false, {1, 1, 1}), 0x100);
    EXPECT_TRUE(Rules::MarksOn(0x04));
    EXPECT_FALSE(Rules::MarksOn(0x100));
}

TEST(BargraphSheetRules, OnlyATagSourceSetsTheSourceRadio)
{
    // Source 2 for the upper mark gives 0x20, and source 1 for the lower mark adds 1. Setting one
    // mark must leave the others as they were.
    const int word = Rules::WithMarkSource(Rules::WithMarkSource(0, Rules::kUpper, 2), Rules::kLower, 1);
    EXPECT_EQ(word, 0x21);
    EXPECT_EQ(Rules::SourceRadioOf(word, Rules::kUpper), 1);
    EXPECT_EQ(Rules::SourceRadioOf(word, Rules::kLower), 0);
    // A mark that is off has source 0 and shows the same radio as a constant.
    EXPECT_EQ(Rules::SourceRadioOf(word, Rules::kMiddle), 0);
    // The old source must be cleared first; merely adding bits would turn 2 and 1 into 3.
    EXPECT_EQ(Rules::MarkSource(Rules::WithMarkSource(word, Rules::kUpper, 1), Rules::kUpper), 1);
}

TEST(BargraphSheetRules, DefaultConstantsAreTheTagsHighestAndLowestValues)
{
    COneTagInfo tag;
    // Larger than a 32-bit constant can hold, so the default for the upper mark is cut to
    // 2147483647.
    tag.m_maximum = 5000000000LL;
    tag.m_upperLimit = 80;
    tag.m_lowerLimit = 10;
    tag.m_minimum = -20;
    EXPECT_EQ(Rules::DefaultMarkConstant(tag, Rules::kUpper, nullptr), 2147483647);
    // The tag's minimum -20 counts, not its lower limit 10. The middle mark starts from the same
    // value.
    EXPECT_EQ(Rules::DefaultMarkConstant(tag, Rules::kLower, nullptr), -20);
    EXPECT_EQ(Rules::DefaultMarkConstant(tag, Rules::kMiddle, nullptr), -20);
}

struct InputCase {
    const char* name;
    int format;
    int dataType;
    int inputClass;
};

class BargraphConstantInput : public ::testing::TestWithParam<InputCase> {};

// Class 1 lets a sign be typed and class 32 takes digits only. Format and data type decide
// together: an unsigned word gives 32, but an unsigned double word gives 1.
TEST_P(BargraphConstantInput, UnsignedTagsTakeDigitsOnly)
{
    const InputCase& c = GetParam();
    COneTagInfo tag;
    tag.m_format = c.format;
    tag.m_dataType = c.dataType;
    EXPECT_EQ(Rules::ConstantInputClass(&tag), c.inputClass);
}

INSTANTIATE_TEST_SUITE_P(Cases, BargraphConstantInput,
                         ::testing::Values(InputCase{"SignedWord", TagFormat::SignedDecimal, TagDataType::Word, 1},
                                           InputCase{"UnsignedWord", TagFormat::UnsignedDecimal, TagDataType::Word, 32},
                                           InputCase{"HexByte", TagFormat::Hexadecimal, TagDataType::Byte, 32},
                                           InputCase{"UnsignedDoubleWord", TagFormat::UnsignedDecimal,
                                                     TagDataType::DoubleWord, 1}),
                         test::CaseName);

TEST(BargraphSheetRules, WithoutATagTheConstantsTakeASign)
{
    EXPECT_EQ(Rules::ConstantInputClass(nullptr), 1);
}

TEST(BargraphSheetRules, TheOptionWordHoldsTheThreeBlinkBits)
{
    // Bits count from 0, so true, false, true gives 1 + 4 = 5. In 6 (binary 110) bit 1 is set and
    // bit 0 is clear.
    EXPECT_EQ(Rules::OptionWord(true, false, true), 5);
    EXPECT_TRUE(Rules::OptionBit(6, 1));
    EXPECT_FALSE(Rules::OptionBit(6, 0));
}

TEST(BargraphSheetRules, OptionValuesRoundTripThroughTheRecord)
{
    CVfBargraph record;
    Rules::OptionValues values;
    values.constants = {1, 2, 3};
    values.tags = {"LOW", "MID", "HIGH"};
    values.backColor = 4;
    values.barColor1 = 5;
    values.barColor2 = 6;
    values.barColor3 = 7;
    values.options = 3;
    // Lower and upper marks from tags, the middle one a constant: 2 + (1 << 2) + (2 << 4) = 0x26.
    values.markModes = 0x26;
    Rules::StoreOptions(values, record);
    // Array positions start at 0 and record fields at 1, so constants[2] belongs in m_markValue3
    // and tags[0] in m_markTag1.
    EXPECT_EQ(record.m_markValue3, 3);
    EXPECT_EQ(record.m_markTag1, "LOW");
    EXPECT_EQ(record.m_barOption, 3);
    EXPECT_EQ(record.m_markSources, 0x26);
    const Rules::OptionValues back = Rules::LoadOptions(record);
    EXPECT_EQ(back.tags[2], "HIGH");
    EXPECT_EQ(back.barColor2, 6);
    EXPECT_EQ(back.backColor, 4);
}

}  // namespace
