/*
 * Checks the value display, a record with three states, a condition and a few fields of its own.
 * Small builders put the stored bytes together from states, condition and fields, and the tests
 * load them, store them and compare. One set of sample values serves the present form, the form of
 * mask 1.14 and the copy, so a single helper can check all three. A second context supplies
 * distinct default colours where the order of the colour pairs matters.
 */
#include <gtest/gtest.h>

#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfTestSupport.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Str;

namespace {

// Default colour pairs that the test palette tells apart: black 7, grey 8, white 9.
class ColorPairContext : public test::VfTestContext {
public:
    // The six entries are read as three pairs of foreground and background: black on grey, white
    // on black, grey on white. With the palette indexes above these are 7 on 8, 9 on 7 and 8 on 9.
    std::array<uint32_t, 6> GetDefaultStateColors() const override
    {
        return {0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xC0C0C0, 0xFFFFFF};
    }
};

// A state with value 11 + i, picture "s<i>", font 2, size 10, aligned right, colours
// 20 + i on 30 + i, options 1 and 0.
Bytes SampleState(int i, bool withFormat)
{
    // Only the first state names its class; the later ones refer back to it by number. State 0
    // must therefore come first in the list, and the 3 fits only a list that follows directly on
    // the record's own class.
    const Bytes tag = i == 0 ? test::NewClass("CStateVfObject") : test::KnownClass(3);
    return Cat(tag, withFormat ? I32(0) : Bytes{}, I32(11 + i), Str("s" + std::to_string(i)), I32(2), I32(10), I32(2),
               I32(20 + i), I32(30 + i), I32(0), I32(1), I32(0));
}

Bytes SampleStates(bool withFormat)
{
    return Cat(test::Count(3), SampleState(0, withFormat), SampleState(1, withFormat), SampleState(2, withFormat));
}

// The condition: disable tag "D" active when 1, no hide tag, disabled look and colour
// (the old layout had neither: a new condition's 0 and 7).
Bytes SampleCondition(int32_t look = 2, int32_t color = 5)
{
    // After the leading format word come the disable tag, the switches, the values, the look, the
    // colour and the hide tag. "#NONE" stands for a tag that is not used.
    return Cat(I32(1), Str("D"), I32(1), I32(1), I32(look), I32(color), Str("#NONE"));
}

// Tag "Level", head style 4, display flag 1, display byte 6.
Bytes CurrentForm(int32_t look = 2, int32_t color = 5)
{
    return Cat(test::NewClass("CVfValueDisplay"), I32(1), SampleStates(true), SampleCondition(look, color), Str("Level"),
               I32(4), I32(1), I32(6), test::Repeat(0, 64));
}

// A mask up to 1.14: no format words, the condition inline after the fields (switches 1,
// tag "D", value 1) and 60 reserved bytes.
Bytes OldForm(uint8_t reservedByte)
{
    // The fill byte is a parameter so that a test can use a non-zero pattern to see which reserved
    // bytes are loaded, copied or stored.
    return Cat(test::NewClass("CVfValueDisplay"), SampleStates(false), Str("Level"), I32(4), I32(1), I32(6), I32(1),
               Str("D"), I32(1), test::Repeat(reservedByte, 60));
}

void ExpectSampleFields(const CVfValueDisplay& record)
{
    EXPECT_EQ(record.m_format, 1);
    EXPECT_EQ(record.m_tagName, "Level");
    EXPECT_EQ(record.m_headStyle, 4);
    EXPECT_EQ(record.m_displayFlag, 1);
    EXPECT_EQ(record.m_displayByte, 6);
    // The loop below indexes three states, so a wrong count has to stop here. The assertion leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(record.m_states.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(record.m_states[i]->m_value, 11 + i);
        EXPECT_EQ(record.m_states[i]->m_name, "s" + std::to_string(i));
        EXPECT_EQ(record.m_states[i]->m_foreColor, 20 + i);
        EXPECT_EQ(record.m_states[i]->m_backColor, 30 + i);
    }
    EXPECT_EQ(record.m_disable.m_disableTag, "D");
    EXPECT_EQ(record.m_disable.m_hideTag, "#NONE");
    EXPECT_EQ(record.m_disable.m_flags, 1);
    EXPECT_EQ(record.m_disable.m_values, 1);
}

}  // namespace

TEST(VfValueDisplay, NewRecordGetsTheThreeDefaultColourPairs)
{
    ColorPairContext context;
    const CVfValueDisplay record(1);
    EXPECT_EQ(record.Kind(), 13);
    EXPECT_EQ(record.m_format, 1);
    EXPECT_EQ(record.m_tagName, "");
    EXPECT_EQ(record.m_headStyle, 3);
    ASSERT_EQ(record.m_states.size(), 3u);
    // Taken in order from the six colours of the context: entries 0 and 1 give {7, 8}, 2 and 3
    // give {9, 7}, 4 and 5 give {8, 9}.
    const int32_t expected[3][2] = {{7, 8}, {9, 7}, {8, 9}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(record.m_states[i]->m_foreColor, expected[i][0]) << i;
        EXPECT_EQ(record.m_states[i]->m_backColor, expected[i][1]) << i;
        EXPECT_EQ(record.m_states[i]->m_font, 3);
    }
    EXPECT_TRUE(CVfValueDisplay().m_states.empty());
}

