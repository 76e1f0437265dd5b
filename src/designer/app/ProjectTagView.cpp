/*
 * Lets tag records look up tags, masks, data blocks and element addresses in a project through the
 * ProjectView interface. Each call reads the project afresh, so later changes to it show up at
 * once.
 */
#include "designer/app/ProjectTagView.h"

#include "designer/model/DataBlockHelpers.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/ProjectData.h"

// Keeps a reference and a plain pointer and owns neither, so the project and the catalogue must
// outlive the view.
ProjectTagView::ProjectTagView(const CProjectData& project, const CPlcSetup* plcSetup)
    : m_project(project), m_plcSetup(plcSetup)
{
}

const COneTagInfo* ProjectTagView::FindTagByName(const std::string& name) const
{
    return m_project.FindTagByName(name);
}

bool ProjectTagView::GetMaskNameByNumber(uint16_t number, std::string& name) const
{
    return m_project.GetMaskNameByNumber(&name, number);
}

int ProjectTagView::CountDataBlocks() const
{
    return static_cast<int>(m_project.m_blocks.size());
}

COneTagInfo::ProjectView::DataBlock ProjectTagView::GetDataBlock(int index) const
{
    DataBlock block;
    // An index out of range gives a default-constructed block, not an error.
    if (index < 0 || index >= CountDataBlocks())
        return block;
    const COneBlockInfo& info = *m_project.m_blocks[static_cast<size_t>(index)];
    block.name = info.m_name;
    block.type = info.m_type;
    block.tagNames = info.m_tagNames;
    block.connections = info.m_links;
    block.startAddresses = info.m_startAddresses;
    return block;
}

std::string ProjectTagView::FormatLinkElementAddress(const std::string& startAddress, int connection,
                                                     int blockType, int elementCount, int elementIndex) const
{
    std::string text;
    // The leading :: is needed because the member of the same name hides the free function. On
    // failure any text already written is dropped.
    if (!::FormatLinkElementAddress(m_project, m_plcSetup, startAddress, connection, blockType, elementCount,
                                    elementIndex, &text))
        return {};
    return text;
}
