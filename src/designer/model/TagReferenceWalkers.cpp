/*
 * Finds, lists and renames the tag names that parts of a project hold as plain text. The
 * ReplaceTagIn walkers each go over one kind of place and hand the stored names to Visit, which
 * tests a name and then either calls the walker's line maker or overwrites the name in place. The
 * two Find functions at the end change nothing in the project and stop at the first match, with a
 * start index or a block and entry index to narrow the search. Nothing is kept between calls.
 */
#include "designer/model/TagReferenceWalkers.h"

#include <algorithm>

#include "designer/base/TextResources.h"
#include "designer/model/FormList.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/NameCase.h"
#include "designer/model/OneFormEntry.h"
#include "designer/model/OneLevel.h"
#include "designer/model/OneText.h"
#include "designer/model/ProjectData.h"
#include "designer/model/TextListOperations.h"

namespace {

bool Matches(const std::string& reference, const std::string& name, bool exact)
{
    if (exact)
        return reference == name;
    // find succeeds at position 0 for an empty name, so without this check it would match every
    // reference.
    return !name.empty() && reference.find(name) != std::string::npos;
}

bool MatchesAny(const std::string& reference, const std::vector<std::string>& names, bool exact)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return Matches(reference, name, exact); });
}

// The walkers whose places can name one tag many times list each line once.
void AddLineOnce(std::vector<std::string>* lines, const std::string& line)
{
    if (!lines)
        return;
    // Compared without regard to case and against all lines in the list, so lines an earlier
    // walker put there count too.
    const std::string lowered = LowerCaseName(line);
    for (const std::string& present : *lines)
        if (LowerCaseName(present) == lowered)
            return;
    lines->push_back(line);
}

void AddLine(std::vector<std::string>* lines, const std::string& line)
{
    if (lines)
        lines->push_back(line);
}

// One reference: listed in mode 0 by the line maker, replaced in mode 1.
template <class LineMaker>
bool Visit(std::string& reference, const std::vector<std::string>& names, bool exact, int mode,
           const std::string& newName, LineMaker line)
{
    if (!MatchesAny(reference, names, exact))
        return false;
    // The line maker gets the stored reference, not the name that matched it. Applying replaces
    // the whole reference: without the exact flag, "Pump1_Speed" matched by "Pump1" becomes just
    // the new name.
    if (mode == 0)
        line(reference);
    else
        reference = newName;
    return true;
}

}  // namespace

int ReplaceTagInTagLimits(CProjectData& project, const std::vector<std::string>& names,
                          std::vector<std::string>* lines, bool exact, int mode, const std::string& newName)
{
    // Limits are compared by equality whatever the flag says, so applying is refused here when the
    // caller asked for partial matches, before a tag is touched.
    if (mode != 0 && !exact)
        return 0;
    int found = 0;
    for (const auto& tag : project.m_tagLists[0]) {
        if (tag->m_limitMode != COneTagInfo::kLimitsFromTags ||
            std::find(names.begin(), names.end(), tag->m_name) != names.end())
            continue;
        // The |= does not stop at the first hit as || would, so all four limits are visited and
        // renamed.
        for (std::string* limit : {&tag->m_maxTagName, &tag->m_upperTagName, &tag->m_lowerTagName,
                                   &tag->m_minTagName})
            found |= Visit(*limit, names, true, mode, newName, [&](const std::string& name) {
                AddLineOnce(lines, FormatResString(33027, {name, tag->m_name}));
            });
    }
    return found;
}

int ReplaceTagInDataBlocks(CProjectData& project, const std::vector<std::string>& names,
                           std::vector<std::string>* lines, bool exact, int mode, const std::string& newName)
{
    int found = 0;
    for (const auto& block : project.m_blocks)
        for (std::string& entry : block->m_tagNames)
            found |= Visit(entry, names, exact, mode, newName, [&](const std::string& name) {
                AddLineOnce(lines, FormatResString(33060, {name, block->m_name}));
            });
    return found;
}

int ReplaceTagInCurveBlocks(CProjectData& project, const std::vector<std::string>& names,
                            std::vector<std::string>* lines, bool exact, int mode, const std::string& newName)
{
    int found = 0;
    for (const auto& block : project.m_graphBlocks) {
        // Shared by all places of the block, so a tag named both as a group tag and in the list
        // gives the same line and is listed once.
        auto line = [&](const std::string& name) {
            AddLineOnce(lines, FormatResString(33116, {name, block->m_number}));
        };
        found |= Visit(block->m_group1Tag, names, exact, mode, newName, line);
        found |= Visit(block->m_group2Tag, names, exact, mode, newName, line);
        for (std::string& entry : block->m_tagNames)
            found |= Visit(entry, names, exact, mode, newName, line);
    }
    return found;
}

