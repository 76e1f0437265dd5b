/*
 * Finds the places where a project names a tag and changes them when the tag is renamed or
 * removed. ReplaceTagReferences walks the enabled places twice: the first pass only lists
 * references and notes which places have some, and once the user agrees the second pass changes
 * just those places. Masks are reached through the mask numbers in the tag's usage list, not by
 * searching the masks. RenameProjectTag and RemoveProjectTag touch the tag itself last, after its
 * references.
 */
#include "designer/app/TagReferences.h"

#include <algorithm>
#include <array>

#include "designer/app/MaskDocuments.h"
#include "designer/base/TextResources.h"
#include "designer/model/MaskData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "designer/model/TagReferenceWalkers.h"

namespace {

constexpr size_t kTagNameLength = 16;

// The values index the found array and set the order of both passes, and so the order of the
// listing. kPlaces is the count and must stay last. PlaceEnabled and RunWalker treat a value
// without a case as the system message tag, so a new place needs a case in both.
enum Place { kDataBlocks, kCurveBlocks, kMasks, kTagLimits, kPrintForms, kPasswordTags, kSystemMessageTag, kPlaces };

bool PlaceEnabled(const TagReferenceRequest& request, int place)
{
    switch (place) {
    case kDataBlocks: return request.dataBlocks;
    case kCurveBlocks: return request.curveBlocks;
    case kMasks: return request.masks;
    case kTagLimits: return request.tagLimits;
    case kPrintForms: return request.printForms;
    case kPasswordTags: return request.passwordTags;
    default: return request.systemMessageTag;
    }
}

// ReplaceTagReferences passes mode 0 to list and 1 to change; a result other than 0 counts as
// references found. The last two walkers take no exact flag, and only the mask walker gets the
// progress.
int RunWalker(ReferenceScope& scope, int place, const std::vector<std::string>& names,
              std::vector<std::string>* lines, bool exact, int mode, const std::string& newName,
              platform::Progress* progress)
{
    CProjectData& project = scope.project;
    switch (place) {
    case kDataBlocks: return ReplaceTagInDataBlocks(project, names, lines, exact, mode, newName);
    case kCurveBlocks: return ReplaceTagInCurveBlocks(project, names, lines, exact, mode, newName);
    case kMasks: return ReplaceTagInMasks(scope, names, lines, exact, mode, newName, progress);
    case kTagLimits: return ReplaceTagInTagLimits(project, names, lines, exact, mode, newName);
    case kPrintForms: return ReplaceTagInPrintForms(project, names, lines, exact, mode, newName);
    case kPasswordTags: return ReplaceTagInPasswordSettings(project, names, lines, mode, newName);
    default: return ReplaceTagInSystemMessages(project, names, lines, mode, newName);
    }
}

// The listing is shown; true when the user went on.
bool ConfirmListing(ReferenceScope& scope, const std::vector<std::string>& lines, int mode)
{
    const bool rename = (mode & TagReferenceMode::kRename) != 0;
    const ReferenceListing listing{lines, rename ? static_cast<int>(TextId(932)) : static_cast<int>(TextId(938)),
                                   rename ? static_cast<int>(TextId(940)) : static_cast<int>(TextId(939)), 0};
    // Without a viewer the answer is no, so a run that has references to show then changes
    // nothing.
    return scope.viewer && scope.viewer(listing);
}

// Drops the numbers that no longer belong to a mask of the project. ReplaceTagInMasks calls this
// only when it changes masks, so a mere listing leaves the usage list alone.
void PurgeStaleUses(const CProjectData& project, COneTagInfo& tag)
{
    std::string maskName;
    auto stale = [&](uint16_t number) { return !project.GetMaskNameByNumber(&maskName, number); };
    tag.m_usage.erase(std::remove_if(tag.m_usage.begin(), tag.m_usage.end(), stale), tag.m_usage.end());
}

COneTagInfo* LocatedTag(const CProjectData& project, const std::string& name, bool exact)
{
    int index = -1;
    int dataType = -1;
    if (!project.LocateTag(name, index, &dataType, exact))
        return nullptr;
    return project.GetTagAt(-1, index, dataType);
}

bool IsTagNameCharacter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '&';
}

// The length is 1 to 16 bytes. "Pump_1" passes and "Pump 1" does not; a name without blanks also
// survives the cut at the first blank in GetListEntryName.
bool IsValidTagName(const std::string& name)
{
    return !name.empty() && name.size() <= kTagNameLength &&
           std::all_of(name.begin(), name.end(), [](char c) { return IsTagNameCharacter(static_cast<unsigned char>(c)); });
}

// The name the remove question shows: the one asked for, else the names of the list.
std::string QuestionNames(const std::string& name, const std::vector<std::string>& names)
{
    if (!name.empty())
        return name;
    std::string joined;
    for (const std::string& each : names)
        joined += (joined.empty() ? "" : ", ") + each;
    return joined;
}

}  // namespace

int ReplaceTagInMasks(ReferenceScope& scope, const std::vector<std::string>& names,
                      std::vector<std::string>* lines, bool exact, int mode, const std::string& newName,
                      platform::Progress* progress)
{
    CProjectData& project = scope.project;
    // Collected over all names before a mask is touched, so a mask that uses several of them is
    // handled once, with the whole list of names.
    std::vector<uint16_t> numbers;
    for (const std::string& name : names) {
        COneTagInfo* tag = LocatedTag(project, name, mode == 0 ? true : exact);
        if (!tag)
            continue;
        if (mode != 0)
            PurgeStaleUses(project, *tag);
        // The usage list has one entry per use, so a mask that uses the tag twice gives two lines
        // and its number twice.
        for (uint16_t number : tag->m_usage) {
            std::string maskName;
            if (!project.GetMaskNameByNumber(&maskName, number))
                continue;
            if (mode == 0 && lines)
                lines->push_back(FormatResString(33039, {name, maskName}));
            numbers.push_back(number);
        }
    }
    if (mode == 0 || numbers.empty())
        return numbers.empty() ? 0 : 1;
    if (progress)
        progress->SetRange(0, static_cast<int>(project.m_masks.size()));
    RenameInMasksByNumber(scope, std::move(numbers), false, names, newName, progress);
    return 1;
}

