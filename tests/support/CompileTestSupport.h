#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "designer/base/TextResources.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"

namespace test {

// An error or warning line as the compile log holds it.
inline std::string CompileErrorLine(const std::string& text)
{
    return "\t--> " + LoadResString(372) + text;
}

inline std::string CompileWarningLine(const std::string& text)
{
    return "\t--> " + LoadResString(373) + text;
}

// Appends a tag to tag list 0, 1 or 2 with the compiled number a run would have given
// it; the caller keeps each list in name order.
inline void AddCompiledTag(CProjectData& project, int list, const std::string& name, int dataType, int tagClass,
                           uint16_t number)
{
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = name;
    tag->m_dataType = dataType;
    tag->m_class = tagClass;
    tag->m_compiledIndex = number;
    project.m_tagLists[static_cast<size_t>(list)].push_back(std::move(tag));
}

}  // namespace test
