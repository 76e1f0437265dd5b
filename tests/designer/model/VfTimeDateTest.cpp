/*
 * Checks the time and date record in its present layout and in that of mask 1.14. The old bytes
 * must load into the same fields and be stored again in the present layout. Copying is checked by
 * storing the copy and comparing its bytes with those of the source.
 */
#include <gtest/gtest.h>

#include "designer/model/VfTestSupport.h"
#include "designer/model/VfTimeDate.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Str;

namespace {

// The date/time format (5) stands before the head style (2).
Bytes Current(int32_t look = 1, int32_t color = 6)
{
    // The condition stands between the states and the record's own fields: no disable tag,
    // switches 2, values 2, look, colour, then the hide tag. In the old form it follows the
    // fields.
    return Cat(test::NewClass("CVfTimeDate"), I32(1), test::DefaultStateList(1, 3, true), I32(1), Str("#NONE"), I32(2),
               I32(2), I32(look), I32(color), Str("Hide"), I32(5), I32(2), test::Repeat(0, 64));
}

// A mask up to 1.14: the old condition (switches 2, "Hide", value 1) and 60 reserved bytes.
Bytes Old()
{
    return Cat(test::NewClass("CVfTimeDate"), test::DefaultStateList(1, 3, false), I32(5), I32(2), I32(2), Str("Hide"),
               I32(1), test::Repeat(0x31, 60));
}

void ExpectTimeFields(const CVfTimeDate& record)
{
    EXPECT_EQ(record.m_format, 1);
    EXPECT_EQ(record.m_dateTimeFormat, 5);
    EXPECT_EQ(record.m_headStyle, 2);
    EXPECT_EQ(record.m_states.size(), 1u);
    EXPECT_EQ(record.m_disable.m_hideTag, "Hide");
    // The old form holds value 1 with switches 2, and loading turns it into 2, the bit of the hide
    // switch. The present form stores 2 directly.
    EXPECT_EQ(record.m_disable.m_values, 2);
}

}  // namespace

TEST(VfTimeDate, NewRecord)
{
    test::VfTestContext context;
    const CVfTimeDate record(1);
    EXPECT_EQ(record.Kind(), 21);
    EXPECT_EQ(test::StoredObject(record),
              Cat(test::NewClass("CVfTimeDate"), I32(1), test::DefaultStateList(1, 3, true), test::DefaultCondition(),
                  I32(0), I32(3), test::Repeat(0, 64)));
}

TEST(VfTimeDate, CurrentAndOldForms)
{
    test::VfTestContext context;
    auto current = test::LoadRecord<CVfTimeDate>(Current());
    ASSERT_NE(current, nullptr);
    ExpectTimeFields(*current);
    EXPECT_EQ(test::StoredObject(*current), Current());
    test::ExpectRecordCutsDamaged<CVfTimeDate>(Current());

    auto old = test::LoadRecord<CVfTimeDate>(Old(), 1, 14);
    ASSERT_NE(old, nullptr);
    ExpectTimeFields(*old);
    // Look 0 and colour 7 fill what the old form lacks, and the 0x31 reserved bytes are stored as
    // zeros.
    EXPECT_EQ(test::StoredObject(*old), Current(0, 7));
    test::ExpectRecordCutsDamaged<CVfTimeDate>(Old(), 1, 14);

    // The copy starts without states, so equal bytes show that the state list came over with the
    // fields.
    CVfTimeDate copy;
    EXPECT_EQ(copy.Assign(*current), 1);
    EXPECT_EQ(test::StoredObject(copy), Current());
}
