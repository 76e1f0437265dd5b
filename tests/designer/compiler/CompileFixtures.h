#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLevel.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/OneText.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"

// Small projects built in memory for the compile steps, and the expected log lines.
namespace compile_fixture {

inline std::string ErrorLine(const std::string& text)
{
    return "\t--> " + LoadResString(372) + text;
}

inline std::string WarningLine(const std::string& text)
{
    return "\t--> " + LoadResString(373) + text;
}

// A tag of that data type and class with the plain values of a new tag.
inline std::unique_ptr<COneTagInfo> MakeTag(const std::string& name, int dataType, int tagClass)
{
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = name;
    tag->m_dataType = dataType;
    tag->m_class = tagClass;
    tag->m_maximum = 100;
    tag->m_upperLimit = 100;
    return tag;
}

// Puts the tag into the list of its data type, keeping the list in name order.
inline COneTagInfo& AddTag(CProjectData& project, std::unique_ptr<COneTagInfo> tag)
{
    COneTagInfo& added = *tag;
    TagList& list = project.m_tagLists[static_cast<size_t>(TagListOfDataType(tag->m_dataType))];
    list.push_back(std::move(tag));
    (void)SortTagList(list);
    return added;
}

inline COneTagInfo& AddTag(CProjectData& project, const std::string& name, int dataType, int tagClass)
{
    return AddTag(project, MakeTag(name, dataType, tagClass));
}

inline void AddText(CProjectData& project, size_t list, int number, const std::string& text)
{
    project.m_textLists[list].push_back(std::make_unique<COneText>(text, number, 0));
}

inline void AddLevel(CProjectData& project, const std::string& tagName)
{
    auto level = std::make_unique<COneLevel>();
    level->m_tagName = tagName;
    project.m_projInfo.m_levels.push_back(std::move(level));
}

// A mask directory entry: the mask number objects use and the file number it compiles to.
inline void AddMask(CProjectData& project, const std::string& name, uint16_t number, uint16_t fileNumber,
                    int mode = 0)
{
    auto mask = std::make_unique<CMaskData>();
    mask->m_fileName = name;
    mask->m_maskNumber = number;
    mask->m_maskId = fileNumber;
    mask->m_mode = mode;
    project.m_masks.push_back(std::move(mask));
}

// A data block with the message number a run would have given it.
inline void AddBlock(CProjectData& project, const std::string& name, int type, uint16_t number, int options)
{
    auto block = std::make_unique<COneBlockInfo>();
    block->m_name = name;
    block->m_type = type;
    block->m_compiledIndex = number;
    block->m_options = options;
    project.m_blocks.push_back(std::move(block));
}

inline std::vector<uint8_t> WrittenBytes(const platform::Archive& archive)
{
    return archive.Bytes();
}

// The lines of the summary that are errors or warnings.
inline std::vector<std::string> ProblemLines(const std::vector<std::string>& summary)
{
    std::vector<std::string> lines;
    for (const std::string& line : summary) {
        if (line.rfind("\t--> ", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

}  // namespace compile_fixture
