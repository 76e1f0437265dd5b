/*
 * Checks that a bargraph record loads from three stored layouts and is written back in the newest
 * one. Helper functions build each layout byte by byte from shared pieces, so the tests can load
 * one, compare the fields with shared expectations and match the bytes stored again. Further tests
 * cover a new record's defaults, the mark switches, colour remapping and assignment. A test
 * context is created ahead of the records wherever loading, storing or remapping is tested.
 */
#include <gtest/gtest.h>

#include "designer/model/VfBargraph.h"
#include "designer/model/VfTestSupport.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Str;

namespace {

class ColorPairContext : public test::VfTestContext {
public:
    // Foregrounds black, white and grey: bar colours 7, 9 and 8.
    std::array<uint32_t, 6> GetDefaultStateColors() const override
    {
        // The foregrounds sit at entries 0, 2 and 4. Three different colours are used so that bars
        // mixed up with each other would show in the stored defaults.
        return {0x000000, 0, 0xFFFFFF, 0, 0xC0C0C0, 0};
    }
};

// Disabled while tag "D" is 1, look 1, colour 2.
Bytes Condition(int32_t look = 1, int32_t color = 2)
{
    return Cat(I32(1), Str("D"), I32(1), I32(1), I32(look), I32(color), Str("#NONE"));
}

// Head style 2, frame switches 1 and 0, general option 5, background 11, style 3, input 1,
// position switches 0 and 1, second colour 12, count 6, bar colours 13, 14 and 15.
Bytes BarFields()
{
    return Cat(I32(2), I32(1), I32(0), I32(5), I32(11), I32(3), I32(1), I32(0), I32(1), I32(12), I32(6), I32(13), I32(14),
               I32(15));
}

// Bar option 9; marks: 1 from its tag, 2 fixed, 3 from the tag limit (sources 0x09),
// values 100, 200, 300, tags "M1", "M2", "".
Bytes Marks()
{
    return Cat(I32(0x09), I32(100), I32(200), I32(300), Str("M1"), Str("M2"), Str(""));
}

Bytes Format2(int32_t look = 1, int32_t color = 2)
{
    return Cat(test::NewClass("CVfBargraph"), I32(2), Condition(look, color), Str("Tank"), BarFields(), I32(9), Marks(),
               test::Repeat(0, 64));
}

Bytes Format1()
{
    // The reserved bytes are filled with 0x33 instead of zero, so a test can tell whether they
    // were read and whether they are written back.
    return Cat(test::NewClass("CVfBargraph"), I32(1), Condition(), Str("Tank"), BarFields(), I32(9), test::Repeat(0x33, 64));
}

// A mask up to 1.14: the old condition's switches and tag before the bar option, its value
// after it, 56 reserved bytes.
Bytes Format0()
{
    // This layout has no format number after the class, so the reader depends on the mask version
    // passed alongside the bytes. It also holds no look or colour for the condition.
    return Cat(test::NewClass("CVfBargraph"), Str("Tank"), BarFields(), I32(1), Str("D"), I32(9), I32(1),
               test::Repeat(0x44, 56));
}

// The same record written with format 2 and no marks.
Bytes WithoutMarks(int32_t look = 1, int32_t color = 2)
{
    // Look and colour are parameters because a record from the oldest layout gets them from
    // defaults, while format 1 brings its own.
    return Cat(test::NewClass("CVfBargraph"), I32(2), Condition(look, color), Str("Tank"), BarFields(), I32(9), I32(0),
               I32(0), I32(0), I32(0), Str(""), Str(""), Str(""), test::Repeat(0, 64));
}

// Holds for all three layouts, so it leaves out what differs between them: marks, reserved bytes
// and the condition's look and colour. The format is 2 in each case, since loading an older layout
// already raises it in memory.
void ExpectBarFields(const CVfBargraph& record)
{
    EXPECT_EQ(record.m_format, 2);
    EXPECT_EQ(record.m_tagName, "Tank");
    EXPECT_EQ(record.m_headStyle, 2);
    EXPECT_EQ(record.m_frameSwitchA, 1);
    EXPECT_EQ(record.m_frameSwitchB, 0);
    EXPECT_EQ(record.m_generalOption, 5);
    EXPECT_EQ(record.m_backColor, 11);
    EXPECT_EQ(record.m_styleByte, 3);
    EXPECT_EQ(record.m_inputSwitch, 1);
    EXPECT_EQ(record.m_positionSwitchA, 0);
    EXPECT_EQ(record.m_positionSwitchB, 1);
    EXPECT_EQ(record.m_secondColor, 12);
    EXPECT_EQ(record.m_countByte, 6);
    EXPECT_EQ(record.m_barColor1, 13);
    EXPECT_EQ(record.m_barColor2, 14);
    EXPECT_EQ(record.m_barColor3, 15);
    EXPECT_EQ(record.m_barOption, 9);
    EXPECT_EQ(record.m_disable.m_disableTag, "D");
    EXPECT_EQ(record.m_disable.m_flags, 1);
    EXPECT_EQ(record.m_disable.m_values, 1);
}

// Layouts older than format 2 store no marks, so after loading them the mark fields must have the
// same empty state as in a new record.
void ExpectNoMarks(const CVfBargraph& record)
{
    EXPECT_EQ(record.m_markSources, 0);
    EXPECT_EQ(record.m_markValue1, 0);
    EXPECT_EQ(record.m_markValue2, 0);
    EXPECT_EQ(record.m_markValue3, 0);
    EXPECT_EQ(record.m_markTag1, "");
    EXPECT_EQ(record.m_markTag2, "");
    EXPECT_EQ(record.m_markTag3, "");
}

}  // namespace

