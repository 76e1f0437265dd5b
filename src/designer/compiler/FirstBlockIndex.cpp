/*
 * Indexes the project's tag names once, so that later lookups need no walk over the blocks.
 */
#include "designer/compiler/FirstBlockIndex.h"

#include "designer/model/OneBlockInfo.h"
#include "designer/model/ProjectData.h"

FirstBlockIndex::FirstBlockIndex(const CProjectData& project)
{
    for (const auto& block : project.m_blocks) {
        if (!block)
            continue;
        // emplace keeps an existing entry, so the earlier block wins a shared name.
        for (const std::string& name : block->m_tagNames)
            if (!name.empty())
                m_first.emplace(name, block.get());
    }
}

const COneBlockInfo* FirstBlockIndex::Carrying(std::string_view tagName) const
{
    const auto found = m_first.find(tagName);
    return found == m_first.end() ? nullptr : found->second;
}
