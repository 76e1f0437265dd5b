/*
 * Checks the error window record, which holds a list of block names instead of states. The current
 * and the old layout carry the same window fields but in a different order around the condition.
 * Both loads go through ExpectWindowFields, and the stored bytes then show what the conversion
 * fills in. The copy test repeats these checks on an assigned record.
 */
#include <gtest/gtest.h>

#include "designer/model/VfErrWindow.h"
#include "designer/model/VfTestSupport.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Str;

namespace {

Bytes Blocks()
{
    // The names follow a count, so a new window without blocks stores just a count of 0.
    return Cat(test::Count(2), Str("Alarms"), Str("Faults"));
}

// Head style 2, column switches 0, 1 and 0, time switch 1, date/time format 4, spare 6,
// font 2 of size 10.
Bytes WindowFields()
{
    return Cat(I32(2), I32(0), I32(1), I32(0), I32(1), I32(4), I32(6), I32(2), I32(10));
}

Bytes Current(int32_t look = 1, int32_t color = 5)
{
    // Look and colour are parameters because a converted window gets the defaults 0 and 7, while
    // the stored sample has 1 and 5.
    return Cat(test::NewClass("CVfErrWindow"), I32(1), Blocks(), I32(1), Str("D"), I32(1), I32(0), I32(look), I32(color),
               Str("#NONE"), WindowFields(), test::Repeat(0, 64));
}

// A mask up to 1.14: the old condition (switches 1, "D", value 0) and 60 reserved bytes.
Bytes Old()
{
    // There is no format word, and the condition comes after the window fields instead of before
    // them.
    return Cat(test::NewClass("CVfErrWindow"), Blocks(), WindowFields(), I32(1), Str("D"), I32(0), test::Repeat(0x12, 60));
}

void ExpectWindowFields(const CVfErrWindow& record)
{
    EXPECT_EQ(record.m_format, 1);
    EXPECT_EQ(record.m_blockNames, (std::vector<std::string>{"Alarms", "Faults"}));
    EXPECT_EQ(record.m_headStyle, 2);
    EXPECT_EQ(record.m_columnSwitch1, 0);
    EXPECT_EQ(record.m_columnSwitch2, 1);
    EXPECT_EQ(record.m_columnSwitch3, 0);
    EXPECT_EQ(record.m_timeSwitch, 1);
    EXPECT_EQ(record.m_dateTimeFormat, 4);
    EXPECT_EQ(record.m_spareWord, 6);
    EXPECT_EQ(record.m_fontNumber, 2);
    EXPECT_EQ(record.m_fontSize, 10);
    EXPECT_EQ(record.m_disable.m_disableTag, "D");
    EXPECT_EQ(record.m_disable.m_flags, 1);
}

}  // namespace

TEST(VfErrWindow, NewWindowTakesTheApplicationFont)
{
    test::VfTestContext context;
    const CVfErrWindow record;
    EXPECT_EQ(record.Kind(), 19);
    // The font number 3 and size 14 near the end are what the test context supplies; the record
    // gets no font from the test itself.
    EXPECT_EQ(test::StoredObject(record),
              Cat(test::NewClass("CVfErrWindow"), I32(1), test::Count(0), test::DefaultCondition(), I32(3), I32(1), I32(1),
                  I32(1), I32(1), I32(0), I32(0), I32(3), I32(14), test::Repeat(0, 64)));
}

TEST(VfErrWindow, CurrentAndOldForms)
{
    test::VfTestContext context;
    auto current = test::LoadRecord<CVfErrWindow>(Current());
    ASSERT_NE(current, nullptr);
    ExpectWindowFields(*current);
    EXPECT_EQ(test::StoredObject(*current), Current());
    test::ExpectRecordCutsDamaged<CVfErrWindow>(Current());

    auto old = test::LoadRecord<CVfErrWindow>(Old(), 1, 14);
    ASSERT_NE(old, nullptr);
    ExpectWindowFields(*old);
    // The last old reserved byte is kept in the record, but storing writes 64 zeros, as the next
    // comparison shows.
    EXPECT_EQ(old->m_reserved[59], 0x12);
    EXPECT_EQ(test::StoredObject(*old), Current(0, 7));
    test::ExpectRecordCutsDamaged<CVfErrWindow>(Old(), 1, 14);
}

TEST(VfErrWindow, AssignCopiesTheBlockNames)
{
    test::VfTestContext context;
    auto source = test::LoadRecord<CVfErrWindow>(Current());
    ASSERT_NE(source, nullptr);
    CVfErrWindow target;
    // The target starts without block names, so finding "Alarms" and "Faults" in it shows that the
    // list was copied.
    target.Assign(*source);
    ExpectWindowFields(target);
    EXPECT_EQ(test::StoredObject(target), Current());
}
