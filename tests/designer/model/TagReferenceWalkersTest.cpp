/*
 * Checks the functions that find, list and rename tag references in tag limits and data blocks.
 * The fixture builds a small project in memory and installs the two message texts from which the
 * listing lines are made. The Replace functions are run with 0 to list and with 1 to apply a new
 * name, and they return whether something matched, not how often. The Find functions look for a
 * single reference and can be narrowed by a start index or by a block and entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/ProjectData.h"
#include "designer/model/TagReferenceWalkers.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"

// The walkers over the places outside the masks: what each compares, what a listing
// holds, and what applying changes.

namespace {

class TagReferenceWalkersTest : public ::testing::Test {
protected:
    TagReferenceWalkersTest()
    {
        // The first %s takes the tag looked for and the second its user, as in "Speed limits
        // Pressure".
        m_texts.Set(33027, "%s limits %s");
        m_texts.Set(33060, "%s in %s");
        SetResourceTable(&m_texts);
    }
    // The table is a member that dies with the fixture, so the global pointer to it is cleared
    // first.
    ~TagReferenceWalkersTest() override { SetResourceTable(nullptr); }

    COneTagInfo& AddTag(const std::string& name, int dataType = TagDataType::Word)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = dataType;
        // The data type decides which list the tag goes into.
        TagList& list = m_project.m_tagLists[static_cast<size_t>(TagListOfDataType(dataType))];
        list.push_back(std::move(tag));
        CProjectData::SortTagList(list);
        // Sorting may move the new entry, so it is looked up again by name. The list holds
        // pointers, so the reference stays usable when later tags are added and sorted.
        return *m_project.FindTagByName(name);
    }
    COneTagInfo& AddLimited(const std::string& name, const std::string& maximum, const std::string& minimum)
    {
        COneTagInfo& tag = AddTag(name);
        // The two limit names count as references only in this mode.
        tag.m_limitMode = COneTagInfo::kLimitsFromTags;
        tag.m_maxTagName = maximum;
        tag.m_minTagName = minimum;
        return tag;
    }
    void AddBlock(const std::string& name, std::vector<std::string> entries)
    {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = name;
        block->m_tagNames = std::move(entries);
        m_project.m_blocks.push_back(std::move(block));
    }

    platform::StringTable m_texts;
    CProjectData m_project;
};

TEST_F(TagReferenceWalkersTest, ALimitSourceIsRenamedButATagNamingItselfIsNot)
{
    AddTag("Speed");
    AddLimited("Pressure", "Speed", "Speed");
    AddLimited("Speed2", "Speed", "");
    COneTagInfo& self = AddLimited("Loop", "Loop", "");
    COneTagInfo& own = *m_project.FindTagByName("Speed2");
    // Another limit mode makes the Speed in this tag's maximum a leftover name, which must be
    // neither listed nor renamed.
    own.m_limitMode = 1;
    std::vector<std::string> lines;
    // Pressure uses Speed for both limits, yet the result is 1 and there is a single line.
    EXPECT_EQ(ReplaceTagInTagLimits(m_project, {"Speed"}, &lines, true, 0, {}), 1);
    EXPECT_EQ(lines, std::vector<std::string>{"Speed limits Pressure"});
    // Loop is its own maximum, and a tag that names itself is not counted, so nothing is renamed.
    EXPECT_EQ(ReplaceTagInTagLimits(m_project, {"Loop"}, &lines, true, 1, "Ring"), 0);
    EXPECT_EQ(self.m_maxTagName, "Loop");
    EXPECT_EQ(ReplaceTagInTagLimits(m_project, {"Speed"}, nullptr, true, 1, "Rate"), 1);
    const COneTagInfo& pressure = *m_project.FindTagByName("Pressure");
    EXPECT_EQ(pressure.m_maxTagName, "Rate");
    EXPECT_EQ(pressure.m_minTagName, "Rate");
    EXPECT_EQ(own.m_maxTagName, "Speed");
}

TEST_F(TagReferenceWalkersTest, LimitsAreAppliedOnlyWithTheExactFlag)
{
    AddLimited("Pressure", "Speed", "");
    // Without the exact flag the limits are left alone: the result is 0 although the name is
    // equal.
    EXPECT_EQ(ReplaceTagInTagLimits(m_project, {"Speed"}, nullptr, false, 1, "Rate"), 0);
    EXPECT_EQ(m_project.FindTagByName("Pressure")->m_maxTagName, "Speed");
}

struct BlockMatchCase {
    const char* name;
    const char* looked;
    bool exact;
    // The entries after renaming to "New".
    std::vector<std::string> after;
};

// GoogleTest finds this overload through the parameter's namespace and shows the case name in its
// output.
void PrintTo(const BlockMatchCase& c, std::ostream* out) { *out << c.name; }

class BlockMatch : public TagReferenceWalkersTest, public ::testing::WithParamInterface<BlockMatchCase> {};

TEST_P(BlockMatch, ReplacesWholeEntriesThatMatch)
{
    const BlockMatchCase& c = GetParam();
    AddBlock("Motor", {"Speed", "Speed_2", "speed", ""});
    // Must repeat the entries given to AddBlock: a case whose expected list equals them matched
    // nothing and has to return 0.
    const bool any = c.after != std::vector<std::string>{"Speed", "Speed_2", "speed", ""};
    EXPECT_EQ(ReplaceTagInDataBlocks(m_project, {c.looked}, nullptr, c.exact, 1, "New"), any ? 1 : 0);
    EXPECT_EQ(m_project.m_blocks[0]->m_tagNames, c.after);
}

// A part match replaces the whole entry, so looking for Speed turns Speed_2 into New and not
// New_2. "eed" also hits the lower-case speed, while SPEED hits nothing. An empty name matches
// nothing, although each string contains it.
INSTANTIATE_TEST_SUITE_P(
    Entries, BlockMatch,
    ::testing::Values(BlockMatchCase{"ExactEqualOnly", "Speed", true, {"New", "Speed_2", "speed", ""}},
                      BlockMatchCase{"PartMatchesTheWholeEntry", "Speed", false, {"New", "New", "speed", ""}},
                      BlockMatchCase{"PartInTheMiddle", "eed", false, {"New", "New", "New", ""}},
                      BlockMatchCase{"CaseCounts", "SPEED", false, {"Speed", "Speed_2", "speed", ""}},
                      BlockMatchCase{"EmptyNameMatchesNoPart", "", false, {"Speed", "Speed_2", "speed", ""}}),
    test::CaseName);

TEST_F(TagReferenceWalkersTest, ABlockListingNamesEachEntryAndBlockOnce)
{
    AddBlock("Motor", {"Speed", "Speed"});
    // Block names that differ only in case count as one in a listing, so no line for MOTOR follows
    // the one for Motor.
    AddBlock("MOTOR", {"Speed"});
    AddBlock("Tank", {"Speed"});
    std::vector<std::string> lines;
    EXPECT_EQ(ReplaceTagInDataBlocks(m_project, {"Speed"}, &lines, true, 0, {}), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"Speed in Motor", "Speed in Tank"}));
    EXPECT_EQ(m_project.m_blocks[0]->m_tagNames[0], "Speed");
}

TEST_F(TagReferenceWalkersTest, ALimitReferenceIsFoundFromTheStartIndexOn)
{
    COneTagInfo& speed = AddTag("Speed");
    AddLimited("A", "Speed", "");
    AddLimited("C", "", "Speed");
    AddLimited("Speed", "Speed", "");
    std::string message;
    int start = 0;
    ASSERT_EQ(FindTagLimitReference(m_project, *m_project.FindTagByName("Speed"), &message, &start), 1);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(message, "Speed limits A");
    // The start index is included in the search. A stands at 0 in the sorted list and C at 1, so
    // starting at 1 skips A and finds C.
    start = 1;
    ASSERT_EQ(FindTagLimitReference(m_project, speed, &message, &start), 1);
    EXPECT_EQ(message, "Speed limits C");
    // Only a tag named Speed is left from index 3 on, and a tag is no reference to itself.
    start = 3;
    EXPECT_EQ(FindTagLimitReference(m_project, speed, &message, &start), 0);
}

TEST_F(TagReferenceWalkersTest, BitTagsHaveNoLimitReferences)
{
    AddLimited("A", "Flag", "");
    // Tag A does name Flag as its maximum, but a bit tag is refused by its data type. The null
    // message shows that the text is optional.
    COneTagInfo& flag = AddTag("Flag", TagDataType::Bit);
    int start = 0;
    EXPECT_EQ(FindTagLimitReference(m_project, flag, nullptr, &start), 0);
}

struct FindCase {
    const char* name;
    const char* looked;
    // -1 searches all blocks, and so does an index outside the list, such as 9 with two blocks.
    int block;
    // Works like the block index: 5 in a block of two entries searches them all.
    int entry;
    bool exact;
    // The block found, -1 none.
    int found;
};

void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }

class FindInBlocks : public TagReferenceWalkersTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindInBlocks, FindsTheFirstMatchingEntry)
{
    const FindCase& c = GetParam();
    AddBlock("Motor", {"Level", "Speed"});
    AddBlock("Tank", {"Speed", "Level_2"});
    std::string message;
    // Starts as a non-null dummy that is never dereferenced, so a miss passes only if the function
    // itself sets the pointer to null.
    COneBlockInfo* block = reinterpret_cast<COneBlockInfo*>(&message);
    EXPECT_EQ(FindTagInDataBlocks(m_project, c.looked, &message, c.block, c.entry, c.exact, &block),
              c.found >= 0 ? 1 : 0);
    EXPECT_EQ(block, c.found >= 0 ? m_project.m_blocks[static_cast<size_t>(c.found)].get() : nullptr);
}

// OneEntryMisses looks at entry 0 of Motor, which is Level, and must not go on to Speed at entry
// 1. Level_ occurs only inside Level_2 of Tank, so it is found as a part and refused when exact.
INSTANTIATE_TEST_SUITE_P(Searches, FindInBlocks,
                         ::testing::Values(FindCase{"AllBlocks", "Speed", -1, -1, true, 0},
                                           FindCase{"OneBlock", "Speed", 1, -1, true, 1},
                                           FindCase{"OneEntryMisses", "Speed", 0, 0, true, -1},
                                           FindCase{"OneEntryHits", "Speed", 1, 0, true, 1},
                                           FindCase{"BlockOutsideIsAll", "Speed", 9, -1, true, 0},
                                           FindCase{"EntryOutsideIsAll", "Speed", 0, 5, true, 0},
                                           FindCase{"PartNeedsNoExact", "Level_", -1, -1, false, 1},
                                           FindCase{"PartRefusedWhenExact", "Level_", -1, -1, true, -1},
                                           FindCase{"EmptyName", "", -1, -1, false, -1}),
                         test::CaseName);

}  // namespace
