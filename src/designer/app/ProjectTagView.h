#pragma once

#include "designer/model/OneTagInfo.h"

class CPlcSetup;
class CProjectData;

// The tag records' view of a project: its tags, mask directory and data blocks, and the
// element addresses the PLC catalogue's syntax gives (no catalogue: none).
class ProjectTagView : public COneTagInfo::ProjectView {
public:
    ProjectTagView(const CProjectData& project, const CPlcSetup* plcSetup);

    const COneTagInfo* FindTagByName(const std::string& name) const override;
    bool GetMaskNameByNumber(uint16_t number, std::string& name) const override;
    int CountDataBlocks() const override;
    DataBlock GetDataBlock(int index) const override;
    std::string FormatLinkElementAddress(const std::string& startAddress, int connection, int blockType,
                                         int elementCount, int elementIndex) const override;

private:
    const CProjectData& m_project;
    const CPlcSetup* m_plcSetup;
};
