#pragma once

#include <string>
#include <unordered_map>

class COneBlockInfo;
class CProjectData;

// For each tag name the first data block (in block order) whose tag names hold it, found
// once for all the names a table looks up; an empty name is carried by none, so a free
// slot of a block never pulls that block into a table. Valid while the project's blocks
// and their tag names stay as they were when it was built.
class FirstBlockIndex {
public:
    explicit FirstBlockIndex(const CProjectData& project);

    const COneBlockInfo* Carrying(const std::string& tagName) const;

private:
    std::unordered_map<std::string, const COneBlockInfo*> m_first;
};
