/*
 * Checks the mask change record in its current form and in the form of a 1.14 mask. Both builders
 * describe the same sample, so one set of expectations serves both, and the old bytes must be
 * stored again as the current ones. The last test covers copying and the shift of palette indexes.
 */
#include <gtest/gtest.h>

#include "designer/model/VfMaskChange.h"
#include "designer/model/VfTestSupport.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Repeat;
using test::Str;

namespace {

// Target -1, head style 2, colour mode, frame switch A; the disable condition on tag "D"
// when it is 1.
Bytes OwnFields()
{
    return Cat(I32(-1), I32(2), I32(1), I32(1), I32(0));
}

Bytes CurrentForm()
{
    // The condition stands between the states and the own fields here, while OldForm has it behind
    // them. The word before "D" is 1 in a default condition too, so it is not the switch; look 0
    // and colour 7 follow the switch and the value.
    return Cat(test::NewClass("CVfMaskChange"), I32(1), test::DefaultStateList(1, 3, true), I32(1), Str("D"), I32(1),
               I32(1), I32(0), I32(7), Str("#NONE"), OwnFields(), Repeat(0, 64));
}

// A mask of 1.14: no format words; the condition as three words after the own fields,
// then 60 reserved bytes (here not zero).
Bytes OldForm()
{
    return Cat(test::NewClass("CVfMaskChange"), test::DefaultStateList(1, 3, false), OwnFields(), I32(1), Str("D"),
               I32(1), Repeat(0xEE, 60));
}

void ExpectSample(const CVfMaskChange& record)
{
    // OldForm stores no format word, so loading it has to set 1 here. Its condition has no hide
    // tag either, which is why "#NONE" is expected below.
    EXPECT_EQ(record.m_format, 1);
    EXPECT_EQ(record.m_targetMask, -1);
    EXPECT_EQ(record.m_frameStyle, 2);
    EXPECT_EQ(record.m_displayMode, 1);
    EXPECT_EQ(record.m_delayedTouch, 1);
    EXPECT_EQ(record.m_doubleTouch, 0);
    EXPECT_EQ(record.m_states.size(), 1u);
    EXPECT_EQ(record.m_disable.m_disableTag, "D");
    EXPECT_EQ(record.m_disable.m_hideTag, "#NONE");
    EXPECT_EQ(record.m_disable.m_flags, 1);
    EXPECT_EQ(record.m_disable.m_values, 1);
}

}  // namespace

TEST(VfMaskChange, NewRecordDefaults)
{
    test::VfTestContext context;
    CVfMaskChange record(1);
    EXPECT_EQ(record.Kind(), 9);
    EXPECT_EQ(record.m_format, 1);
    EXPECT_EQ(record.m_targetMask, -1);
    EXPECT_EQ(record.m_states.size(), 1u);
    EXPECT_EQ(test::StoredObject(record), Cat(test::NewClass("CVfMaskChange"), I32(1), test::DefaultStateList(1, 3, true),
                                              test::DefaultCondition(), I32(-1), I32(0), I32(0), I32(0), I32(0),
                                              Repeat(0, 64)));
    EXPECT_TRUE(CVfMaskChange().m_states.empty());
}

TEST(VfMaskChange, CurrentForm)
{
    test::VfTestContext context;
    auto record = test::LoadRecord<CVfMaskChange>(CurrentForm());
    ASSERT_NE(record, nullptr);
    ExpectSample(*record);
    EXPECT_EQ(test::StoredObject(*record), CurrentForm());
    test::ExpectRecordCutsDamaged<CVfMaskChange>(CurrentForm());
}

TEST(VfMaskChange, OldFormIsConvertedAndWrittenInTheCurrentForm)
{
    test::VfTestContext context;
    auto record = test::LoadRecord<CVfMaskChange>(OldForm(), 1, 14);
    ASSERT_NE(record, nullptr);
    ExpectSample(*record);
    // The 60 old bytes fill entries 0 to 59 of the 64, and the last four stay zero.
    EXPECT_EQ(record->m_reserved[59], 0xEE);
    EXPECT_EQ(record->m_reserved[60], 0);
    EXPECT_EQ(test::StoredObject(*record), CurrentForm()) << "reserved bytes are written as zeros";
    test::ExpectRecordCutsDamaged<CVfMaskChange>(OldForm(), 1, 14);
}

TEST(VfMaskChange, AssignAndRemap)
{
    test::VfTestContext context;
    auto source = test::LoadRecord<CVfMaskChange>(CurrentForm());
    ASSERT_NE(source, nullptr);
    CVfMaskChange target(1);
    // A second state in the target shows that Assign replaces the list: it returns 1, the number
    // of states copied.
    target.m_states.push_back(std::make_unique<CStateVfObject>(5));
    EXPECT_EQ(target.Assign(*source), 1);
    EXPECT_EQ(test::StoredObject(target), CurrentForm());

    // The test context ignores both palettes, so null will do, and adds 100 to the indexes: 7
    // becomes 107 and 8 becomes 108.
    target.RemapColors(nullptr, nullptr);
    EXPECT_EQ(target.m_disable.m_color, 107);
    EXPECT_EQ(target.m_states[0]->m_foreColor, 107);
    EXPECT_EQ(target.m_states[0]->m_backColor, 108);
    EXPECT_EQ(source->m_states[0]->m_foreColor, 7) << "the copy is independent";
}
