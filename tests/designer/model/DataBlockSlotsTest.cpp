/*
 * Checks removal, link clearing and slot lookup on blocks that all draw on a single word tag.
 * Because that tag starts with a fixed number of uses, the drop in its counter tells how many
 * block entries an operation released. Links are compared slot by slot, and the order of the
 * remaining block names shows which blocks went.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/model/DataBlockSlots.h"
#include "designer/model/ProjectData.h"

namespace {

constexpr uint16_t kNone = COneBlockInfo::kNoLink;

// Word blocks (type 7) whose entries name the word tag "W".
class DataBlockSlotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = "W";
        tag->m_dataType = TagDataType::Word;
        // The count is set by hand and not raised by AddBlock. Ten is more than the entries of any
        // test here, so the counter stays above zero.
        tag->m_blockUses = 10;
        m_project.m_tagLists[static_cast<size_t>(TagListOfDataType(TagDataType::Word))].push_back(std::move(tag));
    }
    // The block gets the given number of entries, all naming the same tag, so one block can hold
    // several uses of it.
    void AddBlock(const std::string& name, int type, std::array<uint16_t, 4> links, int entries = 0)
    {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = name;
        block->m_type = type;
        block->m_links = links;
        block->m_tagNames.assign(static_cast<size_t>(entries), "W");
        m_project.m_blocks.push_back(std::move(block));
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& block : m_project.m_blocks)
            names.push_back(block->m_name);
        return names;
    }
    // Index 0 is enough because SetUp puts a single tag into the list.
    int Uses() const { return m_project.m_tagLists[static_cast<size_t>(TagListOfDataType(TagDataType::Word))][0]->m_blockUses; }

    CProjectData m_project;
};

TEST_F(DataBlockSlotsTest, RemovingABlockLetsItsTagsGo)
{
    // Each entry counts, not each block: removing "A" with three entries takes the uses from 10 to
    // 7, and the entry of "B" is left alone.
    AddBlock("A", 7, {0, kNone, kNone, kNone}, 3);
    AddBlock("B", 7, {0, kNone, kNone, kNone}, 1);
    RemoveDataBlock(m_project, 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"B"});
    EXPECT_EQ(Uses(), 7);
}

TEST_F(DataBlockSlotsTest, AnIndexOutsideTheListChangesNothing)
{
    AddBlock("A", 7, {0, kNone, kNone, kNone}, 2);
    for (int index : {-1, 1, 5})
        RemoveDataBlock(m_project, index);
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    EXPECT_EQ(Uses(), 10);
}

TEST_F(DataBlockSlotsTest, TwoConsecutiveBlocksOnTheConnectionAreBothRemoved)
{
    // The connection matches in any slot, here slot 0 of "A" and slot 1 of "B". "C" is kept for
    // its other connection and "D" for its type.
    AddBlock("A", 14, {1, kNone, kNone, kNone});
    AddBlock("B", 14, {kNone, 1, kNone, kNone});
    AddBlock("C", 14, {0, kNone, kNone, kNone});
    AddBlock("D", 7, {1, kNone, kNone, kNone});
    EXPECT_EQ(ClearBlockReference(m_project, 1, 14, true), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "D"}));
}

TEST_F(DataBlockSlotsTest, WithoutTheRemoveFlagOnlyTheSlotsOfThatTypeLoseTheConnection)
{
    // Link 0 is an ordinary connection number, not an empty slot, so it must survive between the
    // two cleared ones.
    AddBlock("A", 7, {1, 0, 1, kNone});
    AddBlock("B", 8, {1, kNone, kNone, kNone});
    EXPECT_EQ(ClearBlockReference(m_project, 1, 7, false), 2);
    EXPECT_EQ(m_project.m_blocks[0]->m_links, (std::array<uint16_t, 4>{kNone, 0, kNone, kNone}));
    EXPECT_EQ(m_project.m_blocks[1]->m_links[0], 1);
}

TEST_F(DataBlockSlotsTest, FindsTheTypeOfTheFirstBlockWithASlotOnTheValue)
{
    // The search goes by block order before slot order: "B" matches only in its third slot but
    // stands before "C", whose first slot matches, so the type is 17 and not 9.
    AddBlock("A", 7, {0, kNone, kNone, kNone});
    AddBlock("B", 17, {kNone, kNone, 2, kNone});
    AddBlock("C", 9, {2, kNone, kNone, kNone});
    int type = 99;
    EXPECT_EQ(FindBlockBySlotValue(m_project, 2, &type), 1);
    EXPECT_EQ(type, 17);
    EXPECT_EQ(FindBlockBySlotValue(m_project, 3, &type), 0);
    EXPECT_EQ(type, -1);
}

}  // namespace
