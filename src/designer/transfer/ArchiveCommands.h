#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/app/ProjectArchiveFiles.h"

namespace platform {
class Progress;
}

// The windows the archive commands ask through; tests script them.
class ArchiveWindows {
public:
    virtual ~ArchiveWindows() = default;
    // The zip file to pack into, starting in the folder; empty when cancelled.
    virtual std::string ChoosePackTarget(const std::string& startDir) = 0;
    // An existing zip file to unpack; empty when cancelled.
    virtual std::string ChooseArchiveToUnpack(const std::string& startDir) = 0;
    // The folder to unpack into; empty when cancelled.
    virtual std::string ChooseUnpackFolder(const std::string& startDir) = 0;
    // The archive's listing before extraction into the folder; true on OK.
    virtual bool ConfirmContents(const std::vector<std::string>& listing, const std::string& targetFolder) = 0;
};

// What the archive runs work on: the project's files, the designer's temporary folder,
// the printer folder that unpacked printer definitions go into, the progress windows and
// the project open dialog shown after a successful unpack.
struct ArchiveScope {
    ProjectFiles files;
    std::string tempDir;
    std::string printerDir;
    std::function<std::unique_ptr<platform::Progress>(int captionId)> createProgress;
    std::function<void(const std::string& folder)> openProjectIn;
};

// Asks for a zip file and packs the open project into it, with the compiled project when
// the user wants it; ends with message 524, 531 or 525.
void PackProjectArchive(const ArchiveScope& scope, ArchiveWindows& windows);
// Asks for a zip file and a folder, shows the archive's contents and unpacks them there;
// ends with message 527 (and the project open dialog in that folder), 532 or 528.
void UnpackProjectArchive(const ArchiveScope& scope, ArchiveWindows& windows);
// The backup archive of the project sources, with the pictures the masks use or with the
// unused pictures of the bitmap list; built in the temporary folder and copied to the
// path. The run's result, or 1 when the copy failed.
int ZipFolder(const ArchiveScope& scope, const std::string& archivePath, bool maskPictures);
// Where the backup archive travels with the compiled project: the output tree's backup
// folder, under the project's short name with ".zip".
std::string BackupArchivePath(const std::string& projectDir, const std::string& projectFile);

// Lists and extracts a project archive into the folder (entries that would leave it are
// refused), and hands the printer definitions it brought to the printer folder. The
// closing text (527, 532, 528, or 526 when it cannot be listed) goes into the progress
// window's log. 0, 20 when cancelled, 39 when the archive cannot be listed or extracted.
int ExtractProjectArchive(platform::Progress* progress, const std::string& archive, const std::string& targetFolder,
                          const std::string& printerDir);

// For each listing line, whether its entry already exists in the folder (found whatever
// its case), so the contents dialog and the extraction agree on what is overwritten.
std::vector<bool> ExistingListingEntries(const std::vector<std::string>& listing, const std::string& folder);
