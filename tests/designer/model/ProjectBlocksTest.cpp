/*
 * Checks name, type and number lookups, the replacement of an old block type and the memory
 * figures of curve archive blocks. The lists are built in memory by Block and Archive, which set
 * just the fields these checks depend on. The results are positions or pointers into those lists,
 * so the order of the push_back calls is part of each expectation.
 */
#include <gtest/gtest.h>

#include "designer/model/ProjectBlocks.h"
#include "designer/model/ProjectGraphBlocks.h"

namespace {

std::unique_ptr<COneBlockInfo> Block(const std::string& name, int type)
{
    auto block = std::make_unique<COneBlockInfo>();
    block->m_name = name;
    block->m_type = type;
    return block;
}

std::unique_ptr<CGraphBlock> Archive(const std::string& name, int number, size_t tags, uint32_t samples, bool large)
{
    auto block = std::make_unique<CGraphBlock>();
    block->m_name = name;
    block->m_number = number;
    block->m_tagNames.assign(tags, "t");
    block->m_sampleCount = samples;
    block->m_options = large ? CGraphBlock::kOptionLargeSamples : 0;
    return block;
}

}  // namespace

TEST(ProjectBlocks, FindByNameAndType)
{
    BlockList blocks;
    blocks.push_back(Block("Motor", 8));
    blocks.push_back(Block("motor", 7));
    blocks.push_back(Block("motor", 13));
    COneBlockInfo* block = nullptr;
    // Type -1 matches whatever type a block has, so the first exact "motor" at index 1 wins.
    // "Motor" at index 0 differs in case and is passed over.
    EXPECT_EQ(FindBlockByName(blocks, "motor", -1, &block), 1);
    EXPECT_EQ(block, blocks[1].get());
    EXPECT_EQ(FindBlockByName(blocks, "motor", 13), 2);
    // block still points at blocks[1] from the earlier hit, so the null check below proves that a
    // miss resets it.
    EXPECT_EQ(FindBlockByName(blocks, "MOTOR", -1, &block), -1);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(FindBlockByName(blocks, "Motor", 7), -1);
}

TEST(ProjectBlocks, ObsoleteTypeBecomesWordBlock)
{
    BlockList blocks;
    blocks.push_back(Block("a", 11));
    blocks.push_back(Block("b", 12));
    blocks.push_back(Block("c", 11));
    EXPECT_EQ(ConvertObsoleteBlockTypes(blocks), 2);
    EXPECT_EQ(blocks[0]->m_type, 7);
    EXPECT_EQ(blocks[1]->m_type, 12);
    EXPECT_EQ(blocks[2]->m_type, 7);
}

TEST(ProjectGraphBlocks, FindByNameIgnoringCaseOrByNumber)
{
    GraphBlockList blocks;
    blocks.push_back(Archive("Trend", 4, 1, 10, false));
    blocks.push_back(Archive("other", 2, 1, 10, false));
    int index = 9;
    // The name decides before the number: number 2 belongs to blocks[1], yet "TREND" returns
    // blocks[0].
    EXPECT_EQ(FindGraphBlock(blocks, "TREND", 2, &index), blocks[0].get());
    EXPECT_EQ(index, 0);
    EXPECT_EQ(FindGraphBlock(blocks, "", 2, &index), blocks[1].get());
    EXPECT_EQ(index, 1);
    // A name that is not found does not fall back on the number, although blocks[0] has number 4.
    EXPECT_EQ(FindGraphBlock(blocks, "none", 4, &index), nullptr);
    EXPECT_EQ(index, -1);
}

TEST(ProjectGraphBlocks, MemorySizesAndTotals)
{
    EXPECT_EQ(GraphBlockMemorySize(*Archive("a", 0, 3, 100, false)), 322.0);
    EXPECT_EQ(GraphBlockMemorySize(*Archive("b", 0, 3, 100, true)), 2022.0);
    GraphBlockList blocks;
    blocks.push_back(Archive("a", 0, 3, 100, false));
    blocks.push_back(Archive("b", 0, 3, 100, true));
    double memory = -1;
    double samples = -1;
    ComputeCurveArchiveTotals(blocks, &memory, &samples);
    // The sum of the two sizes above: 322 + 2022 = 2344.
    EXPECT_EQ(memory, 2344.0);
    EXPECT_EQ(samples, 200.0);
    ComputeCurveArchiveTotals({}, &memory, &samples);
    EXPECT_EQ(memory, 0.0);
    EXPECT_EQ(samples, 0.0);
}
