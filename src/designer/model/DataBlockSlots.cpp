/*
 * Keeps the tags' block-use counts and the connection slots consistent when blocks or connections
 * go away. ClearBlockReference walks the project's block list and hands a block to be dropped to
 * RemoveDataBlock, which releases its tags before erasing it. FindBlockBySlotValue only reads.
 */
#include "designer/model/DataBlockSlots.h"

#include "designer/model/DataBlockHelpers.h"
#include "designer/model/ProjectData.h"

void RemoveDataBlock(CProjectData& project, int index)
{
    BlockList& blocks = project.m_blocks;
    if (index < 0 || index >= static_cast<int>(blocks.size()))
        return;
    const COneBlockInfo& block = *blocks[static_cast<size_t>(index)];
    for (const std::string& name : block.m_tagNames)
        ResolveBlockTag(project.m_tagLists, name, -1, block.m_type);
    blocks.erase(blocks.begin() + index);
}

int ClearBlockReference(CProjectData& project, int connectionIndex, int blockType, bool remove)
{
    BlockList& blocks = project.m_blocks;
    for (size_t i = 0; i < blocks.size();) {
        COneBlockInfo& block = *blocks[i];
        bool removed = false;
        if (block.m_type == blockType) {
            for (uint16_t& link : block.m_links) {
                if (link != connectionIndex)
                    continue;
                if (remove) {
                    RemoveDataBlock(project, static_cast<int>(i));
                    removed = true;
                    // The erase took away the block whose links are being walked, so neither block
                    // nor link may be touched again.
                    break;
                }
                // The walk goes on after this, as several slots of one block may name the same
                // connection.
                link = COneBlockInfo::kNoLink;
            }
        }
        // The block that moved into a removed block's place is the next one to visit.
        if (!removed)
            ++i;
    }
    return static_cast<int>(blocks.size());
}

int FindBlockBySlotValue(const CProjectData& project, int value, int* type)
{
    for (const auto& block : project.m_blocks) {
        for (uint16_t link : block->m_links) {
            if (link != value)
                continue;
            if (type)
                *type = block->m_type;
            return 1;
        }
    }
    if (type)
        *type = -1;
    return 0;
}
