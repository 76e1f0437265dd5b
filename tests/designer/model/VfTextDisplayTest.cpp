/*
 * Compares a text display record with bytes put together by hand, in the present layout and in the
 * one of mask 1.14. Both forms describe the same record, so one helper checks the fields of
 * either. Loading, storing back and assigning are then judged by whole byte strings, which also
 * covers fields the helper leaves out. A test context is set up before a record is built or
 * loaded.
 */
#include <gtest/gtest.h>

#include "designer/model/VfTestSupport.h"
#include "designer/model/VfTextDisplay.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Str;

namespace {

// Block "Msg", head style 2, then frame switches 0 and 1 and input switch 1.
Bytes Current(int32_t look = 2, int32_t color = 4)
{
    return Cat(test::NewClass("CVfTextDisplay"), I32(1), test::DefaultStateList(1, 3, true), I32(1), Str("In"), I32(1),
               I32(0), I32(look), I32(color), Str("#NONE"), Str("Msg"), I32(2), I32(0), I32(1), I32(1),
               test::Repeat(0, 64));
}

// A mask up to 1.14: the old condition's switches (1) and tag ("In") before the frame
// switches, its value (0) after the input switch, then 48 reserved bytes.
Bytes Old()
{
    return Cat(test::NewClass("CVfTextDisplay"), test::DefaultStateList(1, 3, false), Str("Msg"), I32(2), I32(1), Str("In"),
               I32(0), I32(1), I32(1), I32(0), test::Repeat(0x21, 48));
}

// Disabled look and colour are not checked here because the two forms differ in them; the byte
// comparisons in the tests cover both.
void ExpectDisplayFields(const CVfTextDisplay& record)
{
    EXPECT_EQ(record.m_format, 1);
    EXPECT_EQ(record.m_dataBlockName, "Msg");
    EXPECT_EQ(record.m_headStyle, 2);
    EXPECT_EQ(record.m_frameSwitchA, 0);
    EXPECT_EQ(record.m_frameSwitchB, 1);
    EXPECT_EQ(record.m_inputSwitch, 1);
    EXPECT_EQ(record.m_states.size(), 1u);
    EXPECT_EQ(record.m_disable.m_disableTag, "In");
    EXPECT_EQ(record.m_disable.m_flags, 1);
    EXPECT_EQ(record.m_disable.m_values, 0);
}

}  // namespace

TEST(VfTextDisplay, NewRecord)
{
    test::VfTestContext context;
    const CVfTextDisplay record(1);
    EXPECT_EQ(record.Kind(), 20);
    EXPECT_EQ(test::StoredObject(record),
              Cat(test::NewClass("CVfTextDisplay"), I32(1), test::DefaultStateList(1, 3, true), test::DefaultCondition(),
                  Str(""), I32(3), I32(0), I32(0), I32(0), test::Repeat(0, 64)));
    EXPECT_TRUE(CVfTextDisplay().m_states.empty());
}

TEST(VfTextDisplay, CurrentAndOldForms)
{
    test::VfTestContext context;
    auto current = test::LoadRecord<CVfTextDisplay>(Current());
    ASSERT_NE(current, nullptr);
    ExpectDisplayFields(*current);
    EXPECT_EQ(test::StoredObject(*current), Current());
    test::ExpectRecordCutsDamaged<CVfTextDisplay>(Current());

    auto old = test::LoadRecord<CVfTextDisplay>(Old(), 1, 14);
    ASSERT_NE(old, nullptr);
    ExpectDisplayFields(*old);
    // The 48 old reserved bytes fill indexes 0 to 47, so index 48 is the first that must still be
    // zero.
    EXPECT_EQ(old->m_reserved[47], 0x21);
    EXPECT_EQ(old->m_reserved[48], 0);
    // The old layout has no disabled look or colour, so 0 and 7 are stored. Current() ends in 64
    // zeros, so the 0x21 bytes that were loaded must not be written back.
    EXPECT_EQ(test::StoredObject(*old), Current(0, 7));
    test::ExpectRecordCutsDamaged<CVfTextDisplay>(Old(), 1, 14);
}

TEST(VfTextDisplay, AssignCopiesEveryField)
{
    test::VfTestContext context;
    auto source = test::LoadRecord<CVfTextDisplay>(Current());
    ASSERT_NE(source, nullptr);
    CVfTextDisplay target;
    // The result matches the number of states in the source, one here.
    EXPECT_EQ(target.Assign(*source), 1);
    EXPECT_EQ(test::StoredObject(target), Current());
}
