/*
 * Checks the button record in its current layout and in that of a 1.14 mask. Both byte strings
 * describe the same button, so one set of expectations, ExpectSample, fits both loads, and the old
 * one must store as the current bytes. The remaining tests cover the defaults of a new record and
 * what a copy leaves out.
 */
#include <gtest/gtest.h>

#include "designer/model/VfBtn.h"
#include "designer/model/VfTestSupport.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Repeat;
using test::Str;

namespace {

// Tag "B", head style 1, text mode, frame switch B, button mode A 1, frame flag 1.
Bytes FieldsBeforeModeB()
{
    return Cat(Str("B"), I32(1), I32(0), I32(0), I32(1), I32(1), I32(1));
}

// The hide condition on tag "H" when it is 0; button mode B 1.
Bytes CurrentForm()
{
    // The look 0 and colour 7 in the condition are its defaults. The old layout stores neither, so
    // other values here would break the comparison after a conversion.
    return Cat(test::NewClass("CVfBtn"), I32(1), test::DefaultStateList(2, 3, true), I32(1), Str("#NONE"), I32(2),
               I32(0), I32(0), I32(7), Str("H"), FieldsBeforeModeB(), I32(1), Repeat(0, 64));
}

// A mask of 1.14: button mode B stands between the old condition's tag and its value
// word, and 56 reserved bytes follow.
Bytes OldForm()
{
    // The switches word 2 selects hiding, so the conversion must put "H" in the hide tag and leave
    // the disable tag at "#NONE".
    return Cat(test::NewClass("CVfBtn"), test::DefaultStateList(2, 3, false), FieldsBeforeModeB(), I32(2), Str("H"),
               I32(1), I32(0), Repeat(0, 56));
}

// The format is 1 after either load, since an old record is raised to the current format while it
// is read.
void ExpectSample(const CVfBtn& record)
{
    EXPECT_EQ(record.m_format, 1);
    EXPECT_EQ(record.m_tag, "B");
    EXPECT_EQ(record.m_frameStyle, 1);
    EXPECT_EQ(record.m_displayMode, 0);
    EXPECT_EQ(record.m_delayedTouch, 0);
    EXPECT_EQ(record.m_doubleTouch, 1);
    EXPECT_EQ(record.m_polarity, 1);
    EXPECT_EQ(record.m_momentary, 1);
    EXPECT_EQ(record.m_setOnly, 1);
    EXPECT_EQ(record.m_states.size(), 2u);
    EXPECT_EQ(record.m_disable.m_disableTag, "#NONE");
    EXPECT_EQ(record.m_disable.m_hideTag, "H");
    EXPECT_EQ(record.m_disable.m_flags, 2);
    EXPECT_EQ(record.m_disable.m_values, 0);
}

}  // namespace

TEST(VfBtn, NewRecordDefaults)
{
    test::VfTestContext context;
    const CVfBtn record(1);
    EXPECT_EQ(record.Kind(), 10);
    EXPECT_EQ(test::StoredObject(record),
              Cat(test::NewClass("CVfBtn"), I32(1), test::DefaultStateList(2, 3, true), test::DefaultCondition(), Str(""),
                  I32(0), I32(0), I32(0), I32(0), I32(0), I32(0), I32(0), Repeat(0, 64)));
    EXPECT_TRUE(CVfBtn().m_states.empty());
}

TEST(VfBtn, CurrentForm)
{
    test::VfTestContext context;
    auto record = test::LoadRecord<CVfBtn>(CurrentForm());
    ASSERT_NE(record, nullptr);
    ExpectSample(*record);
    EXPECT_EQ(test::StoredObject(*record), CurrentForm());
    test::ExpectRecordCutsDamaged<CVfBtn>(CurrentForm());
}

TEST(VfBtn, OldFormTakesButtonModeBFromInsideTheCondition)
{
    test::VfTestContext context;
    // The old bytes hold no format word, so the loader can tell the layout only from the version
    // passed here.
    auto record = test::LoadRecord<CVfBtn>(OldForm(), 1, 14);
    ASSERT_NE(record, nullptr);
    ExpectSample(*record);
    EXPECT_EQ(test::StoredObject(*record), CurrentForm());
    test::ExpectRecordCutsDamaged<CVfBtn>(OldForm(), 1, 14);
}

TEST(VfBtn, AssignCopiesEverythingButTheReservedBytes)
{
    test::VfTestContext context;
    auto source = test::LoadRecord<CVfBtn>(CurrentForm());
    ASSERT_NE(source, nullptr);
    // The byte is changed after loading, so the zero found in the target shows that Assign skipped
    // it.
    source->m_reserved[0] = 1;
    CVfBtn target;
    // The result 2 equals the number of states copied.
    EXPECT_EQ(target.Assign(*source), 2);
    EXPECT_EQ(target.m_reserved[0], 0);
    EXPECT_EQ(test::StoredObject(target), CurrentForm());
}
