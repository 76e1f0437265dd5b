/*
 * Checks that a help button is built, loaded, stored and copied with one state. Byte builders
 * spell out the current and the old mask form, and each test compares stored output with the
 * current one, which loaded old bytes must also turn into. The test context has to exist before a
 * record is made, because new states take their font and colours from it.
 */
#include <gtest/gtest.h>

#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfTestSupport.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Str;

namespace {

// Head style 1, help text 33, display mode 1, frame switches 0 and 1.
Bytes ButtonFields()
{
    return Cat(I32(1), I32(33), I32(1), I32(0), I32(1));
}

Bytes WithStates(uint16_t count, bool withFormat = true)
{
    // The button's class takes archive index 1 and the button itself 2, so the state class gets 3.
    // The second and later states name it by that index, as the bytes 03 80.
    return Cat(test::NewClass("CVfHelpBtn"), withFormat ? I32(1) : Bytes{}, test::DefaultStateList(count, 3, withFormat));
}

Bytes Current(uint16_t states, int32_t look = 0, int32_t color = 7)
{
    return Cat(WithStates(states), I32(1), Str("#NONE"), I32(0), I32(0), I32(look), I32(color), Str("#NONE"),
               ButtonFields(), test::Repeat(0, 64));
}

// A mask up to 1.14: the old condition with no switch set, 60 reserved bytes.
Bytes Old()
{
    return Cat(WithStates(1, false), ButtonFields(), I32(0), Str("X"), I32(1), test::Repeat(0, 60));
}

void ExpectButtonFields(const CVfHelpBtn& record)
{
    EXPECT_EQ(record.m_format, 1);
    EXPECT_EQ(record.m_headStyle, 1);
    EXPECT_EQ(record.m_helpText, 33);
    EXPECT_EQ(record.m_displayMode, 1);
    EXPECT_EQ(record.m_frameSwitchA, 0);
    EXPECT_EQ(record.m_frameSwitchB, 1);
    EXPECT_EQ(record.m_states.size(), 1u);
}

}  // namespace

TEST(VfHelpBtn, NewButtonHasOneState)
{
    test::VfTestContext context;
    const CVfHelpBtn record(1);
    EXPECT_EQ(record.Kind(), 22);
    EXPECT_EQ(test::StoredObject(record), Cat(WithStates(1), test::DefaultCondition(), I32(0), I32(0), I32(0), I32(0),
                                              I32(0), test::Repeat(0, 64)));
    EXPECT_TRUE(CVfHelpBtn().m_states.empty());
}

TEST(VfHelpBtn, CurrentAndOldForms)
{
    test::VfTestContext context;
    auto current = test::LoadRecord<CVfHelpBtn>(Current(1));
    ASSERT_NE(current, nullptr);
    ExpectButtonFields(*current);
    EXPECT_EQ(test::StoredObject(*current), Current(1));
    test::ExpectRecordCutsDamaged<CVfHelpBtn>(Current(1));

    auto old = test::LoadRecord<CVfHelpBtn>(Old(), 1, 14);
    ASSERT_NE(old, nullptr);
    ExpectButtonFields(*old);
    EXPECT_EQ(old->m_disable.m_flags, 0);
    // With switch 0 the stored tag "X" and value 1 are dropped, so the record stores the same
    // default condition as Current(1).
    EXPECT_EQ(old->m_disable.m_disableTag, "#NONE");
    EXPECT_EQ(test::StoredObject(*old), Current(1));
    test::ExpectRecordCutsDamaged<CVfHelpBtn>(Old(), 1, 14);
}

TEST(VfHelpBtn, KeepsOneStateOnly)
{
    test::VfTestContext context;
    // All three stored states have to be read, or the button fields behind them would come from
    // the wrong bytes; only one is kept.
    auto loaded = test::LoadRecord<CVfHelpBtn>(Current(3));
    ASSERT_NE(loaded, nullptr);
    ExpectButtonFields(*loaded);

    // Storing writes the states it holds and keeps the first.
    CVfHelpBtn record(1);
    record.m_headStyle = 1;
    record.m_helpText = 33;
    record.m_displayMode = 1;
    record.m_frameSwitchB = 1;
    record.m_states = MakeStates(3);
    EXPECT_EQ(test::StoredObject(record), Current(3));
    EXPECT_EQ(record.m_states.size(), 1u);

    CVfHelpBtn copy;
    EXPECT_EQ(copy.Assign(*loaded), 1);
    EXPECT_EQ(test::StoredObject(copy), Current(1));
}
