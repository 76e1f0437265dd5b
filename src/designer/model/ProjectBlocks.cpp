/*
 * Finds PLC data blocks by name and, if wanted, type, and rewrites the obsolete block type in
 * place; both walk the list in order and skip empty slots.
 */
#include "designer/model/ProjectBlocks.h"

namespace {
constexpr int kObsoleteType = 11;
constexpr int kReplacementType = 7;
}  // namespace

int FindBlockByName(const BlockList& blocks, const std::string& name, int type, COneBlockInfo** block)
{
    for (size_t i = 0; i < blocks.size(); ++i) {
        COneBlockInfo* candidate = blocks[i].get();
        if (candidate && candidate->m_name == name && (type == -1 || candidate->m_type == type)) {
            if (block)
                *block = candidate;
            return static_cast<int>(i);
        }
    }
    // A miss clears the out pointer, so no earlier block stays in it.
    if (block)
        *block = nullptr;
    return -1;
}

int ConvertObsoleteBlockTypes(BlockList& blocks)
{
    int changed = 0;
    for (const auto& block : blocks) {
        if (block && block->m_type == kObsoleteType) {
            block->m_type = kReplacementType;
            ++changed;
        }
    }
    return changed;
}