TEST(VfValueDisplay, NewRecordAsStored)
{
    ColorPairContext context;
    const CVfValueDisplay record(1);
    // In stored order: format word 0, value 0, no picture, font 3, size 14, alignment 1. The
    // colours follow separately because they differ by state, then 12 zero bytes for the last
    // three words.
    const Bytes stateFields = Cat(I32(0), I32(0), Str(""), I32(3), I32(14), I32(1));
    const Bytes states = Cat(test::Count(3), test::NewClass("CStateVfObject"), stateFields, I32(7), I32(8),
                             test::Repeat(0, 12), test::KnownClass(3), stateFields, I32(9), I32(7), test::Repeat(0, 12),
                             test::KnownClass(3), stateFields, I32(8), I32(9), test::Repeat(0, 12));
    EXPECT_EQ(test::StoredObject(record), Cat(test::NewClass("CVfValueDisplay"), I32(1), states, test::DefaultCondition(),
                                              Str(""), I32(3), I32(0), I32(0), test::Repeat(0, 64)));
}

TEST(VfValueDisplay, CurrentFormLoadsWithTheStatesOfTheFile)
{
    ColorPairContext context;
    // The context's defaults would give colours 7 to 9, while the file has 20 to 22 on 30 to 32. A
    // default state left in the list would show up in the count or in the colours.
    auto record = test::LoadRecord<CVfValueDisplay>(CurrentForm());
    ASSERT_NE(record, nullptr);
    ExpectSampleFields(*record);
    EXPECT_EQ(test::StoredObject(*record), CurrentForm());
    test::ExpectRecordCutsDamaged<CVfValueDisplay>(CurrentForm());
}

TEST(VfValueDisplay, OldFormOfMask114IsConverted)
{
    test::VfTestContext context;
    auto record = test::LoadRecord<CVfValueDisplay>(OldForm(0xA5), 1, 14);
    ASSERT_NE(record, nullptr);
    ExpectSampleFields(*record);
    // Sixty old bytes fill indexes 0 to 59; index 60 lies beyond them and must be zero.
    EXPECT_EQ(record->m_reserved[59], 0xA5);
    EXPECT_EQ(record->m_reserved[60], 0);
    // Written back in the current form, with the reserved bytes as zeros.
    EXPECT_EQ(test::StoredObject(*record), CurrentForm(0, 7));
    test::ExpectRecordCutsDamaged<CVfValueDisplay>(OldForm(0), 1, 14);
}

TEST(VfValueDisplay, Mask115CarriesFormatWords)
{
    test::VfTestContext context;
    // The same bytes as the present form are read as mask 1.15, which puts the change of layout
    // between 1.14 and 1.15.
    auto record = test::LoadRecord<CVfValueDisplay>(CurrentForm(), 1, 15);
    ASSERT_NE(record, nullptr);
    ExpectSampleFields(*record);
}

TEST(VfValueDisplay, AssignCopiesFieldsStatesAndCondition)
{
    test::VfTestContext context;
    // Loaded from the old form because that gives the source non-zero reserved bytes, needed for
    // the last check.
    auto source = test::LoadRecord<CVfValueDisplay>(OldForm(0xA5), 1, 14);
    ASSERT_NE(source, nullptr);
    CVfValueDisplay target(1);
    // The target now has four states, three defaults and this one. Assigning must replace the
    // list, not add to it or overwrite only the first three.
    target.m_states.push_back(std::make_unique<CStateVfObject>(99));
    EXPECT_EQ(target.Assign(*source), 3);
    ExpectSampleFields(target);
    EXPECT_NE(target.m_states[0].get(), source->m_states[0].get());
    EXPECT_EQ(target.m_reserved[0], 0) << "reserved bytes are not copied";
}

TEST(VfValueDisplay, RemapMovesStateAndConditionColours)
{
    test::VfTestContext context;
    auto record = test::LoadRecord<CVfValueDisplay>(CurrentForm());
    ASSERT_NE(record, nullptr);
    // 0xFFFF is a colour value the remap must leave alone, while ordinary indexes move by 100: 20
    // becomes 120, 30 becomes 130 and the condition's 5 becomes 105.
    record->m_states[2]->m_backColor = 0xFFFF;
    record->RemapColors(nullptr, nullptr);
    EXPECT_EQ(record->m_states[0]->m_foreColor, 120);
    EXPECT_EQ(record->m_states[0]->m_backColor, 130);
    EXPECT_EQ(record->m_states[2]->m_backColor, 0xFFFF);
    EXPECT_EQ(record->m_disable.m_color, 105);
}