int RenameInMasksByNumber(ReferenceScope& scope, std::vector<uint16_t> numbers, bool blocks,
                          const std::vector<std::string>& names, const std::string& newName,
                          platform::Progress* progress)
{
    CProjectData& project = scope.project;
    // std::unique drops only equal neighbours, so the sort must come first: 7, 3, 7 becomes 3, 7
    // and mask 7 is handled once.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    int listed = 0;
    for (uint16_t number : numbers) {
        std::string maskName;
        CMaskData* entry = nullptr;
        if (!project.GetMaskNameByNumber(&maskName, number) || !project.FindMaskByName(maskName, &entry) || !entry)
            continue;
        if (progress)
            progress->Step();
        // A mask that cannot be had or saved has said why; the others still follow.
        scope.masks.RenameMaskReferences(*entry, scope.projectDir, blocks, names, newName);
        // Counts the masks handed over for renaming, whether or not the renaming succeeded.
        ++listed;
    }
    return listed;
}

int ReplaceTagReferences(ReferenceScope& scope, TagReferenceRequest& request)
{
    std::vector<std::string> ownNames;
    if (!request.names && !request.name.empty())
        ownNames.push_back(request.name);
    // A list given by the caller takes precedence over the single name. The references and
    // pointers here may point to ownNames and ownLines, which therefore live until the function
    // ends.
    const std::vector<std::string>& names = request.names ? *request.names : ownNames;
    std::vector<std::string> ownLines;
    std::vector<std::string>* lines = request.lines ? request.lines : &ownLines;

    std::array<bool, kPlaces> found{};
    // Lines are appended to the caller's list without clearing it, so lines already in it also
    // bring up the listing below.
    for (int place = 0; place < kPlaces; ++place)
        if (PlaceEnabled(request, place))
            found[place] = RunWalker(scope, place, names, lines, request.exact, 0, {}, nullptr) != 0;

    const int mode = request.mode;
    // Without kShowList the call is a pure search: it ends here with 1 and changes nothing, even
    // with kRename or kRemove set.
    if (!(mode & TagReferenceMode::kShowList))
        return 1;
    if (!lines->empty() && !ConfirmListing(scope, *lines, mode))
        return 0;
    const bool rename = (mode & TagReferenceMode::kRename) != 0;
    if (!rename) {
        if (!(mode & TagReferenceMode::kRemove))
            return 1;
        // Without any reference there is nothing to leave empty, so nothing is asked.
        if (std::none_of(found.begin(), found.end(), [](bool place) { return place; }))
            return 1;
        if (MessageBoxById(33035, QuestionNames(request.name, names),
                           platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion) !=
            platform::MessageResult::Yes)
            return 0;
    }
    std::unique_ptr<platform::Progress> progress;
    // Only the mask walker reports progress, so none is made when no mask is affected.
    if (found[kMasks] && scope.makeProgress)
        progress = scope.makeProgress(rename ? static_cast<int>(TextId(940)) : static_cast<int>(TextId(939)));
    // The listing is done, so no lines are passed. For a removal the new name is whatever the
    // request holds, which RemoveProjectTag leaves unset.
    for (int place = 0; place < kPlaces; ++place)
        if (found[place])
            RunWalker(scope, place, names, nullptr, request.exact, 1, request.newName, progress.get());
    return 1;
}

bool RenameProjectTag(ReferenceScope& scope, const std::string& oldName, const std::string& newName)
{
    CProjectData& project = scope.project;
    int index = -1;
    COneTagInfo* tag = project.FindTagByName(oldName, &index);
    if (!tag || newName == oldName)
        return false;
    if (!IsValidTagName(newName)) {
        MessageBoxById(43701, newName, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return false;
    }
    if (project.FindTagByName(newName)) {
        MessageBoxById(43700, newName, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return false;
    }
    TagReferenceRequest request;
    request.name = oldName;
    request.newName = newName;
    request.mode = TagReferenceMode::kRename | TagReferenceMode::kShowList;
    // The references go first, while the tag still has its old name: ReplaceTagInMasks finds the
    // tag, and through it the masks, by that name. When the user declines, the tag keeps its name.
    if (!ReplaceTagReferences(scope, request))
        return false;
    tag->m_name = newName;
    // The list keeps its byte-wise order with the new name in it.
    CProjectData::SortTagList(project.m_tagLists[static_cast<size_t>(TagListOfDataType(tag->m_dataType))]);
    GetModelContext().SetProjectModified(true);
    return true;
}

bool RemoveProjectTag(ReferenceScope& scope, const std::string& name)
{
    CProjectData& project = scope.project;
    int index = -1;
    COneTagInfo* tag = project.FindTagByName(name, &index);
    if (!tag)
        return false;
    TagReferenceRequest request;
    request.name = name;
    request.mode = TagReferenceMode::kRemove | TagReferenceMode::kShowList;
    if (!ReplaceTagReferences(scope, request))
        return false;
    // The index dates from the lookup before the references were changed, so that step must not
    // reorder or shorten the tag list.
    return project.RemoveTag(TagListOfDataType(tag->m_dataType), index, false);
}
