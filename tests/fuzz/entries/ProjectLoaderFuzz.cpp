#include "FuzzEntries.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "designer/model/ProjectData.h"
#include "designer/model/ProjectFile.h"

namespace {

// The open project before each load: one tag that a refused load must leave in place.
void FillOpenProject(CProjectData& project)
{
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = "open";
    tag->m_dataType = TagDataType::Bit;
    project.m_tagLists[2].push_back(std::move(tag));
    project.m_textLists[0].push_back(std::make_unique<COneText>("kept", 1, 0));
}

bool IsOpenProject(const CProjectData& project)
{
    return project.CountTags(4) == 1 && project.m_tagLists[2][0]->m_name == "open" &&
           project.m_textLists[0].size() == 1 && project.m_blocks.empty() && project.m_masks.empty();
}

}  // namespace

// Any bytes as a project file: a damaged or newer file gives its error and leaves the
// open project as it was; no side file is looked for.
std::string fuzz::FuzzProjectLoader(std::span<const uint8_t> bytes)
{
    CProjectData project;
    FillOpenProject(project);
    const int result = LoadProjectBytes(project, bytes, {}, {});
    if (result != 0 && !IsOpenProject(project))
        return "a refused project changed the open one";
    return {};
}
