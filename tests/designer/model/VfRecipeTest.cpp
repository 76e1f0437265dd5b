/*
 * Checks the recipe record over its stored forms: format 2, format 1, and the forms of 1.12 and
 * 1.13 masks, which have no format word. The small builders each give one group of fields, and the
 * form builders join them in the order of that form. Formats before 2 list data blocks instead of
 * tags, so loading them asks the model context for the tags of each block. Loaded records take
 * format 2, and the tests that store them expect its bytes.
 */
#include <gtest/gtest.h>

#include "designer/model/VfRecipe.h"
#include "designer/model/VfTestSupport.h"

using test::Bytes;
using test::Cat;
using test::I32;
using test::Str;

namespace {

// A project with the data blocks "B1" (tags a, b, c) and "B2" (d, e).
class DataBlockContext : public test::VfTestContext {
public:
    // Matches the name exactly and replaces the caller's list. For an unknown name it returns
    // false and leaves the list as it was. As each hit overwrites the list, the tags of several
    // blocks have to be gathered by the caller.
    bool GetDataBlockTagNames(const std::string& blockName, std::vector<std::string>* tagNames) const override
    {
        for (const auto& [name, tags] : blocks) {
            if (name == blockName) {
                *tagNames = tags;
                return true;
            }
        }
        return false;
    }

    std::vector<std::pair<std::string, std::vector<std::string>>> blocks{{"B1", {"a", "b", "c"}}, {"B2", {"d", "e"}}};
};

Bytes Names(std::initializer_list<const char*> names)
{
    Bytes bytes = test::Count(static_cast<uint16_t>(names.size()));
    for (const char* name : names)
        bytes = Cat(bytes, Str(name));
    return bytes;
}

Bytes OneState(bool withFormat)
{
    return Cat(test::Count(1), test::NewClass("CStateVfObject"), withFormat ? I32(0) : Bytes{}, test::DefaultStateFields(6));
}

// Disabled while "Lock" is 1; look 1 in colour 2.
Bytes Condition(int32_t look = 1, int32_t color = 2)
{
    // The defaults for look and colour differ from those of a new condition, 0 and 7, so a test
    // can tell stored values from ones filled in on loading.
    return Cat(I32(1), Str("Lock"), I32(1), I32(1), I32(look), I32(color), Str("#NONE"));
}

// Function switches 3, mode 2, option 1, masks 40 to 46, eight zero words.
Bytes Extension()
{
    return Cat(I32(3), I32(3), I32(2), I32(1), I32(40), I32(41), I32(42), I32(43), I32(44), I32(45), I32(46),
               test::Repeat(0, 32));
}

// The extension of a recipe of the formats before 2.
Bytes OldRecipeExtension()
{
    const Bytes none = I32(65000);
    // Not the same as a new extension: the mode is 0 here, while a new recipe stores 1.
    return Cat(I32(3), I32(7), I32(0), I32(0), none, none, none, none, none, none, none, test::Repeat(0, 32));
}

// Head style 4, options A 1 and B 2, recipe "Rcp", 10 records.
Bytes HeadFields()
{
    return Cat(I32(4), I32(1), I32(2), Str("Rcp"), I32(10));
}

// Options C 3 and D 4, colours 21 and 22, record tag "RecTag", data block "DB".
Bytes LinkFields()
{
    return Cat(I32(3), I32(4), I32(21), I32(22), Str("RecTag"), Str("DB"));
}

Bytes Format2()
{
    return Cat(test::NewClass("CVfRecipe"), I32(2), Names({"T1", "T2"}), OneState(true), Condition(), Extension(),
               HeadFields(), LinkFields(), I32(5), test::Repeat(0, 64));
}

// Format 1 listed data blocks where the tags stand and had no extension.
Bytes Format1()
{
    // "Unknown" is in neither block of the context and stands between two known names, to show
    // that it is skipped without ending the list. The 0x77 bytes make the reserved area visible
    // after loading.
    return Cat(test::NewClass("CVfRecipe"), I32(1), Names({"B1", "Unknown", "B2"}), OneState(true), Condition(),
               HeadFields(), LinkFields(), I32(5), test::Repeat(0x77, 64));
}

// Masks up to 1.14: the old condition (switches 1, tag "Lock", value 1) around the fields
// that came with 1.13, then the memory slot and 56 reserved bytes.
Bytes Format0(bool withLinkFields)
{
    // The link fields split the old condition: they come after the switch and the tag but before
    // its value. Reading the condition in one go would take option C, 3, for the value.
    return Cat(test::NewClass("CVfRecipe"), Names({"B2"}), OneState(false), HeadFields(), I32(1), Str("Lock"),
               withLinkFields ? LinkFields() : Bytes{}, I32(1), I32(5), test::Repeat(0x88, 56));
}

void ExpectHeadFields(const CVfRecipe& record)
{
    // Holds for each form loaded here, so older input must also end up with format 2.
    EXPECT_EQ(record.m_format, 2);
    EXPECT_EQ(record.m_headStyle, 4);
    EXPECT_EQ(record.m_optionA, 1);
    EXPECT_EQ(record.m_optionB, 2);
    EXPECT_EQ(record.m_recipeName, "Rcp");
    EXPECT_EQ(record.m_recordCount, 10);
    EXPECT_EQ(record.m_memorySlot, 5);
    // A fatal check, because the next line reads the first state. It leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(record.m_states.size(), 1u);
    EXPECT_EQ(record.m_states[0]->m_value, 6);
    EXPECT_EQ(record.m_disable.m_disableTag, "Lock");
    EXPECT_EQ(record.m_disable.m_flags, 1);
    EXPECT_EQ(record.m_disable.m_values, 1);
}

void ExpectLinkFields(const CVfRecipe& record)
{
    EXPECT_EQ(record.m_optionC, 3);
    EXPECT_EQ(record.m_optionD, 4);
    EXPECT_EQ(record.m_color1, 21);
    EXPECT_EQ(record.m_color2, 22);
    EXPECT_EQ(record.m_recordTag, "RecTag");
    EXPECT_EQ(record.m_dataBlockName, "DB");
}

}  // namespace

