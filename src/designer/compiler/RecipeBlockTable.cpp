/*
 * Collects references to the data blocks behind a set of tags and to the named text blocks. The
 * mode first decides which further tag names join the list, then each name is turned into its
 * carrying block through the FirstBlockIndex, and AddReference keeps the blocks unique. Dropping
 * blocks without an address comes last, as a final pass over the whole reference list.
 */
#include "designer/compiler/RecipeBlockTable.h"

#include <algorithm>
#include <optional>

#include "designer/compiler/FirstBlockIndex.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectUtilities.h"

namespace {

constexpr int kPlcTextBlockType = 13;

bool IsSkippedType(int type, RecipeBlockMode mode)
{
    if (type == 0 || type == 1 || type == 2 || type == 17)
        return true;
    return mode == RecipeBlockMode::Mask && (type == 3 || type == 5 || type == 7 || type == 9);
}

void AddLimitTagNames(const CProjectData& project, std::vector<std::string>& names)
{
    // The count is fixed before the loop, so limit tags appended here are not searched for limit
    // tags of their own.
    const size_t given = names.size();
    for (size_t i = 0; i < given; ++i) {
        int index = -1;
        if (!project.FindSortedTag(names[i], index, 5, 0, true))
            continue;
        const COneTagInfo* tag = project.GetTagAt(0, index, 5);
        if (!tag || tag->m_limitMode != COneTagInfo::kLimitsFromTags)
            continue;
        // Copies: adding may move the list the names come from.
        for (std::string limit : {tag->m_upperTagName, tag->m_lowerTagName, tag->m_minTagName, tag->m_maxTagName})
            FindOrAddString(limit, &names);
    }
}

void AddCurveBlockTagNames(const CProjectData& project, std::vector<std::string>& names)
{
    for (const auto& block : project.m_graphBlocks) {
        if (!block)
            continue;
        for (const std::string& name : block->m_tagNames)
            FindOrAddString(name, &names);
    }
}

void AddReference(MsgDefList& refs, const COneBlockInfo& block)
{
    // The new reference is built first because IsSameBlock compares two references. The stored
    // code is the type plus 1, so type 13 becomes 14.
    auto ref = std::make_unique<COneMsgDef>(block.m_compiledIndex, static_cast<uint8_t>(block.m_type + 1),
                                            block.m_name, false);
    const bool known = std::any_of(refs.begin(), refs.end(), [&](const auto& r) { return r->IsSameBlock(*ref); });
    if (!known)
        refs.push_back(std::move(ref));
}

bool HasAddressText(const COneBlockInfo& block)
{
    return std::any_of(block.m_startAddresses.begin(), block.m_startAddresses.end(),
                       [](const std::string& address) { return !address.empty(); });
}

void MarkAndDropUnaddressed(const CProjectData& project, MsgDefList& refs)
{
    // Blocks are looked up again by name, since a reference holds no pointer to its block. A
    // reference whose block is not found counts as having no address and is dropped too.
    for (auto& ref : refs) {
        COneBlockInfo* block = nullptr;
        project.FindBlockByName(ref->m_blockName, -1, &block);
        ref->m_hasAddress = block && HasAddressText(*block);
    }
    std::erase_if(refs, [](const auto& ref) { return !ref->m_hasAddress; });
}

}  // namespace

int BuildRecipeBlockTable(const CProjectData& project, std::vector<std::string>* tagNames,
                          const std::vector<std::string>* blockNames, RecipeBlockMode mode, MsgDefList* out,
                          bool keepAll, const FirstBlockIndex* carriers)
{
    std::vector<std::string> ownNames;
    // This is the caller's own list when one is given, so names added by the mode remain in it
    // after the call.
    std::vector<std::string>& names = tagNames ? *tagNames : ownNames;
    if (mode == RecipeBlockMode::Mask)
        AddLimitTagNames(project, names);
    else if (mode == RecipeBlockMode::WithCurveBlocks)
        AddCurveBlockTagNames(project, names);

    MsgDefList ownRefs;
    // The out list is not cleared: references already in it take part in the duplicate check, can
    // be dropped below and are included in the returned count.
    MsgDefList& refs = out ? *out : ownRefs;
    std::optional<FirstBlockIndex> ownCarriers;
    // The index is built only when needed, and it lives in ownCarriers outside the if so that the
    // pointer stays valid for the loop below.
    if (!carriers)
        carriers = &ownCarriers.emplace(project);
    for (const std::string& name : names) {
        const COneBlockInfo* block = carriers->Carrying(name);
        if (block && !IsSkippedType(block->m_type, mode))
            AddReference(refs, *block);
    }
    if (blockNames) {
        for (const std::string& name : *blockNames) {
            COneBlockInfo* block = nullptr;
            project.FindBlockByName(name, kPlcTextBlockType, &block);
            if (block && block->m_intervalChoice != 0)
                AddReference(refs, *block);
        }
    }
    if (!keepAll)
        MarkAndDropUnaddressed(project, refs);
    return static_cast<int>(refs.size());
}
