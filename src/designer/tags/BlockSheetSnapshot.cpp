/*
 * Keeps deep copies of the project's blocks and four-way state around them: tag lists and the
 * modified flag, taken in the constructor and written back by Restore. Blocks are replaced
 * outright, while tags are compared first and replaced only where they differ. Restore copies
 * again, so one snapshot can be used more than once.
 */
#include "designer/tags/BlockSheetSnapshot.h"

#include <memory>
#include <vector>

#include "designer/model/ModelContext.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"

namespace {

// Serialises a copy because the tag is const here; two tags count as equal when their serialised
// bytes match.
std::vector<uint8_t> StoredBytes(const COneTagInfo& tag)
{
    COneTagInfo copy(tag);
    platform::Archive archive;
    copy.Serialize(archive);
    return archive.TakeBytes();
}

// The list as it was; a tag that is still the same record keeps its place in memory.
void RestoreTagList(TagList& list, const TagList& saved)
{
    bool sameNames = list.size() == saved.size();
    for (size_t i = 0; sameNames && i < list.size(); ++i)
        sameNames = list[i]->m_name == saved[i]->m_name;
    // A different count, name or order empties the list, so every tag is rebuilt; otherwise only
    // entries with other bytes are.
    if (!sameNames)
        list.clear();
    list.resize(saved.size());
    for (size_t i = 0; i < saved.size(); ++i)
        if (!list[i] || StoredBytes(*list[i]) != StoredBytes(*saved[i]))
            list[i] = std::make_unique<COneTagInfo>(*saved[i]);
}

}  // namespace

CBlockSheetSnapshot::CBlockSheetSnapshot(const CProjectData& project)
    : m_modified(GetModelContext().IsProjectModified())
{
    for (const auto& block : project.m_blocks)
        m_blocks.push_back(std::make_unique<COneBlockInfo>(*block));
    for (size_t list = 0; list < m_tags.size(); ++list)
        for (const auto& tag : project.m_tagLists[list])
            m_tags[list].push_back(std::make_unique<COneTagInfo>(*tag));
}

void CBlockSheetSnapshot::Restore(CProjectData& project) const
{
    // Pointers to the old blocks end here.
    project.m_blocks.clear();
    for (const auto& block : m_blocks)
        project.m_blocks.push_back(std::make_unique<COneBlockInfo>(*block));
    for (size_t list = 0; list < m_tags.size(); ++list)
        RestoreTagList(project.m_tagLists[list], m_tags[list]);
    // Comes last, so the flag ends as it was found.
    GetModelContext().SetProjectModified(m_modified);
}
