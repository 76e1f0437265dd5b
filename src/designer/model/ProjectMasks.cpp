/*
 * Keeps the project's list of masks: gives new entries their numbers, sets and clears the open
 * marks and looks entries up by name, number or id. Name lookups bring both sides into the
 * MaskNameKey form, while number and id lookups share one template that takes the first match.
 * AddMask puts a new entry into the list first and takes it out again when the document's mode
 * cannot be had. The scans skip null entries.
 */
#include "designer/model/ProjectMasks.h"

#include <algorithm>
#include <vector>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/NameCase.h"
#include "platform/Files.h"

namespace {

// One past the highest usable number, so it serves as the size of the taken table, as the bound of
// the search for a free number and as the result for "none".
constexpr int kNoMask = CMaskData::kNoNumber;

// Which of the numbers 0 to 64999 some entry holds, by the given member.
template <class Member>
std::vector<bool> NumbersTaken(const MaskList& masks, Member member)
{
    std::vector<bool> taken(kNoMask, false);
    for (const auto& mask : masks) {
        if (!mask)
            continue;
        const int number = (*mask).*member;
        // An entry that holds 65000 or more has no slot in the table and so takes no number up.
        if (number < kNoMask)
            taken[static_cast<size_t>(number)] = true;
    }
    return taken;
}

// Copies the document's mode into the new entry; false when no document can be had.
bool TakeDocumentMode(CMaskData& entry)
{
    const std::string path = platform::StoredNamePath(GetModelContext().GetProjectDir(), entry.m_fileName);
    // A mask without a file in the project folder is no failure: the entry keeps the mode 0 that
    // AddMask gave it.
    if (path.empty() || !FindFileByPattern(path))
        return true;
    int mode = 0;
    if (!GetModelContext().GetMaskDocumentMode(entry, &mode))
        return false;
    entry.m_mode = mode;
    return true;
}

// The index of the first entry the test picks; -1 when there is none.
template <class Picks>
int FindMaskIndex(const MaskList& masks, Picks picks)
{
    for (size_t i = 0; i < masks.size(); ++i)
        if (masks[i] && picks(*masks[i]))
            return static_cast<int>(i);
    return -1;
}

// The name and index of the first entry the test picks; the name stays as it was and the
// index is -1 when there is none.
template <class Picks>
bool GetMaskName(const MaskList& masks, std::string* name, int* index, Picks picks)
{
    const int found = FindMaskIndex(masks, picks);
    if (found >= 0)
        *name = masks[static_cast<size_t>(found)]->m_fileName;
    if (index)
        *index = found;
    return found >= 0;
}

}  // namespace

std::string MaskNameKey(const std::string& fileName)
{
    return LowerCaseName(platform::FromStoredName(fileName));
}

std::string MaskNameInProject(const std::string& projectDir, const std::string& path)
{
    if (!projectDir.empty()) {
        const std::string folder = platform::WithTrailingSlash(projectDir);
        // The slash at the end of the folder keeps "/p/plant" from matching "/p/plant2/m1.msk".
        // With the folder "/p/plant/" the path "/P/Plant/Image/m1.msk" gives "Image/m1.msk". The
        // length test keeps the folder itself from giving an empty name.
        if (path.size() > folder.size() && platform::NamesEqualIgnoringCase(path.substr(0, folder.size()), folder))
            return path.substr(folder.size());
    }
    return platform::BareFileName(path);
}

int NextFreeMaskNumber(const MaskList& masks)
{
    if (masks.empty())
        return 0;
    // A null last entry offers no number to count up from, so AddMask ends with message 208.
    if (!masks.back())
        return kNoMask;
    const std::vector<bool> taken = NumbersTaken(masks, &CMaskData::m_maskNumber);
    // With the numbers 5, 9 and 7 in list order the search starts at 7, which is taken, and
    // returns 8. Gaps below the last entry's number are not filled, so 65000 can come back while
    // lower numbers are still free.
    for (int number = masks.back()->m_maskNumber; number < kNoMask; ++number)
        if (!taken[static_cast<size_t>(number)])
            return number;
    return kNoMask;
}

