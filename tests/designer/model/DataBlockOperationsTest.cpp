/*
 * Puts word tags and blocks into an in-memory CProjectData, runs one block operation on it and
 * compares what is left: block names, links, entries and the tags' use counters. The fixture sets
 * those counters by hand, and adding a block does not raise them, so a test that checks a counter
 * first chooses a start value that fits its blocks. The operations reach a tag through the name
 * held in the block, which is why names without a tag are tried too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/model/DataBlockHelpers.h"
#include "designer/model/ProjectData.h"

// The operations the editors run on a project's data blocks: removing blocks and names
// keeps the tags' block uses right, connections are let go or take their blocks along,
// and address formats get their display patterns.

namespace {

class DataBlockOperationsTest : public ::testing::Test {
protected:
    // A word tag of that name with that many block uses.
    COneTagInfo& AddWord(const std::string& name, int uses)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = TagDataType::Word;
        tag->m_blockUses = uses;
        TagList& list = m_project.m_tagLists[static_cast<size_t>(TagListOfDataType(TagDataType::Word))];
        list.push_back(std::move(tag));
        // Sorting can move the new tag away from the end of the list, so the return value is
        // looked up by name instead of being taken from the back.
        CProjectData::SortTagList(list);
        return *m_project.FindTagByName(name);
    }
    // Unused link slots hold 0xFFFF. The returned reference points to the heap object, so it
    // survives growth of the block list and ends only when the block is removed.
    COneBlockInfo& AddBlock(const std::string& name, int type, std::vector<std::string> tags,
                            std::array<uint16_t, 4> links = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF})
    {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = name;
        block->m_type = type;
        block->m_tagNames = std::move(tags);
        block->m_links = links;
        m_project.m_blocks.push_back(std::move(block));
        return *m_project.m_blocks.back();
    }
    std::vector<std::string> BlockNames() const
    {
        std::vector<std::string> names;
        for (const auto& block : m_project.m_blocks)
            names.push_back(block->m_name);
        return names;
    }
    CProjectData m_project;
};

TEST_F(DataBlockOperationsTest, RemovingABlockLetsEachOfItsTagsGo)
{
    AddWord("Speed", 2);
    AddWord("Level", 1);
    // No tag is called "Missing", so the removal has to pass over that entry and still release the
    // others: Speed falls from 2 to 1, Level from 1 to 0.
    AddBlock("Motor", 8, {"Speed", "Level", "Missing"});
    AddBlock("Tank", 8, {"Speed"});
    RemoveDataBlock(m_project, 0);
    EXPECT_EQ(BlockNames(), std::vector<std::string>{"Tank"});
    EXPECT_EQ(m_project.FindTagByName("Speed")->m_blockUses, 1);
    EXPECT_EQ(m_project.FindTagByName("Level")->m_blockUses, 0);
}

TEST_F(DataBlockOperationsTest, AnIndexOutsideTheListRemovesNothing)
{
    AddWord("Speed", 1);
    AddBlock("Motor", 8, {"Speed"});
    // With one block only index 0 is valid; 1 is the first index past the end.
    for (int index : {-1, 1, 7})
        RemoveDataBlock(m_project, index);
    EXPECT_EQ(BlockNames(), std::vector<std::string>{"Motor"});
    EXPECT_EQ(m_project.FindTagByName("Speed")->m_blockUses, 1);
}

TEST_F(DataBlockOperationsTest, RemovingTakesConsecutiveBlocksOfTheConnectionAlike)
{
    // The two matching blocks stand side by side on purpose. Once the first is erased the second
    // moves to its index, and a loop that stepped on regardless would skip it. "Words" stays
    // because of its type 8, "Other" because its link is 0.
    AddBlock("Control", 14, {}, {1, 0xFFFF, 0xFFFF, 0xFFFF});
    AddBlock("Control2", 14, {}, {0xFFFF, 1, 0xFFFF, 0xFFFF});
    AddBlock("Words", 8, {}, {1, 0xFFFF, 0xFFFF, 0xFFFF});
    AddBlock("Other", 14, {}, {0, 0xFFFF, 0xFFFF, 0xFFFF});
    EXPECT_EQ(ClearBlockReference(m_project, 1, 14, true), 2);
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"Words", "Other"}));
}

TEST_F(DataBlockOperationsTest, WithoutTheRemoveFlagOnlyTheSlotLetsTheConnectionGo)
{
    // Slots 0 and 2 both hold connection 1, so the result 2 counts cleared slots of a single
    // block, whereas with the remove flag it counted blocks.
    AddBlock("Control", 14, {}, {1, 2, 1, 0xFFFF});
    AddBlock("Words", 8, {}, {1, 0xFFFF, 0xFFFF, 0xFFFF});
    EXPECT_EQ(ClearBlockReference(m_project, 1, 14, false), 2);
    EXPECT_EQ(m_project.m_blocks[0]->m_links, (std::array<uint16_t, 4>{0xFFFF, 2, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(m_project.m_blocks[1]->m_links[0], 1);
}

TEST_F(DataBlockOperationsTest, TheFirstBlockWithTheSlotValueGivesItsType)
{
    AddBlock("Words", 8, {}, {0xFFFF, 3, 0xFFFF, 0xFFFF});
    AddBlock("Status", 15, {}, {3, 0xFFFF, 0xFFFF, 0xFFFF});
    // The start value 99 shows that the type is written in both outcomes: 8 from the first match,
    // although it sits in slot 1, and -1 when no slot holds the value.
    int type = 99;
    EXPECT_EQ(FindBlockBySlotValue(m_project, 3, &type), 1);
    EXPECT_EQ(type, 8);
    EXPECT_EQ(FindBlockBySlotValue(m_project, 4, &type), 0);
    EXPECT_EQ(type, -1);
}

TEST_F(DataBlockOperationsTest, NamesAreFoundInBlocksExactly)
{
    // Only whole entries with the same case match, and the block's own name is not searched.
    AddBlock("Motor", 8, {"Speed", "Level"});
    EXPECT_EQ(IsNameInDataBlocks(m_project, "Level"), 1);
    EXPECT_EQ(IsNameInDataBlocks(m_project, "level"), 0);
    EXPECT_EQ(IsNameInDataBlocks(m_project, "Lev"), 0);
    EXPECT_EQ(IsNameInDataBlocks(m_project, "Motor"), 0);
}

TEST_F(DataBlockOperationsTest, ClearingANameEmptiesItsFirstEntryOnly)
{
    AddWord("Speed", 2);
    AddBlock("Motor", 8, {"Level", "Speed"});
    AddBlock("Tank", 8, {"Speed"});
    ClearNameFromDataBlocks(m_project, "Speed");
    // The entry becomes an empty string and is not erased, so the entries keep their positions.
    // Only one use is given back, 2 to 1, because the second block still names the tag.
    EXPECT_EQ(m_project.m_blocks[0]->m_tagNames, (std::vector<std::string>{"Level", ""}));
    EXPECT_EQ(m_project.m_blocks[1]->m_tagNames, std::vector<std::string>{"Speed"});
    EXPECT_EQ(m_project.FindTagByName("Speed")->m_blockUses, 1);
    ClearNameFromDataBlocks(m_project, "Unknown");
    EXPECT_EQ(m_project.FindTagByName("Speed")->m_blockUses, 1);
}

}  // namespace
