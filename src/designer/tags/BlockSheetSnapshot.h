#pragma once

#include "designer/model/ProjectBlocks.h"
#include "designer/model/ProjectTags.h"

class CProjectData;

// The project's data blocks and tags as the data-block sheet found them. The sheet's pages
// bring the blocks in line with the connections as they are shown (system blocks, link
// words, slot counts); a sheet closed without a change of the user's puts them back, so
// that showing it changes nothing and leaves the project unmodified.
class CBlockSheetSnapshot {
public:
    explicit CBlockSheetSnapshot(const CProjectData& project);

    // Puts the blocks, every tag that differs and the modified flag back as they were.
    void Restore(CProjectData& project) const;

private:
    BlockList m_blocks;
    TagLists m_tags;
    bool m_modified = false;
};