int LowestFreeMaskId(const MaskList& masks)
{
    const std::vector<bool> taken = NumbersTaken(masks, &CMaskData::m_maskId);
    const auto free = std::find(taken.begin(), taken.end(), false);
    return free == taken.end() ? kNoMask : static_cast<int>(free - taken.begin());
}

int AddMask(MaskList& masks, const std::string& fileName)
{
    const std::string name = LowerCaseName(fileName);
    // Tested before the limits, so a listed name counts as registered even in a full directory.
    if (FindMaskByName(masks, name)) {
        MessageBoxById(33055, name, platform::MessageStyle::IconWarning);
        return 1;
    }
    if (masks.size() > kMaxMaskEntries) {
        MessageBoxById(33031, name, platform::MessageStyle::IconWarning);
        return 0;
    }
    const int number = NextFreeMaskNumber(masks);
    if (number >= kNoMask) {
        MessageBoxById(208, name, platform::MessageStyle::IconWarning);
        return 0;
    }

    auto created = std::make_unique<CMaskData>();
    created->m_fileName = name;
    created->m_maskNumber = static_cast<uint16_t>(number);
    // At most 64999 entries are in the list at this point, so one of the 65000 ids is free and the
    // result needs no test against kNoMask.
    created->m_maskId = static_cast<uint16_t>(LowestFreeMaskId(masks));
    created->m_open = 1;
    created->m_mode = 0;
    // Moving the pointer into the list hands over ownership but leaves the object where it is, so
    // this reference stays good until the entry is removed.
    CMaskData& entry = *created;
    masks.push_back(std::move(created));

    const bool registered = TakeDocumentMode(entry);
    if (registered) {
        GetModelContext().SetProjectModified(true);
        GetModelContext().UpdateProjectSideFile(0);
    } else {
        // Removes the new entry, which relies on it still being the last one; the reference to it
        // must not be used after this.
        masks.pop_back();
    }
    GetModelContext().RefreshMaskTree();
    return registered ? 1 : 0;
}

void MarkMaskOpen(MaskList& masks, const std::string& fileName)
{
    CMaskData* entry = nullptr;
    if (FindMaskByName(masks, fileName, &entry))
        entry->m_open = 1;
}

void MarkMaskClosed(MaskList& masks, const std::string& fileName)
{
    if (fileName.empty()) {
        for (const auto& mask : masks)
            if (mask)
                mask->m_open = 0;
        return;
    }
    CMaskData* entry = nullptr;
    if (FindMaskByName(masks, fileName, &entry))
        entry->m_open = 0;
}

bool FindMaskByName(const MaskList& masks, const std::string& fileName, CMaskData** entry, int* index)
{
    const std::string name = MaskNameKey(fileName);
    const int found = FindMaskIndex(masks, [&](const CMaskData& mask) { return MaskNameKey(mask.m_fileName) == name; });
    if (entry)
        *entry = found >= 0 ? masks[static_cast<size_t>(found)].get() : nullptr;
    if (index)
        *index = found;
    return found >= 0;
}

bool FindMaskNumberByName(MaskList& masks, const std::string& fileName, int* id, int* number, bool report)
{
    *id = kNoMask;
    *number = kNoMask;
    const std::string name = MaskNameKey(fileName);
    for (const auto& mask : masks) {
        if (!mask)
            continue;
        // Writes to the entry, which is why this lookup takes a list that is not const. Entries
        // after the match are not reached and keep their spelling.
        mask->m_fileName = LowerCaseName(mask->m_fileName);
        if (MaskNameKey(mask->m_fileName) == name) {
            *id = mask->m_maskId;
            *number = mask->m_maskNumber;
            return true;
        }
    }
    if (report)
        MessageBoxById(105, fileName, platform::MessageStyle::Ok);
    return false;
}

bool GetMaskNameByNumber(const MaskList& masks, std::string* name, int number, int* index)
{
    const bool valid = number >= 0 && number < kNoMask;
    return GetMaskName(masks, name, index,
                       [&](const CMaskData& mask) { return valid && mask.m_maskNumber == number; });
}

bool GetMaskNameById(const MaskList& masks, std::string* name, int id, int* index)
{
    name->clear();
    const bool valid = id >= 0 && id < kNoMask;
    return GetMaskName(masks, name, index, [&](const CMaskData& mask) { return valid && mask.m_maskId == id; });
}
