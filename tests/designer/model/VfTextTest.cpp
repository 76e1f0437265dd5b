/*
 * Checks the plain text record, whose stored form is a format word and a list of states. New,
 * loaded and converted records are compared with expected bytes, and a load from mask 1.14 must
 * store in the same form as a new text. The last test covers the two operations that reach into
 * the states, copying and recolouring.
 */
#include <gtest/gtest.h>

#include "designer/model/VfTestSupport.h"
#include "designer/model/VfText.h"

using test::Bytes;
using test::Cat;
using test::I32;

TEST(VfText, NewTextHasOneDefaultState)
{
    test::VfTestContext context;
    const CVfText text(1);
    EXPECT_EQ(text.Kind(), 2);
    EXPECT_EQ(text.m_format, 0);
    ASSERT_EQ(text.m_states.size(), 1u);
    EXPECT_EQ(text.m_states[0]->m_font, 3);
    EXPECT_TRUE(CVfText().m_states.empty()) << "a record about to be read has no states";
}

TEST(VfText, StoredFormWithAndWithoutFormatWords)
{
    test::VfTestContext context;
    const Bytes current = Cat(test::NewClass("CVfText"), I32(0), test::DefaultStateList(1, 3, true));
    EXPECT_EQ(test::StoredObject(CVfText(1)), current);
    auto loaded = test::LoadRecord<CVfText>(current);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_states.size(), 1u);
    test::ExpectRecordCutsDamaged<CVfText>(current);

    // A mask of 1.14 holds no format words, in the record or its states.
    const Bytes old = Cat(test::NewClass("CVfText"), test::DefaultStateList(1, 3, false));
    auto converted = test::LoadRecord<CVfText>(old, 1, 14);
    ASSERT_NE(converted, nullptr);
    // No format word was read, so the field has to hold 0, the same as in a new text.
    EXPECT_EQ(converted->m_format, 0);
    ASSERT_EQ(converted->m_states.size(), 1u);
    EXPECT_EQ(converted->m_states[0]->m_fontSize, 14);
    EXPECT_EQ(test::StoredObject(*converted), current);
    test::ExpectRecordCutsDamaged<CVfText>(old, 1, 14);
}

TEST(VfText, KeepsTheFormatWordRead)
{
    test::VfTestContext context;
    // Format 5 differs from the default 0, so storing the same bytes again proves the word was
    // kept and not reset. The empty list must also load without a default state being added.
    const Bytes stored = Cat(test::NewClass("CVfText"), I32(5), test::Count(0));
    auto text = test::LoadRecord<CVfText>(stored, 1, 30);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_format, 5);
    EXPECT_EQ(test::StoredObject(*text), stored);
}

TEST(VfText, AssignCopiesTheStatesAndRemapMovesTheirColours)
{
    test::VfTestContext context;
    CVfText source(1);
    source.m_states[0]->m_value = 44;
    CVfText target;
    EXPECT_EQ(target.Assign(source), 1);
    ASSERT_EQ(target.m_states.size(), 1u);
    // The target must own states of its own; otherwise a change in one record would show in the
    // other.
    EXPECT_NE(target.m_states[0].get(), source.m_states[0].get());
    EXPECT_EQ(target.m_states[0]->m_value, 44);

    // The remap in the test context adds 100 to a colour index: the default 7 on 8 becomes 107 on
    // 108.
    target.RemapColors(nullptr, nullptr);
    EXPECT_EQ(target.m_states[0]->m_foreColor, 107);
    EXPECT_EQ(target.m_states[0]->m_backColor, 108);
}
