/*
 * Checks the rules shared by the sheets of value displays and value entries: the preview texts of
 * a tag's limits, the tag classes offered, and the path of the general values from Load through an
 * edit to Store. The first frame button has no fixed style. On a display it stands for 3, on an
 * entry for 3 without and 0 with an input function, so most of the frame tests check what Store
 * writes for index 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/model/OneTagInfo.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"
#include "designer/objects/ValueSheetRules.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

using ValueSheetRules::GeneralValues;

// The five values all differ, so a preview that picks the wrong one is noticed. The 5 in m_digits1
// is the width that leading zeros fill.
COneTagInfo WordTag()
{
    COneTagInfo tag;
    tag.m_name = "LEVEL";
    tag.m_dataType = TagDataType::Word;
    tag.m_format = TagFormat::SignedDecimal;
    tag.m_maximum = 900;
    tag.m_upperLimit = 800;
    tag.m_preset = 42;
    tag.m_lowerLimit = 7;
    tag.m_minimum = -5;
    tag.m_digits1 = 5;
    return tag;
}

TEST(ValueSheetRules, ThePreviewsShowTheFiveValuesInTheLooksOfTheirRanges)
{
    const COneTagInfo tag = WordTag();
    std::string shown;
    for (const ValueSheetRules::Preview& preview : ValueSheetRules::Previews())
        shown += std::to_string(preview.control) + ":" + std::to_string(preview.state) + "=" +
                 ValueSheetRules::PreviewText(tag, preview.limitValue, false, nullptr) + ";";
    // Each part reads control:state=value. The two upper values use state 0, the preset state 1
    // and the two lower values state 2.
    EXPECT_EQ(shown, "1026:0=900;1027:0=800;1112:1=42;1029:2=7;1030:2=-5;");
}

TEST(ValueSheetRules, LeadingZerosPadThePreviewsToTheDisplayWidth)
{
    const COneTagInfo tag = WordTag();
    EXPECT_EQ(ValueSheetRules::PreviewText(tag, COneTagInfo::kValuePreset, true, nullptr), "00042");
    EXPECT_EQ(ValueSheetRules::PreviewText(tag, COneTagInfo::kValuePreset, false, nullptr), "42");
}

TEST(ValueSheetRules, LimitsFromOtherTagsShowTheirValues)
{
    COneTagInfo tag = WordTag();
    // In this mode the tag's own limit of 800 is ignored and the limit of the tag named HIGH is
    // looked up through the view, giving 321 padded to five digits.
    tag.m_limitMode = COneTagInfo::kLimitsFromTags;
    tag.m_upperTagName = "HIGH";
    COneTagInfo high = WordTag();
    high.m_upperLimit = 321;
    // A minimal project that knows a single tag; any other name yields null.
    struct View : COneTagInfo::ProjectView {
        const COneTagInfo* high = nullptr;
        const COneTagInfo* FindTagByName(const std::string& name) const override
        {
            return name == "HIGH" ? high : nullptr;
        }
    } view;
    view.high = &high;
    EXPECT_EQ(ValueSheetRules::PreviewText(tag, COneTagInfo::kValueUpperLimit, true, &view), "00321");
}

TEST(ValueSheetRules, TheDisplayListsClassesZeroAndTwoTheEntryZeroAndOne)
{
    const auto display = ValueSheetRules::DisplayTagClasses();
    const auto entry = ValueSheetRules::EntryTagClasses();
    EXPECT_TRUE(display.class0 && display.class2 && !display.class1);
    EXPECT_TRUE(entry.class0 && !entry.class2 && entry.class1);
}

struct EntryCase {
    const char* name;
    int storedFrame;
    int function;
    int shownFrame;
    int chosenFunction;
    int storedBack;
};

class ValueEntryFrame : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ValueEntryFrame, TheFirstButtonIsSunkenWithoutAndRaisedWithAFunction)
{
    const EntryCase& c = GetParam();
    CVfValueEntry record(1);
    record.m_headStyle = c.storedFrame;
    record.m_inputSwitch = c.function;
    GeneralValues values = ValueSheetRules::Load(record);
    EXPECT_EQ(values.frameIndex, c.shownFrame);
    values.function = c.chosenFunction;
    ValueSheetRules::Store(values, record);
    EXPECT_EQ(record.m_headStyle, c.storedBack);
    EXPECT_EQ(record.m_inputSwitch, c.chosenFunction);
}

// Stored styles 0 and 3 both show as index 0, and the function chosen last decides which is
// written. Choosing function 12 turns 3 into 0, and dropping it turns 0 into 3. Styles 1 and 2
// have buttons of their own and ignore the function.
INSTANTIATE_TEST_SUITE_P(Cases, ValueEntryFrame,
                         ::testing::Values(EntryCase{"SunkenWithoutFunction", 3, 0, 0, 0, 3},
                                           EntryCase{"FunctionChosenRaises", 3, 0, 0, 12, 0},
                                           EntryCase{"RaisedKeptWithFunction", 0, 12, 0, 12, 0},
                                           EntryCase{"FunctionDroppedSinks", 0, 12, 0, 0, 3},
                                           EntryCase{"SingleLineEither", 1, 12, 1, 0, 1},
                                           EntryCase{"NoFrame", 2, 0, 2, 0, 2}),
                         test::CaseName);

TEST(ValueSheetRules, AValueDisplayStoresTheFirstButtonAsSunken)
{
    CVfValueDisplay record(1);
    record.m_headStyle = 1;
    record.m_displayFlag = 1;
    record.m_displayByte = 2;
    GeneralValues values = ValueSheetRules::Load(record);
    EXPECT_EQ(values.frameIndex, 1);
    EXPECT_EQ(values.leadingZeros, 1);
    EXPECT_EQ(values.textPosition, 2);
    // The record opens at index 1, so going to 0 is a real change and writes style 3, the sunken
    // frame.
    values.frameIndex = 0;
    values.leadingZeros = 0;
    values.textPosition = 1;
    ValueSheetRules::Store(values, record);
    EXPECT_EQ(record.m_headStyle, 3);
    EXPECT_EQ(record.m_displayFlag, 0);
    EXPECT_EQ(record.m_displayByte, 1);
}

// A frame the first button stands for without being it (a raised frame on a value display,
// a sunken one on an entry with an input function) stays as stored while it is untouched.
TEST(ValueSheetRules, AnUntouchedFrameKeepsTheStyleTheFirstButtonOnlyStandsFor)
{
    // Applying the button's rule here would turn 0 into 3, so merely loading and storing would
    // alter the record.
    CVfValueDisplay display(1);
    display.m_headStyle = 0;
    ValueSheetRules::Store(ValueSheetRules::Load(display), display);
    EXPECT_EQ(display.m_headStyle, 0);

    // The opposite case: with an input function the rule would turn 3 into 0.
    CVfValueEntry entry(1);
    entry.m_headStyle = 3;
    entry.m_inputSwitch = 1;
    ValueSheetRules::Store(ValueSheetRules::Load(entry), entry);
    EXPECT_EQ(entry.m_headStyle, 3);
}

TEST(ValueSheetRules, ATextPositionBeyondTheComboShowsTheFirstEntry)
{
    CVfValueDisplay record(1);
    record.m_displayByte = 5;
    // The stored 5 has no matching entry, so index 0 is shown instead of an invalid selection.
    EXPECT_EQ(ValueSheetRules::Load(record).textPosition, 0);
}

TEST(ValueSheetRules, TouchOptionsAreStoredEvenWithoutAFunction)
{
    CVfValueEntry record(1);
    GeneralValues values;
    values.delayedTouch = 1;
    values.doubleTouch = 0;
    ValueSheetRules::Store(values, record);
    // Whether the options are enabled depends on the function, but Store writes them without
    // asking.
    EXPECT_EQ(record.m_frameSwitchA, 1);
    EXPECT_FALSE(ValueSheetRules::TouchOptionsEnabled(0));
    EXPECT_TRUE(ValueSheetRules::TouchOptionsEnabled(3));
}

TEST(ValueSheetRules, TheStateLabelsAreTheThreeRangeTexts)
{
    const auto& ids = ValueSheetRules::StateLabelIds();
    EXPECT_EQ(ids[0], 33102u);
    EXPECT_EQ(ids[2], 33104u);
}

}  // namespace
