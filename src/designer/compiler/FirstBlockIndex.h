#pragma once

#include <string_view>
#include <unordered_map>

class COneBlockInfo;
class CProjectData;

// For each tag name the first data block (in block order) whose tag names hold it, built
// in one walk over the project's blocks; an empty name is carried by none, so a free slot
// of a block never pulls that block into a table. The names are views into the blocks'
// own lists: valid while the project's blocks and their tag names stay as they were when
// it was built, as they do for the length of a compile run.
class FirstBlockIndex {
public:
    explicit FirstBlockIndex(const CProjectData& project);

    const COneBlockInfo* Carrying(std::string_view tagName) const;

private:
    std::unordered_map<std::string_view, const COneBlockInfo*> m_first;
};
