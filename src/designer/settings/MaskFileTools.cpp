/*
 * Keeps the project's list of masks in step with the mask files in its folder: it finds files not
 * yet registered, registers them, takes masks out and imports files from elsewhere. Names are
 * compared ignoring case throughout, so two spellings of one name count as the same mask.
 * Selections are worked through from the last name to the first, and the returned lists are in
 * that order. An import copies the file first and registers it second, and undoes the copy when
 * the registration is refused.
 */
#include "designer/settings/MaskFileTools.h"

#include <algorithm>
#include <filesystem>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/MaskData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "platform/FileBytes.h"
#include "platform/MessageSink.h"
#include "platform/Files.h"

namespace {

constexpr size_t kMaskLimit = 65000;

// More than four characters are required, so a file called just ".msk" does not count as a mask.
bool HasMaskExtension(const std::string& name)
{
    return name.size() > 4 && platform::NamesEqualIgnoringCase(name.substr(name.size() - 4), ".msk");
}

bool IsProjectMask(const CProjectData& project, const std::string& name)
{
    return std::any_of(project.m_masks.begin(), project.m_masks.end(), [&name](const auto& entry) {
        return platform::NamesEqualIgnoringCase(entry->m_fileName, name);
    });
}

// Takes the entry out of the list only; nothing on disk is touched.
void EraseMask(CProjectData& project, const std::string& name)
{
    auto& masks = project.m_masks;
    masks.erase(std::remove_if(masks.begin(), masks.end(),
                               [&name](const auto& entry) {
                                   return platform::NamesEqualIgnoringCase(entry->m_fileName, name);
                               }),
                masks.end());
}

// The parent folder with "." and ".." steps resolved from the text alone, so that two spellings of
// one folder compare better.
std::string FolderOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().lexically_normal().string();
}

// The mask keeps a file of its name that stood in the project folder before the import.
class FileBackup {
public:
    explicit FileBackup(const std::string& path) : m_path(path)
    {
        // Saved() stays false both when no regular file stood here and when it could not be read;
        // ImportMaskFile tells the two apart with FileExists.
        if (!platform::IsRegularFileAt(path))
            return;
        platform::FileReadResult read = platform::ReadFileBytes(path);
        m_saved = read.ok;
        m_bytes = std::move(read.bytes);
    }
    bool Saved() const { return m_saved; }
    // Call only after Saved() returned true: without saved bytes this would write an empty file.
    bool Restore() const { return platform::WriteFileBytes(m_path, m_bytes).ok; }

private:
    std::string m_path;
    std::vector<uint8_t> m_bytes;
    bool m_saved = false;
};

}  // namespace

std::vector<std::string> ListUnregisteredMaskFiles(const CProjectData& project, const std::string& projectDir)
{
    std::vector<std::string> names;
    for (const platform::FolderEntry& entry : platform::ListFolder(projectDir))
        if (entry.kind == platform::EntryKind::File && HasMaskExtension(entry.name) && !IsProjectMask(project, entry.name))
            names.push_back(entry.name);
    std::sort(names.begin(), names.end(), platform::NameLessIgnoringCase);
    return names;
}

std::vector<std::string> AddMaskFiles(CProjectData& project, const std::vector<std::string>& selected)
{
    std::vector<std::string> added;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        // The size is read afresh for each name, so with 64999 masks one more name passes and at
        // 65000 the rest are skipped.
        if (IsProjectMask(project, *it) || project.m_masks.size() >= kMaskLimit || !IsBareMaskName(*it))
            continue;
        if (project.AddMask(*it))
            added.push_back(*it);
    }
    GetModelContext().SetProjectModified(true);
    return added;
}

std::vector<std::string> RemoveMasks(CProjectData& project, const std::vector<std::string>& selected,
                                     const MaskFileHooks& hooks)
{
    std::vector<std::string> removed;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        int id = 0;
        int number = 0;
        if (!IsProjectMask(project, *it))
            continue;
        // The question is asked only when the mask has a number and other masks lead to it.
        // Without countMaskChanges the mask goes unasked, while a missing confirmRemove counts as
        // a No. The break leaves masks removed in earlier passes out of the project.
        if (project.FindMaskNumberByName(*it, &id, &number, false) && hooks.countMaskChanges &&
            hooks.countMaskChanges(number) > 0 && !(hooks.confirmRemove && hooks.confirmRemove(*it)))
            break;
        EraseMask(project, *it);
        removed.push_back(*it);
    }
    GetModelContext().SetProjectModified(true);
    // The side file is updated only after a real removal, whereas the modified mark and the tree
    // refresh also happen when nothing was removed.
    if (!removed.empty())
        GetModelContext().UpdateProjectSideFile(0);
    GetModelContext().RefreshMaskTree();
    return removed;
}

// The colon is refused as well because a name such as "C:x.msk" has no slash and would still point
// out of the project folder. The extension is not tested here.
bool IsBareMaskName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find(':') == std::string::npos;
}

bool ImportMaskFile(CProjectData& project, const std::string& projectDir, const std::string& source,
                    const std::string& maskName, const MaskFileHooks& hooks)
{
    // Refused before anything is closed, backed up or copied: the open mask keeps its edits.
    if (!IsBareMaskName(maskName) || IsProjectMask(project, maskName)) {
        MessageBoxById(111, maskName, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return false;
    }
    if (!platform::IsRegularFileAt(source)) {
        MessageBoxById(107, source, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return false;
    }
    const std::string target = platform::WithTrailingSlash(projectDir) + maskName;
    // The document is closed only after both refusals above and before the file beneath it is
    // replaced.
    if (hooks.closeDocument)
        hooks.closeDocument(maskName);
    // Must be taken before the copy, which overwrites the target.
    const FileBackup backup(target);
    if (platform::FileExists(target) && !backup.Saved()) {
        // A file that cannot be kept is not replaced.
        MessageBoxById(107, target, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return false;
    }
    if (!CopyFileChecked(source, target, false, true, nullptr, false))
        return false;
    if (!project.AddMask(maskName)) {
        MessageBoxById(111, maskName, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        // With a backup the old bytes are written back, otherwise the fresh copy is deleted.
        // Message 107 appears in addition to 111 only when that step fails.
        if (backup.Saved() ? !backup.Restore() : !platform::RemoveFile(target))
            MessageBoxById(107, target, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return false;
    }
    const std::string sourceDir = FolderOf(source);
    // Within one folder the pictures are already in place, so they are copied only when the
    // folders differ.
    if (!platform::IsSameFile(sourceDir, FolderOf(target)) && hooks.copyPictures)
        hooks.copyPictures(maskName, sourceDir);
    GetModelContext().SetProjectModified(true);
    return true;
}
