/*
 * Sorts the files received in a temporary folder into a project tree. The directory file among
 * them supplies the list of entries, and each received name is looked up there to find its folder.
 * Files are handled one at a time in name order, so when one is refused the earlier ones have
 * already been handed to MoveUploadedFiles.
 */
#include "workshop/UploadPlacement.h"

#include <algorithm>
#include <vector>

#include "designer/model/DirFile.h"
#include "designer/model/ProjectUtilities.h"
#include "designer/transfer/PanelTransfer.h"
#include "platform/Files.h"

namespace {

// These are compared with what precedes the name in an entry, hence the trailing slashes; the
// empty string stands for the target root itself.
constexpr const char* kFixedFolders[] = {"",         "appl/", "appl/bmp/", "appl/fonts/", "appl/mvf/",
                                         "appl/txt/", "data/", "runtime/",  "backup/"};

bool IsFixedFolder(const std::string& folder)
{
    return std::any_of(std::begin(kFixedFolders), std::end(kFixedFolders),
                       [&folder](const char* fixed) { return platform::NamesEqualIgnoringCase(folder, fixed); });
}

bool HasExtension(const std::string& name, const char* extension)
{
    // Just the part after the last dot counts, in either case: "A.DIR" matches "dir", while a name
    // without a dot matches nothing.
    const size_t dot = name.find_last_of('.');
    return dot != std::string::npos && platform::NamesEqualIgnoringCase(name.substr(dot + 1), extension);
}

// The regular files of the folder by name, in order; links are not taken.
std::vector<std::string> ReceivedFiles(const std::string& folder)
{
    std::vector<std::string> names;
    for (const platform::FolderEntry& entry : platform::ListFolder(folder)) {
        if (platform::IsRegularFileAt(folder + entry.name))
            names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int PlaceUploadedFiles(const UploadScope& scope, CPanelConnection& conn, const std::string& tempFolder,
                       const std::string& targetRoot, std::string& failedName, int mode, int* overwriteAnswer,
                       int progressBase)
{
    const std::string temp = platform::WithTrailingSlash(tempFolder);
    const std::string root = platform::WithTrailingSlash(targetRoot);
    const std::vector<std::string> received = ReceivedFiles(temp);
    // The names are sorted, so with several .dir files the choice does not depend on the order in
    // which the folder was listed.
    const auto dirFile = std::find_if(received.begin(), received.end(),
                                      [](const std::string& name) { return HasExtension(name, "dir"); });
    if (dirFile == received.end())
        return UploadPlacement::DirectoryFile;
    std::vector<std::string> entries;
    std::string runtimeName;
    int panelType = 0;
    int width = 0;
    int height = 0;
    CDirFile dir;
    if (dir.ReadDirFile(temp, platform::WithoutExtension(*dirFile), entries, runtimeName, panelType, width, height,
                        true, mode, nullptr) != 1)
        return UploadPlacement::DirectoryFile;
    for (const std::string& name : received) {
        std::vector<std::string> matching;
        CollectMatchingNames(entries, matching, name);
        // The entry "appl/txt/plant.t00" has 18 characters and the name "plant.t00" 9, which
        // leaves the 9 of "appl/txt/". This relies on a matching entry ending in the name.
        const std::string folder = matching.size() == 1 ? matching[0].substr(0, matching[0].size() - name.size()) : "";
        // A name from the panel lands only in one of the tree's own folders.
        if (matching.size() != 1 || !IsFixedFolder(folder) || !IsPlainPanelName(name)) {
            failedName = name;
            return UploadPlacement::FileNotFound;
        }
        const std::string target = root + folder;
        platform::EnsureFolder(target);
        // A list of one lets the storing flag be chosen for each file by its extension.
        std::vector<std::string> one = {name};
        std::string fileName;
        const int storing = HasExtension(name, "pwm") ? UploadStoring::PasswordFile : 0;
        MoveUploadedFiles(scope, conn, one, temp, target, fileName, storing, overwriteAnswer, progressBase);
    }
    return 0;
}
