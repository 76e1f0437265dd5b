/*
 * Searches the list of curve archive blocks and works out the memory their archives take. The
 * project totals are summed from the size of each single block, and both the search and the totals
 * pass over null entries.
 */
#include "designer/model/ProjectGraphBlocks.h"

#include "platform/Files.h"

CGraphBlock* FindGraphBlock(const GraphBlockList& blocks, const std::string& name, int number, int* index)
{
    for (size_t i = 0; i < blocks.size(); ++i) {
        CGraphBlock* block = blocks[i].get();
        if (!block)
            continue;
        const bool matches =
            name.empty() ? block->m_number == number : platform::NamesEqualIgnoringCase(block->m_name, name);
        if (matches) {
            if (index)
                *index = static_cast<int>(i);
            return block;
        }
    }
    if (index)
        *index = -1;
    return nullptr;
}

double GraphBlockMemorySize(const CGraphBlock& block)
{
    // 64 bits: the largest archives (8,000,000 samples of 255 tags) pass 32 bits.
    const uint64_t tags = block.m_tagNames.size();
    const uint64_t samples = block.m_sampleCount;
    // For 3 tags and 1,000 samples the result is 1,000 x 20 + 22 = 20,022 bytes with option bit 1
    // set, and 1,000 x 3 + 22 = 3,022 bytes without it.
    const uint64_t bytesPerSample = block.GetOptionBit1() ? 4 * tags + 8 : tags;
    return static_cast<double>(samples * bytesPerSample + 22);
}

void ComputeCurveArchiveTotals(const GraphBlockList& blocks, double* memoryTotal, double* sampleTotal)
{
    *memoryTotal = 0.0;
    *sampleTotal = 0.0;
    for (const auto& block : blocks) {
        if (!block)
            continue;
        *memoryTotal += GraphBlockMemorySize(*block);
        *sampleTotal += static_cast<double>(block->m_sampleCount);
    }
}