int ReplaceTagInPrintForms(CProjectData& project, const std::vector<std::string>& names,
                           std::vector<std::string>* lines, bool exact, int mode, const std::string& newName)
{
    int found = 0;
    for (const auto& form : project.m_printForms)
        for (const auto& entry : form->m_entries)
            found |= Visit(entry->m_tagName, names, exact, mode, newName, [&](const std::string& name) {
                // The title is looked up only when a line is made; applying never runs this part.
                std::string title;
                FindTextByNumber(form->m_titleText, project.m_textLists[0], nullptr, &title);
                AddLineOnce(lines, FormatResString(934, {name, title}));
            });
    return found;
}

int ReplaceTagInPasswordSettings(CProjectData& project, const std::vector<std::string>& names,
                                 std::vector<std::string>* lines, int mode, const std::string& newName)
{
    CProjInfo& info = project.m_projInfo;
    int found = Visit(info.m_passwordSettings.m_tagName, names, true, mode, newName,
                      [&](const std::string& name) { AddLine(lines, FormatResString(936, {name})); });
    // A level may be null and is then passed over. Lines are not merged here: two levels with
    // equal names and tags give two lines.
    for (const auto& level : info.m_levels)
        if (level)
            found |= Visit(level->m_tagName, names, true, mode, newName, [&](const std::string& name) {
                AddLine(lines, FormatResString(937, {name, level->m_name}));
            });
    return found;
}

int ReplaceTagInSystemMessages(CProjectData& project, const std::vector<std::string>& names,
                               std::vector<std::string>* lines, int mode, const std::string& newName)
{
    return Visit(project.m_projInfo.m_systemMessageTag, names, true, mode, newName,
                 [&](const std::string& name) { AddLine(lines, FormatResString(978, {name})); });
}

int FindTagLimitReference(const CProjectData& project, const COneTagInfo& tag, std::string* message, int* start)
{
    // A tag of another data type ends the search here, with start and message left as they were.
    if (tag.m_dataType != TagDataType::Byte && tag.m_dataType != TagDataType::Word &&
        tag.m_dataType != TagDataType::DoubleWord)
        return 0;
    const TagList& list = project.m_tagLists[0];
    // A negative start counts as 0. The index written back is that of the hit itself, so to find
    // the next one the caller passes it plus 1; without a hit it keeps its value.
    for (size_t i = start ? static_cast<size_t>(std::max(*start, 0)) : 0; i < list.size(); ++i) {
        const COneTagInfo& other = *list[i];
        if (other.m_limitMode != COneTagInfo::kLimitsFromTags || other.m_name == tag.m_name)
            continue;
        for (const std::string* limit : {&other.m_maxTagName, &other.m_upperTagName, &other.m_lowerTagName,
                                         &other.m_minTagName})
            if (*limit == tag.m_name) {
                if (start)
                    *start = static_cast<int>(i);
                if (message)
                    *message = FormatResString(33027, {tag.m_name, other.m_name});
                return 1;
            }
    }
    return 0;
}

int FindTagInDataBlocks(const CProjectData& project, const std::string& name, std::string* message, int blockIndex,
                        int entryIndex, bool exact, COneBlockInfo** block)
{
    // Cleared first, so no early return leaves an old pointer with the caller.
    if (block)
        *block = nullptr;
    if (name.empty())
        return 0;
    const BlockList& blocks = project.m_blocks;
    const bool oneBlock = blockIndex >= 0 && static_cast<size_t>(blockIndex) < blocks.size();
    for (size_t b = oneBlock ? static_cast<size_t>(blockIndex) : 0; b < blocks.size(); ++b) {
        COneBlockInfo& candidate = *blocks[b];
        const auto& entries = candidate.m_tagNames;
        // Decided anew for each block: with entry index 5, a block of eight entries is tested at
        // entry 5 only, while a block of three is searched whole.
        const bool oneEntry = entryIndex >= 0 && static_cast<size_t>(entryIndex) < entries.size();
        for (size_t e = oneEntry ? static_cast<size_t>(entryIndex) : 0; e < entries.size(); ++e) {
            if (Matches(entries[e], name, exact)) {
                if (message)
                    *message = FormatResString(33060, {entries[e], candidate.m_name});
                // Points at the project's own block, not at a copy, although the project is const
                // here.
                if (block)
                    *block = &candidate;
                return 1;
            }
            if (oneEntry)
                break;
        }
        if (oneBlock)
            break;
    }
    return 0;
}