TEST(VfBargraph, NewRecordDefaults)
{
    ColorPairContext context;
    const CVfBargraph record;
    EXPECT_EQ(record.Kind(), 15);
    // After the empty tag name come the bar fields in stored order, starting with head style 3.
    // Background is 8, second colour 7, count 5, and then the bar colours 7, 9 and 8 from the
    // context. The five zeros after them are the bar option, the mark sources and the three mark
    // values.
    EXPECT_EQ(test::StoredObject(record),
              Cat(test::NewClass("CVfBargraph"), I32(2), test::DefaultCondition(), Str(""), I32(3), I32(0), I32(0), I32(0),
                  I32(8), I32(0), I32(0), I32(0), I32(0), I32(7), I32(5), I32(7), I32(9), I32(8), I32(0), I32(0), I32(0),
                  I32(0), I32(0), Str(""), Str(""), Str(""), test::Repeat(0, 64)));
}

TEST(VfBargraph, Format2WithMarks)
{
    test::VfTestContext context;
    auto record = test::LoadRecord<CVfBargraph>(Format2());
    ASSERT_NE(record, nullptr);
    ExpectBarFields(*record);
    EXPECT_EQ(record->m_markSources, 0x09);
    EXPECT_EQ(record->m_markValue1, 100);
    EXPECT_EQ(record->m_markValue2, 200);
    EXPECT_EQ(record->m_markValue3, 300);
    EXPECT_EQ(record->m_markTag1, "M1");
    EXPECT_EQ(record->m_markTag2, "M2");
    EXPECT_EQ(record->m_markTag3, "");
    EXPECT_EQ(test::StoredObject(*record), Format2());
    test::ExpectRecordCutsDamaged<CVfBargraph>(Format2());
}

TEST(VfBargraph, Format1IsWrittenBackWithFormat2AndEmptyMarks)
{
    test::VfTestContext context;
    auto record = test::LoadRecord<CVfBargraph>(Format1());
    ASSERT_NE(record, nullptr);
    ExpectBarFields(*record);
    ExpectNoMarks(*record);
    // The old reserved bytes stay in memory up to the last one, yet the record is stored with 64
    // zeros in their place.
    EXPECT_EQ(record->m_reserved[63], 0x33);
    EXPECT_EQ(test::StoredObject(*record), WithoutMarks());
    test::ExpectRecordCutsDamaged<CVfBargraph>(Format1());
}

TEST(VfBargraph, OldLayoutOfMask114)
{
    test::VfTestContext context;
    // Version 1.14 selects the old layout, and the cut check below needs the same version for the
    // same reason.
    auto record = test::LoadRecord<CVfBargraph>(Format0(), 1, 14);
    ASSERT_NE(record, nullptr);
    ExpectBarFields(*record);
    ExpectNoMarks(*record);
    EXPECT_EQ(record->m_reserved[55], 0x44);
    // Only 56 bytes were stored, filling indexes 0 to 55; the rest of the 64-byte field stays
    // zero.
    EXPECT_EQ(record->m_reserved[56], 0);
    // The old condition had no look or colour, so they are written as 0 and 7.
    EXPECT_EQ(test::StoredObject(*record), WithoutMarks(0, 7));
    test::ExpectRecordCutsDamaged<CVfBargraph>(Format0(), 1, 14);
}

TEST(VfBargraph, HasLimitMarks)
{
    const CVfBargraph record;
    // The result is a yes or no, not a count: 48 has two bits set (16 and 32) and still gives 1.
    // Bits from 0x40 upwards, such as 256, do not count as marks.
    const std::pair<int32_t, int> cases[] = {{0, 0}, {1, 1}, {4, 1}, {8, 1}, {16, 1}, {32, 1}, {48, 1}, {256, 0}, {0x40, 0}};
    for (const auto& [sources, expected] : cases)
        EXPECT_EQ(record.HasLimitMarks(sources), expected) << sources;
    CVfBargraph own;
    EXPECT_EQ(own.HasLimitMarks(), 0);
    own.m_markSources = 0x20;
    EXPECT_EQ(own.HasLimitMarks(-1), 1);
}

TEST(VfBargraph, RemapAndAssign)
{
    test::VfTestContext context;
    auto record = test::LoadRecord<CVfBargraph>(Format2());
    ASSERT_NE(record, nullptr);
    // 0xFFFF must come through remapping unchanged, unlike ordinary colours, which this context
    // moves up by 100, for example 11 to 111.
    record->m_barColor2 = 0xFFFF;
    record->RemapColors(nullptr, nullptr);
    EXPECT_EQ(record->m_backColor, 111);
    EXPECT_EQ(record->m_secondColor, 112);
    EXPECT_EQ(record->m_barColor1, 113);
    EXPECT_EQ(record->m_barColor2, 0xFFFF);
    EXPECT_EQ(record->m_barColor3, 115);
    // Remapping also reaches the colour inside the disable condition, 2 to 102.
    EXPECT_EQ(record->m_disable.m_color, 102);
    EXPECT_EQ(record->m_countByte, 6) << "only colours move";

    auto source = test::LoadRecord<CVfBargraph>(Format2());
    ASSERT_NE(source, nullptr);
    // A nonzero reserved byte in the source shows that Assign leaves the reserved area behind: the
    // target keeps its own 0 while marks and other stored fields are taken over.
    source->m_reserved[0] = 1;
    CVfBargraph target;
    target.Assign(*source);
    EXPECT_EQ(test::StoredObject(target), Format2());
    EXPECT_EQ(target.m_reserved[0], 0);
    EXPECT_EQ(target.m_markTag2, "M2");
}
