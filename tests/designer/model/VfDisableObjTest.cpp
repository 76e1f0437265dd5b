/*
 * Checks the condition that disables or hides an element, both as a value of its own and as the
 * target of two conversions. In m_flags bit 0 switches disabling and bit 1 hiding, and m_values
 * holds the tag value for each in the same bit. One conversion happens inside Serialize when the
 * format word is 0; the other is ConvertOldDisableCondition, which gets the old fields from its
 * caller.
 */
#include <gtest/gtest.h>

#include "designer/model/VfDisableObj.h"
#include "designer/model/VfTestSupport.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Str;

namespace {

// Reads a bare condition without a class header. The check for the end catches a loader that reads
// too few bytes for the layout.
CVfDisableObj LoadCondition(const Bytes& bytes)
{
    CVfDisableObj condition;
    platform::Archive archive(bytes);
    condition.Serialize(archive);
    EXPECT_TRUE(archive.AtEnd());
    return condition;
}

}  // namespace

TEST(VfDisableObj, NewConditionHasNoTags)
{
    test::VfTestContext context;
    const CVfDisableObj condition;
    EXPECT_EQ(condition.m_format, 1);
    EXPECT_EQ(condition.m_disableTag, "#NONE");
    EXPECT_EQ(condition.m_hideTag, "#NONE");
    EXPECT_EQ(condition.m_flags, 0);
    EXPECT_EQ(condition.m_values, 0);
    EXPECT_EQ(condition.m_mode, 0);
    EXPECT_EQ(condition.m_color, 7) << "nearest to black";
}

// Format word, disable tag, switches, values, look, colour, and the hide tag last.
TEST(VfDisableObj, StoresTheHideTagLast)
{
    test::VfTestContext context;
    CVfDisableObj condition;
    condition.m_disableTag = "D";
    condition.m_hideTag = "H";
    // Switches 3 with values 1 means both conditions are on, with value 1 for the disable tag and
    // 0 for the hide tag.
    condition.m_flags = 3;
    condition.m_values = 1;
    condition.m_mode = 2;
    const Bytes golden = Cat(I32(1), Str("D"), I32(3), I32(1), I32(2), I32(7), Str("H"));
    platform::Archive archive;
    condition.Serialize(archive);
    EXPECT_EQ(archive.Bytes(), golden);

    EXPECT_TRUE(LoadCondition(golden) == condition);
    // Stored as an object the condition has the same bytes, with just the class header in front.
    EXPECT_EQ(test::StoredObject(condition), Cat(test::NewClass("CVfDisableObj"), golden));
    test::ExpectEveryCutDamaged(golden, [](platform::Archive& a) {
        CVfDisableObj c;
        c.Serialize(a);
    });
}

// The first layout had one tag and no hide tag in the stream.
TEST(VfDisableObj, FirstLayoutMovesTheOnlyHideTag)
{
    test::VfTestContext context;
    // Switches 2 make the single tag a hide tag, so its value moves from bit 0 to bit 1 and 1
    // becomes 2. The disable tag is left empty here, not "#NONE".
    const CVfDisableObj hidden = LoadCondition(Cat(I32(0), Str("T"), I32(2), I32(1), I32(0), I32(7)));
    EXPECT_EQ(hidden.m_disableTag, "");
    EXPECT_EQ(hidden.m_hideTag, "T");
    EXPECT_EQ(hidden.m_flags, 2);
    EXPECT_EQ(hidden.m_values, 2);
    EXPECT_EQ(hidden.m_format, 1);

    const CVfDisableObj disabled = LoadCondition(Cat(I32(0), Str("T"), I32(1), I32(1), I32(1), I32(4)));
    EXPECT_EQ(disabled.m_disableTag, "T");
    EXPECT_EQ(disabled.m_hideTag, "#NONE");
    EXPECT_EQ(disabled.m_flags, 1);
    EXPECT_EQ(disabled.m_values, 1);
    EXPECT_EQ(disabled.m_mode, 1);
    EXPECT_EQ(disabled.m_color, 4);
    EXPECT_EQ(disabled.m_format, 1);

    const CVfDisableObj both = LoadCondition(Cat(I32(0), Str("T"), I32(3), I32(1), I32(0), I32(7)));
    EXPECT_EQ(both.m_disableTag, "T") << "only switches of exactly 2 move the tag";
    EXPECT_EQ(both.m_values, 1);
}

TEST(VfDisableObj, ConvertsTheOldSingleCondition)
{
    test::VfTestContext context;
    struct Case {
        int32_t switches, value;
        int32_t flags;
        const char* disableTag;
        const char* hideTag;
        int32_t values;
    };
    // With switches 3 the tag stays a disable tag although both flags are set. Switches 0 and 4
    // are no usable choice and give a condition without tags, flags or values.
    for (const Case& c : {Case{1, 1, 1, "T", "#NONE", 1}, Case{2, 1, 2, "#NONE", "T", 2}, Case{3, 1, 3, "T", "#NONE", 1},
                          Case{0, 1, 0, "#NONE", "#NONE", 0}, Case{4, 1, 0, "#NONE", "#NONE", 0}}) {
        SCOPED_TRACE(c.switches);
        CVfDisableObj condition;
        // The condition is filled with other tags and values first, so anything the conversion
        // failed to overwrite would show up.
        condition.m_disableTag = "old";
        condition.m_hideTag = "old";
        condition.m_values = 5;
        ConvertOldDisableCondition(condition, c.switches, "T", c.value);
        EXPECT_EQ(condition.m_flags, c.flags);
        EXPECT_EQ(condition.m_disableTag, c.disableTag);
        EXPECT_EQ(condition.m_hideTag, c.hideTag);
        EXPECT_EQ(condition.m_values, c.values);
    }
}

TEST(VfDisableObj, AssignCopiesAndRemapMovesTheColour)
{
    test::VfTestContext context;
    CVfDisableObj source;
    source.m_disableTag = "A";
    source.m_hideTag = "B";
    source.m_flags = 3;
    source.m_values = 2;
    source.m_mode = 1;
    source.m_color = 12;
    CVfDisableObj target;
    target.Assign(source);
    EXPECT_TRUE(target == source);

    target.RemapColors(nullptr, nullptr);
    EXPECT_EQ(target.m_color, 112);
    // The marker 0xFFFF must come through a remap unchanged, while the ordinary colour 12 moves to
    // 112.
    target.m_color = 0xFFFF;
    target.RemapColors(nullptr, nullptr);
    EXPECT_EQ(target.m_color, 0xFFFF);
}
