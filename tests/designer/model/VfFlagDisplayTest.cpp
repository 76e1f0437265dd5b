/*
 * Checks the flag display record in format 2, in format 1 and in the layout of 1.14 masks. Loading
 * an older layout looks up the record's tag in the context and cuts the state list to what that
 * tag can show, while format 2 keeps the list as stored. For this reason the tests fill the
 * context's tag types before they load. The results are compared with the current layout, where
 * the indicator mode of a converted record is 0.
 */
#include <gtest/gtest.h>

#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfTestSupport.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Repeat;
using test::Str;

namespace {

Bytes CurrentForm(uint16_t states, const std::string& tag, int32_t indicatorMode)
{
    // The indicator mode is the last word before the reserved bytes and is loaded into
    // m_indexMode.
    return Cat(test::NewClass("CVfFlagDisplay"), I32(2), test::DefaultStateList(states, 3, true),
               test::DefaultCondition(), Str(tag), I32(3), I32(1), I32(indicatorMode), Repeat(0, 64));
}

// Format 1 (masks from 1.15): no indicator mode.
Bytes FormatOneForm(uint16_t states, const std::string& tag)
{
    return Cat(test::NewClass("CVfFlagDisplay"), I32(1), test::DefaultStateList(states, 3, true),
               test::DefaultCondition(), Str(tag), I32(3), I32(1), Repeat(0, 64));
}

// A mask of 1.14: the old condition and 60 reserved bytes.
Bytes OldForm(uint16_t states, const std::string& tag)
{
    // The switches word is 0 though a tag "T" follows, so the conversion must drop the tag and
    // keep "#NONE".
    return Cat(test::NewClass("CVfFlagDisplay"), test::DefaultStateList(states, 3, false), Str(tag), I32(3), I32(1),
               I32(0), Str("T"), I32(0), Repeat(0, 60));
}

}  // namespace

TEST(VfFlagDisplay, NewRecordDefaults)
{
    test::VfTestContext context;
    const CVfFlagDisplay record(1);
    EXPECT_EQ(record.Kind(), 12);
    EXPECT_EQ(test::StoredObject(record),
              Cat(test::NewClass("CVfFlagDisplay"), I32(2), test::DefaultStateList(2, 3, true), test::DefaultCondition(),
                  Str(""), I32(3), I32(0), I32(0), Repeat(0, 64)));
    EXPECT_TRUE(CVfFlagDisplay().m_states.empty());
}

TEST(VfFlagDisplay, CurrentFormKeepsEveryState)
{
    test::VfTestContext context;
    // A tag of type 4 would leave an older record two states, which makes the 20 kept here a sign
    // that no cut took place.
    context.tagTypes["F"] = 4;
    auto record = test::LoadRecord<CVfFlagDisplay>(CurrentForm(20, "F", 1));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_states.size(), 20u) << "format 2 is not cut to the tag";
    EXPECT_EQ(record->m_tag, "F");
    EXPECT_EQ(record->m_frameStyle, 3);
    EXPECT_EQ(record->m_displayMode, 1);
    EXPECT_EQ(record->m_indexMode, 1);
    EXPECT_EQ(test::StoredObject(*record), CurrentForm(20, "F", 1));
    test::ExpectRecordCutsDamaged<CVfFlagDisplay>(CurrentForm(2, "F", 1));
}

// Older records keep one state more than their tag's bits; an unknown tag is cleared.
TEST(VfFlagDisplay, OlderRecordsKeepWhatTheirTagCanShow)
{
    test::VfTestContext context;
    // Type 1 counts as 16 bits and gives 17 states, type 0 as 8 bits and 9 states, type 4 as one
    // bit and 2 states. Type 3 leaves a single state. "nope" is missing from the map, which leaves
    // two states.
    context.tagTypes = {{"W", 1}, {"X", 4}, {"E", 3}, {"DW", 2}, {"B", 0}};
    struct Case {
        const char* tag;
        uint16_t states;
        size_t kept;
        const char* tagAfter;
    };
    // The case "DW" holds fewer states than its tag allows and keeps its two: the list is cut but
    // not filled up.
    for (const Case& c : {Case{"W", 20, 17, "W"}, Case{"X", 20, 2, "X"}, Case{"E", 20, 1, "E"}, Case{"nope", 20, 2, ""},
                          Case{"DW", 2, 2, "DW"}, Case{"B", 20, 9, "B"}}) {
        SCOPED_TRACE(c.tag);
        auto record = test::LoadRecord<CVfFlagDisplay>(FormatOneForm(c.states, c.tag), 1, 30);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_states.size(), c.kept);
        EXPECT_EQ(record->m_tag, c.tagAfter);
        EXPECT_EQ(record->m_indexMode, 0);
        EXPECT_EQ(record->m_format, 2);
    }
    auto written = test::LoadRecord<CVfFlagDisplay>(FormatOneForm(20, "W"), 1, 30);
    ASSERT_NE(written, nullptr);
    // Storing shows the whole conversion at once: format 2, 17 states and an indicator mode of 0.
    EXPECT_EQ(test::StoredObject(*written), CurrentForm(17, "W", 0));
    test::ExpectRecordCutsDamaged<CVfFlagDisplay>(FormatOneForm(2, "W"), 1, 30);
}

TEST(VfFlagDisplay, OldFormConvertsTheConditionAndCutsTheStates)
{
    test::VfTestContext context;
    context.tagTypes["X"] = 4;
    // The five stored states shrink to two, because "X" is a single bit.
    auto record = test::LoadRecord<CVfFlagDisplay>(OldForm(5, "X"), 1, 14);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_states.size(), 2u);
    EXPECT_EQ(record->m_disable.m_flags, 0) << "no switch set: no condition";
    EXPECT_EQ(record->m_disable.m_disableTag, "#NONE");
    // Besides the shorter list, the stored form gets the format words, the default condition and
    // 64 reserved bytes in place of 60.
    EXPECT_EQ(test::StoredObject(*record), CurrentForm(2, "X", 0));
    test::ExpectRecordCutsDamaged<CVfFlagDisplay>(OldForm(2, "X"), 1, 14);
}

TEST(VfFlagDisplay, AssignAndRemap)
{
    test::VfTestContext context;
    auto source = test::LoadRecord<CVfFlagDisplay>(CurrentForm(3, "F", 1));
    ASSERT_NE(source, nullptr);
    CVfFlagDisplay target(1);
    // The target starts with two states and ends with three, the number Assign returns.
    EXPECT_EQ(target.Assign(*source), 3);
    EXPECT_EQ(test::StoredObject(target), CurrentForm(3, "F", 1));
    target.RemapColors(nullptr, nullptr);
    // The third state, which the target did not have before, is recoloured like the rest: 8
    // becomes 108, and the condition's 7 becomes 107.
    EXPECT_EQ(target.m_states[2]->m_backColor, 108);
    EXPECT_EQ(target.m_disable.m_color, 107);
}
