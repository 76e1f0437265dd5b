/*
 * Checks the switch record in format 2, in format 1 and in the form of a 1.14 mask. The forms
 * share the fields up to the switch flag and differ in what follows: only format 2 stores the
 * second value. What that value becomes on loading depends on the form, so it is checked in each
 * test and not in the common expectations. Creation with 33 states and copying are covered too.
 */
#include <gtest/gtest.h>

#include "designer/model/VfSwitch.h"
#include "designer/model/VfTestSupport.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Repeat;
using test::Str;

namespace {

// Tag "S", head style 0, bitmap mode, no frame switches, kind 3, position count 2,
// value 1 5, switch flag 1 (stored after value 1).
Bytes FieldsToSwitchFlag()
{
    // The flag splits the two values: 5 goes to m_maskOn, 1 to m_wrapAround, and the word that
    // follows in format 2 to m_maskOff.
    return Cat(Str("S"), I32(0), I32(2), I32(0), I32(0), I32(3), I32(2), I32(5), I32(1));
}

Bytes CurrentForm(int32_t value2)
{
    return Cat(test::NewClass("CVfSwitch"), I32(2), test::DefaultStateList(2, 3, true), test::DefaultCondition(),
               FieldsToSwitchFlag(), I32(value2), Repeat(0, 64));
}

// Format 1 (masks from 1.15): no value 2.
Bytes FormatOneForm()
{
    return Cat(test::NewClass("CVfSwitch"), I32(1), test::DefaultStateList(2, 3, true), test::DefaultCondition(),
               FieldsToSwitchFlag(), Repeat(0, 64));
}

// A mask of 1.14: no value 2, the old condition and 60 reserved bytes.
Bytes OldForm()
{
    // The condition stands behind the fields here, as switch 1, tag "D" and value 0; in the newer
    // forms it stands before them.
    return Cat(test::NewClass("CVfSwitch"), test::DefaultStateList(2, 3, false), FieldsToSwitchFlag(), I32(1), Str("D"),
               I32(0), Repeat(0, 60));
}

void ExpectSample(const CVfSwitch& record)
{
    // Format 1 and the old form must also end up with 2 here. The condition is left out because
    // only the old sample has a tag in it.
    EXPECT_EQ(record.m_format, 2);
    EXPECT_EQ(record.m_tag, "S");
    EXPECT_EQ(record.m_displayMode, 2);
    EXPECT_EQ(record.m_switchType, 3);
    EXPECT_EQ(record.m_number, 2);
    EXPECT_EQ(record.m_maskOn, 5);
    EXPECT_EQ(record.m_wrapAround, 1);
    EXPECT_EQ(record.m_states.size(), 2u);
}

}  // namespace

TEST(VfSwitch, NewRecordHas33States)
{
    test::VfTestContext context;
    const CVfSwitch record(1);
    EXPECT_EQ(record.Kind(), 11);
    EXPECT_EQ(record.m_format, 2);
    EXPECT_EQ(record.m_maskOn, 1);
    EXPECT_EQ(record.m_maskOff, 1);
    // The first of the 33 states brings in its class, and the other 32 refer to it by archive
    // index 3. Near the end, the 1, 0, 1 are the first value, the switch flag and the second
    // value.
    EXPECT_EQ(test::StoredObject(record),
              Cat(test::NewClass("CVfSwitch"), I32(2), test::DefaultStateList(33, 3, true), test::DefaultCondition(),
                  Str(""), I32(0), I32(0), I32(0), I32(0), I32(0), I32(0), I32(1), I32(0), I32(1), Repeat(0, 64)));
    EXPECT_TRUE(CVfSwitch().m_states.empty());
}

TEST(VfSwitch, CurrentFormKeepsTheSwitchFlagBetweenTheValues)
{
    test::VfTestContext context;
    auto record = test::LoadRecord<CVfSwitch>(CurrentForm(6));
    ASSERT_NE(record, nullptr);
    ExpectSample(*record);
    EXPECT_EQ(record->m_maskOff, 6);
    EXPECT_EQ(test::StoredObject(*record), CurrentForm(6));
    test::ExpectRecordCutsDamaged<CVfSwitch>(CurrentForm(6));
}

TEST(VfSwitch, FormatOneHasNoSecondValue)
{
    test::VfTestContext context;
    auto record = test::LoadRecord<CVfSwitch>(FormatOneForm(), 1, 40);
    ASSERT_NE(record, nullptr);
    ExpectSample(*record);
    // Format 1 gives 0 here, although a new switch has 1 and the old form keeps that 1. The two
    // cases must stay apart, as the value is written back in format 2.
    EXPECT_EQ(record->m_maskOff, 0);
    EXPECT_EQ(test::StoredObject(*record), CurrentForm(0));
    test::ExpectRecordCutsDamaged<CVfSwitch>(FormatOneForm(), 1, 40);
}

TEST(VfSwitch, OldFormKeepsTheDefaultSecondValue)
{
    test::VfTestContext context;
    auto record = test::LoadRecord<CVfSwitch>(OldForm(), 1, 14);
    ASSERT_NE(record, nullptr);
    ExpectSample(*record);
    EXPECT_EQ(record->m_maskOff, 1);
    EXPECT_EQ(record->m_disable.m_disableTag, "D");
    EXPECT_EQ(record->m_disable.m_flags, 1);
    EXPECT_EQ(record->m_disable.m_values, 0);
    test::ExpectRecordCutsDamaged<CVfSwitch>(OldForm(), 1, 14);
}

TEST(VfSwitch, AssignReplacesTheStatesAndTheCondition)
{
    test::VfTestContext context;
    CVfSwitch source(1);
    // Marks the last of the 33 states, so a copy that stops at the target's former two would be
    // noticed.
    source.m_states[32]->m_value = 32;
    source.m_disable.m_disableTag = "X";
    source.m_disable.m_flags = 1;
    source.m_maskOff = 9;
    auto target = test::LoadRecord<CVfSwitch>(CurrentForm(6));
    ASSERT_NE(target, nullptr);
    // Returns the number of states copied, not the two the target had.
    EXPECT_EQ(target->Assign(source), 33);
    ASSERT_EQ(target->m_states.size(), 33u);
    EXPECT_TRUE(target->m_disable == source.m_disable);
    EXPECT_EQ(test::StoredObject(*target), test::StoredObject(source));

    target->RemapColors(nullptr, nullptr);
    EXPECT_EQ(target->m_states[32]->m_foreColor, 107);
    EXPECT_EQ(target->m_disable.m_color, 107);
}
