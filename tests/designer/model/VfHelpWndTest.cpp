/*
 * Checks that a new help window aligns its text left, and that head style 3 turns into 0 on
 * loading while 1 and 2 pass through. The byte builders take the head style as a parameter, so one
 * value can be loaded and another expected on storing. Current and old input must both come out in
 * the current form.
 */
#include <gtest/gtest.h>

#include "designer/model/VfHelpWnd.h"
#include "designer/model/VfTestSupport.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Str;

namespace {

// One state aligned left, as a new help window has it.
Bytes LeftState(bool withFormat)
{
    // Differs from the default state fields only in the word after font 3 and size 14: the
    // alignment is 0 instead of 1.
    return Cat(test::Count(1), test::NewClass("CStateVfObject"), withFormat ? I32(0) : Bytes{}, I32(0), Str(""), I32(3),
               I32(14), I32(0), I32(7), I32(8), I32(0), I32(0), I32(0));
}

Bytes Current(int32_t headStyle)
{
    return Cat(test::NewClass("CVfHelpWnd"), I32(1), LeftState(true), test::DefaultCondition(), I32(headStyle),
               test::Repeat(0, 64));
}

// A mask up to 1.14: the old condition without a switch and 60 reserved bytes.
Bytes Old(int32_t headStyle)
{
    return Cat(test::NewClass("CVfHelpWnd"), LeftState(false), I32(headStyle), I32(0), Str(""), I32(0),
               test::Repeat(0, 60));
}

}  // namespace

TEST(VfHelpWnd, NewWindowAlignsItsTextLeft)
{
    test::VfTestContext context;
    const CVfHelpWnd record(1);
    EXPECT_EQ(record.Kind(), 23);
    EXPECT_EQ(record.m_headStyle, 0);
    EXPECT_EQ(test::StoredObject(record), Current(0));
    EXPECT_TRUE(CVfHelpWnd().m_states.empty());
}

TEST(VfHelpWnd, HeadStyle3LoadsAs0)
{
    test::VfTestContext context;
    // A stored 3 has to be 0 both in memory and in the bytes written next, so saving does not
    // bring it back.
    for (const auto& [stored, loaded] : {std::pair{3, 0}, {2, 2}, {1, 1}}) {
        auto current = test::LoadRecord<CVfHelpWnd>(Current(stored));
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->m_headStyle, loaded);
        EXPECT_EQ(test::StoredObject(*current), Current(loaded));

        auto old = test::LoadRecord<CVfHelpWnd>(Old(stored), 1, 14);
        ASSERT_NE(old, nullptr);
        EXPECT_EQ(old->m_headStyle, loaded);
        EXPECT_EQ(test::StoredObject(*old), Current(loaded));
    }
    test::ExpectRecordCutsDamaged<CVfHelpWnd>(Current(2));
    test::ExpectRecordCutsDamaged<CVfHelpWnd>(Old(2), 1, 14);

    auto source = test::LoadRecord<CVfHelpWnd>(Current(2));
    ASSERT_NE(source, nullptr);
    CVfHelpWnd copy;
    EXPECT_EQ(copy.Assign(*source), 1);
    EXPECT_EQ(test::StoredObject(copy), Current(2));
}
