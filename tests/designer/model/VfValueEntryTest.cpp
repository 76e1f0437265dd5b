/*
 * Checks the value entry record, which has the value display's tag, head style and display fields
 * together with frame and input switches. The sample has one state and is hidden by a tag, while a
 * new record has three states, so leftovers from construction can be noticed. Present and old
 * bytes share the builder for the entry fields and differ in where the condition stands. Loading,
 * storing and assigning are compared through the same field helper and the stored bytes.
 */
#include <gtest/gtest.h>

#include "designer/model/VfTestSupport.h"
#include "designer/model/VfValueEntry.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Str;

namespace {

// One state: value 4, no picture, font 1, size 9, left aligned, colours 2 on 6.
Bytes OneState(bool withFormat)
{
    return Cat(test::Count(1), test::NewClass("CStateVfObject"), withFormat ? I32(0) : Bytes{}, I32(4), Str(""), I32(1),
               I32(9), I32(0), I32(2), I32(6), I32(0), I32(0), I32(0));
}

// Tag "Setpoint", head style 2, frame switches 0 and 1, input switch 1, display flag 1,
// display byte 3.
Bytes EntryFields()
{
    // Both layouts hold these seven fields in the same order; only what stands around them
    // differs.
    return Cat(Str("Setpoint"), I32(2), I32(0), I32(1), I32(1), I32(1), I32(3));
}

// Hidden while tag "H" is 1; disabled look 1 in colour 4.
Bytes CurrentForm(int32_t look = 1, int32_t color = 4)
{
    // The condition comes before the entry fields. Its switches 2 select the hide tag and its
    // values 2 set the bit of the same switch, so "H" has to be 1.
    return Cat(test::NewClass("CVfValueEntry"), I32(1), OneState(true), I32(1), Str("#NONE"), I32(2), I32(2), I32(look),
               I32(color), Str("H"), EntryFields(), test::Repeat(0, 64));
}

// A mask up to 1.14: the condition inline (switches 2, tag "H", value 1), 60 reserved bytes.
Bytes OldForm()
{
    // Here the condition follows the entry fields and has room for one tag; switches 2 make it the
    // hide tag.
    return Cat(test::NewClass("CVfValueEntry"), OneState(false), EntryFields(), I32(2), Str("H"), I32(1),
               test::Repeat(0x11, 60));
}

void ExpectEntryFields(const CVfValueEntry& record)
{
    EXPECT_EQ(record.m_format, 1);
    EXPECT_EQ(record.m_tagName, "Setpoint");
    EXPECT_EQ(record.m_headStyle, 2);
    EXPECT_EQ(record.m_frameSwitchA, 0);
    EXPECT_EQ(record.m_frameSwitchB, 1);
    EXPECT_EQ(record.m_inputSwitch, 1);
    EXPECT_EQ(record.m_displayFlag, 1);
    EXPECT_EQ(record.m_displayByte, 3);
    ASSERT_EQ(record.m_states.size(), 1u);
    EXPECT_EQ(record.m_states[0]->m_value, 4);
    EXPECT_EQ(record.m_disable.m_hideTag, "H");
    EXPECT_EQ(record.m_disable.m_disableTag, "#NONE");
    EXPECT_EQ(record.m_disable.m_flags, 2);
    // Old value 1 under switches 2 is converted to 2, so both forms meet in the same number.
    EXPECT_EQ(record.m_disable.m_values, 2);
}

}  // namespace

TEST(VfValueEntry, NewRecordHasTheValueDisplayStates)
{
    test::VfTestContext context;
    const CVfValueEntry record(1);
    EXPECT_EQ(record.Kind(), 14);
    EXPECT_EQ(record.m_headStyle, 3);
    EXPECT_EQ(record.m_inputSwitch, 0);
    ASSERT_EQ(record.m_states.size(), 3u);
    // The default colour pairs of the plain context: red, green and yellow on grey.
    for (const auto& state : record.m_states) {
        // In the plain context the three foregrounds have the same palette index, so the same pair
        // is expected for each state.
        EXPECT_EQ(state->m_foreColor, 1);
        EXPECT_EQ(state->m_backColor, 8);
    }
    EXPECT_TRUE(CVfValueEntry().m_states.empty());
}

TEST(VfValueEntry, CurrentAndOldForms)
{
    test::VfTestContext context;
    auto current = test::LoadRecord<CVfValueEntry>(CurrentForm());
    ASSERT_NE(current, nullptr);
    ExpectEntryFields(*current);
    EXPECT_EQ(test::StoredObject(*current), CurrentForm());
    test::ExpectRecordCutsDamaged<CVfValueEntry>(CurrentForm());

    auto old = test::LoadRecord<CVfValueEntry>(OldForm(), 1, 14);
    ASSERT_NE(old, nullptr);
    ExpectEntryFields(*old);
    EXPECT_EQ(old->m_reserved[0], 0x11);
    // The old form lacks look and colour, so 0 and 7 are stored in place of the 1 and 4 of the
    // present sample. The 0x11 bytes loaded above go out as zeros.
    EXPECT_EQ(test::StoredObject(*old), CurrentForm(0, 7));
    test::ExpectRecordCutsDamaged<CVfValueEntry>(OldForm(), 1, 14);
}

TEST(VfValueEntry, AssignCopiesEveryField)
{
    test::VfTestContext context;
    auto source = test::LoadRecord<CVfValueEntry>(CurrentForm());
    ASSERT_NE(source, nullptr);
    // Made with three default states, which the source's single state must replace.
    CVfValueEntry target(1);
    EXPECT_EQ(target.Assign(*source), 1);
    ExpectEntryFields(target);
    EXPECT_EQ(target.m_disable, source->m_disable);
    // Compared as bytes too, because the field helper does not look at the condition's look and
    // colour.
    EXPECT_EQ(test::StoredObject(target), CurrentForm());
}