TEST(VfRecipe, NewRecipe)
{
    test::VfTestContext context;
    const CVfRecipe record(1);
    EXPECT_EQ(record.Kind(), 17);
    // No tags, one state, the new extension with seven masks at 65000, then head style 3, one
    // record, colours 1 and 7 and memory slot 0xFFFF.
    EXPECT_EQ(test::StoredObject(record),
              Cat(test::NewClass("CVfRecipe"), I32(2), test::Count(0), test::DefaultStateList(1, 3, true),
                  test::DefaultCondition(), I32(3), I32(7), I32(1), I32(0), I32(65000), I32(65000), I32(65000),
                  I32(65000), I32(65000), I32(65000), I32(65000), test::Repeat(0, 32), I32(3), I32(0), I32(0), Str(""),
                  I32(1), I32(0), I32(0), I32(1), I32(7), Str(""), Str(""), I32(0xFFFF), test::Repeat(0, 64)));
    EXPECT_TRUE(CVfRecipe().m_states.empty());
}

TEST(VfRecipe, Format2)
{
    DataBlockContext context;
    auto record = test::LoadRecord<CVfRecipe>(Format2());
    ASSERT_NE(record, nullptr);
    ExpectHeadFields(*record);
    ExpectLinkFields(*record);
    // The context knows no block "T1" or "T2", yet both names stay: in format 2 they are tags and
    // are not looked up.
    EXPECT_EQ(record->m_tagNames, (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(record->m_extension.m_mode, 2);
    EXPECT_EQ(record->m_extension.m_masks[6], 46);
    EXPECT_EQ(test::StoredObject(*record), Format2());
    test::ExpectRecordCutsDamaged<CVfRecipe>(Format2());
}

TEST(VfRecipe, Format1TakesTheTagsOfTheNamedBlocks)
{
    DataBlockContext context;
    auto record = test::LoadRecord<CVfRecipe>(Format1());
    ASSERT_NE(record, nullptr);
    ExpectHeadFields(*record);
    ExpectLinkFields(*record);
    // The tags follow the order of the stored block names: three from "B1", none for "Unknown",
    // two from "B2".
    EXPECT_EQ(record->m_tagNames, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(record->m_extension.m_functionSwitches, 7);
    EXPECT_EQ(record->m_extension.m_mode, 0);
    EXPECT_EQ(record->m_extension.m_option, 0);
    for (int32_t mask : record->m_extension.m_masks)
        EXPECT_EQ(mask, 65000);
    EXPECT_EQ(record->m_reserved[0], 0x77);
    EXPECT_EQ(test::StoredObject(*record),
              Cat(test::NewClass("CVfRecipe"), I32(2), Names({"a", "b", "c", "d", "e"}), OneState(true), Condition(),
                  OldRecipeExtension(), HeadFields(), LinkFields(), I32(5), test::Repeat(0, 64)));
    test::ExpectRecordCutsDamaged<CVfRecipe>(Format1());
}

TEST(VfRecipe, Mask112HasNoRecordTagOrDataBlock)
{
    DataBlockContext context;
    // Without a format word only the mask version tells whether the link fields are there. The
    // same builder with them is loaded as 1.13 below.
    auto record = test::LoadRecord<CVfRecipe>(Format0(false), 1, 12);
    ASSERT_NE(record, nullptr);
    ExpectHeadFields(*record);
    EXPECT_EQ(record->m_tagNames, (std::vector<std::string>{"d", "e"}));
    // The fields of a new recipe.
    EXPECT_EQ(record->m_optionC, 0);
    EXPECT_EQ(record->m_optionD, 0);
    EXPECT_EQ(record->m_color1, 1);
    EXPECT_EQ(record->m_color2, 7);
    EXPECT_EQ(record->m_recordTag, "");
    EXPECT_EQ(record->m_dataBlockName, "");
    // The 56 stored bytes end at entry 55, and the other eight of the 64 stay zero.
    EXPECT_EQ(record->m_reserved[55], 0x88);
    EXPECT_EQ(record->m_reserved[56], 0);
    test::ExpectRecordCutsDamaged<CVfRecipe>(Format0(false), 1, 12);
}

TEST(VfRecipe, Mask113ReadsThemInsideTheOldCondition)
{
    DataBlockContext context;
    auto record = test::LoadRecord<CVfRecipe>(Format0(true), 1, 13);
    ASSERT_NE(record, nullptr);
    ExpectHeadFields(*record);
    ExpectLinkFields(*record);
    // The old condition carries no look or colour, so the new condition's 0 and 7 are written
    // instead of the 1 and 2 of the other forms.
    EXPECT_EQ(test::StoredObject(*record),
              Cat(test::NewClass("CVfRecipe"), I32(2), Names({"d", "e"}), OneState(true), Condition(0, 7),
                  OldRecipeExtension(), HeadFields(), LinkFields(), I32(5), test::Repeat(0, 64)));
    test::ExpectRecordCutsDamaged<CVfRecipe>(Format0(true), 1, 13);
}

TEST(VfRecipe, AssignAndRemap)
{
    DataBlockContext context;
    auto source = test::LoadRecord<CVfRecipe>(Format2());
    ASSERT_NE(source, nullptr);
    CVfRecipe target(1);
    EXPECT_EQ(target.Assign(*source), 1);
    EXPECT_EQ(target.m_tagNames, source->m_tagNames);
    EXPECT_EQ(target.m_extension.m_masks, source->m_extension.m_masks);
    EXPECT_EQ(test::StoredObject(target), Format2());

    target.RemapColors(nullptr, nullptr);
    // The test context adds 100 to the indexes of the recipe, its states and its condition: 21
    // becomes 121, 7 becomes 107 and 2 becomes 102.
    EXPECT_EQ(target.m_color1, 121);
    EXPECT_EQ(target.m_color2, 122);
    EXPECT_EQ(target.m_states[0]->m_foreColor, 107);
    EXPECT_EQ(target.m_disable.m_color, 102);
}
