/*
 * Packs a project into a zip archive and unpacks such archives again. Packing collects a file
 * list, zips it into a temporary file and then copies that over the target, so a failed zip run
 * does not write to the target. Unpacking runs RunZipDll twice, once to list and once to extract,
 * and then moves printer definitions from the unpacked tree to the printer folder.
 * PackProjectArchive and UnpackProjectArchive ask the user and close with a message, while
 * ZipFolder and ExtractProjectArchive hand a number back to the caller. Progress windows are
 * optional and may be null.
 */
#include "designer/transfer/ArchiveCommands.h"

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/ProjectData.h"
#include "designer/transfer/LegacyPrinterFiles.h"
#include "designer/transfer/ZipArchives.h"
#include "platform/Files.h"
#include "platform/Progress.h"
#include "platform/ZipArchive.h"

namespace {

using platform::MessageStyle::IconError;
using platform::MessageStyle::IconInformation;
using platform::MessageStyle::IconQuestion;
using platform::MessageStyle::YesNo;

// Shares one int with the zip run's results; ShowRunResult reports anything but 0 and Cancelled as
// failed.
constexpr int kFailed = 1;
constexpr int kRangeReserve = 10;
constexpr int kUnpackRangeReserve = 5;
const std::string kPrinterCopyFolder = "prt_temp";
const std::string kPrinterFolder = "printer";

// ZipFolder passes kind 0 as well, for the pictures the masks use, so both make the same request
// to CollectArchiveEntries.
int ListKindOf(bool withCompiledProject)
{
    return withCompiledProject ? 3 : 0;
}

// Gives null when the scope has no factory or the factory returns none, so users of the result
// must accept null.
std::unique_ptr<platform::Progress> OpenProgress(const ArchiveScope& scope, int captionId, int range)
{
    std::unique_ptr<platform::Progress> progress = scope.createProgress ? scope.createProgress(captionId) : nullptr;
    if (progress)
        progress->SetRange(0, range);
    return progress;
}

// With tempDir /tmp/work and target /out/line1.zip this gives /tmp/work/line1.zip; an empty
// tempDir means the system's temporary folder.
std::string TemporaryArchive(const ArchiveScope& scope, const std::string& target)
{
    const std::string folder = scope.tempDir.empty() ? platform::SystemTempFolder() : scope.tempDir;
    return platform::WithTrailingSlash(folder) + GetFileNamePart(target);
}

// The finished archive goes over the chosen file only when the target's file system can
// hold it.
int CopyArchive(const std::string& temporary, const std::string& target, platform::Progress* progress)
{
    if (!platform::FileExists(temporary)) {
        MessageBoxById(107, temporary, IconError);
        return kFailed;
    }
    const std::string targetFolder = GetDirectoryPart(platform::AbsolutePath(target));
    std::error_code error;
    // The error_code overload reports an unreadable size without throwing, and that case ends like
    // a full disk with message 330. An archive of exactly the free size still passes, for example
    // 5000 bytes into 5000 free.
    const auto size = std::filesystem::file_size(temporary, error);
    if (error || size > GetDiskFreeBytes(targetFolder)) {
        MessageBoxById(330, targetFolder, IconError);
        return kFailed;
    }
    if (progress)
        progress->Step();
    return CopyFileChecked(temporary, target, false, true, nullptr, false) ? 0 : kFailed;
}

// The printer definition the archive list copied beside the project goes again, on
// every path, so no later archive carries a stale copy.
void RemovePrinterCopy(const ProjectFiles& files)
{
    const std::string name = platform::BareFileName(files.project.m_projInfo.m_printerDefinition);
    const std::string folder = files.projectDir + kPrinterCopyFolder + "/";
    if (!name.empty())
        platform::RemoveFile(folder + name + ".prv");
    platform::RemoveEmptyFolder(folder);
}

// The order matters: collecting the list also puts the printer copy beside the project, so the
// cleanup at the end has to run whatever the result was. Returns 0, the zip run's own nonzero
// result, or kFailed from the copy.
int BuildArchive(const ArchiveScope& scope, const std::string& target, int kind, int captionId, unsigned statusId)
{
    std::vector<std::string> list;
    CollectArchiveEntries(list, kind, scope.files);
    std::unique_ptr<platform::Progress> progress =
        OpenProgress(scope, captionId, static_cast<int>(list.size()) + kRangeReserve);
    if (progress && statusId != 0)
        progress->SetStatusText(LoadResString(statusId), 0);  // text numbers: passed in
    const std::string temporary = TemporaryArchive(scope, target);
    // A leftover of that name would pass CopyArchive's existence check even if the new run wrote
    // nothing.
    platform::RemoveFile(temporary);
    int result = RunZipDll(list, temporary, ZipRunMode::Pack, scope.files.projectDir, progress.get());
    if (result == 0)
        result = CopyArchive(temporary, target, progress.get());
    platform::RemoveFile(temporary);
    RemovePrinterCopy(scope.files);
    return result;
}

// The closing message of a run: success, cancelled or failed.
void ShowRunResult(int result, unsigned doneId, unsigned cancelledId, unsigned failedId)
{
    if (result == 0)
        MessageBoxById(doneId, "", IconInformation);  // text numbers: passed in
    else if (result == platform::ZipResult::Cancelled)
        MessageBoxById(cancelledId, "", IconInformation);  // text numbers: passed in
    else
        MessageBoxById(failedId, "", IconError);  // text numbers: passed in
}

// Compares whole folder names: printer/a.prv lies in printer, but printers/a.prv has an s where
// the slash must be, and a bare printer is too short. The length test comes first so that the
// index stays within the path.
bool StartsWithFolder(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path[folder.size()] == '/' &&
           platform::NamesEqualIgnoringCase(path.substr(0, folder.size()), folder);
}

// The printer folder the archive itself brought (prt_temp first, then printer), so a
// folder of that name already in the target is never touched; empty when none.
std::string ArchivedPrinterFolder(const std::vector<std::string>& listing)
{
    // The folders form the outer loop, so prt_temp wins even when a printer entry stands earlier
    // in the listing.
    for (const std::string& folder : {kPrinterCopyFolder, kPrinterFolder}) {
        for (const std::string& line : listing) {
            if (StartsWithFolder(platform::SafeZipEntryName(ZipListingPath(line)), folder))
                return folder;
        }
    }
    return {};
}

// Runs after a successful extraction: converts the unpacked printer files, drops definitions the
// printer folder already has, copies the remaining *.prv files over and clears the unpacked
// folder.
void TakeOverPrinterFiles(const std::string& printerDir, const std::vector<std::string>& listing,
                          const std::string& targetFolder)
{
    const std::string name = ArchivedPrinterFolder(listing);
    const std::string folder = name.empty() ? std::string() : platform::ResolvePath(targetFolder + name);
    if (folder.empty())
        return;
    // Comes before the comparison and the copy below, so that both see the folder in its converted
    // state.
    ConvertLegacyPrinterFiles(platform::WithTrailingSlash(folder));
    // Unpacked into the program folder, the printer folder is the designer's own: kept.
    if (platform::IsSameFile(folder, printerDir))
        return;
    // A definition the printer folder holds already, byte for byte, is nothing to ask about:
    // every later unpack of a project brings its printer's definition back.
    const std::string source = platform::WithTrailingSlash(folder);
    for (const platform::FolderEntry& entry : platform::ListMatching(folder, "*.prv"))
        if (entry.kind == platform::EntryKind::File &&
            FilesEqual(source + entry.name, platform::WithTrailingSlash(printerDir) + entry.name))
            platform::RemoveFile(source + entry.name);
    int answer = -1;
    if (platform::EnsureFolder(printerDir))
        CopyFolderChecked(folder, printerDir, false, false, "*.prv", nullptr, true, &answer);
    DeleteFolderFiles(platform::WithTrailingSlash(folder), false, "*.*");
    platform::RemoveEmptyFolder(folder);
}

int ExtractListing(const ArchiveScope& scope, const std::string& archive, std::vector<std::string>& listing,
                   const std::string& targetFolder)
{
    std::unique_ptr<platform::Progress> progress =
        OpenProgress(scope, 530, static_cast<int>(listing.size()) + kUnpackRangeReserve);
    // The extract run gets the vector itself, so a copy keeps the lines as listed for
    // TakeOverPrinterFiles.
    const std::vector<std::string> lines = listing;
    const int result = RunZipDll(listing, archive, ZipRunMode::Extract, targetFolder, progress.get());
    if (result == 0)
        TakeOverPrinterFiles(scope.printerDir, lines, targetFolder);
    return result;
}

// The closing log line of an unpack: done, cancelled or failed.
unsigned ExtractionTextId(int result)
{
    if (result == 0)
        return TextId(527);
    return result == platform::ZipResult::Cancelled ? TextId(532) : TextId(528);
}

}  // namespace

// An empty target, or any answer but Yes to message 112, ends the command with nothing changed.
// The reply to message 790 picks the kind: Yes gives 3, No gives 0.
void PackProjectArchive(const ArchiveScope& scope, ArchiveWindows& windows)
{
    const std::string target = windows.ChoosePackTarget(scope.files.projectDir);
    if (target.empty())
        return;
    if (platform::FileExists(target)) {
        if (MessageBoxById(112, target, YesNo | IconQuestion) != platform::MessageResult::Yes)
            return;
        platform::RemoveFile(target);
    }
    const bool withCompiled = MessageBoxById(790, "", YesNo | IconQuestion) == platform::MessageResult::Yes;
    const int result = BuildArchive(scope, target, ListKindOf(withCompiled), 529, 0);
    ShowRunResult(result, TextId(524), TextId(531), TextId(525));
}

// Shows no closing message, since the result goes to the caller; the message boxes of CopyArchive
// can still appear.
int ZipFolder(const ArchiveScope& scope, const std::string& archivePath, bool maskPictures)
{
    return BuildArchive(scope, archivePath, maskPictures ? 0 : 1, 623, TextId(787));
}

// The parts are simply joined, so projectDir must end in a slash. For /p/ and Line1.prj, if the
// short name keeps the title, the result is /p/Line1/backup/Line1.zip.
std::string BackupArchivePath(const std::string& projectDir, const std::string& projectFile)
{
    return projectDir + platform::WithoutExtension(projectFile) + "/backup/" +
           platform::WithoutExtension(platform::ShortName83(projectFile)) + ".zip";
}

void UnpackProjectArchive(const ArchiveScope& scope, ArchiveWindows& windows)
{
    const std::string archive = windows.ChooseArchiveToUnpack(scope.files.projectDir);
    if (archive.empty() || !platform::FileExists(archive))
        return;
    const std::string chosen = windows.ChooseUnpackFolder(scope.files.projectDir);
    if (chosen.empty())
        return;
    const std::string targetFolder = platform::WithTrailingSlash(chosen);
    std::vector<std::string> listing;
    // Fills the listing first, so the user can confirm the contents before the extract run starts.
    if (RunZipDll(listing, archive, ZipRunMode::List, targetFolder, nullptr) != 0) {
        MessageBoxById(526, archive, IconError);
        return;
    }
    if (!windows.ConfirmContents(listing, targetFolder))
        return;
    const int result = ExtractListing(scope, archive, listing, targetFolder);
    ShowRunResult(result, TextId(527), TextId(532), TextId(528));
    if (result == 0 && scope.openProjectIn)
        scope.openProjectIn(targetFolder);
}

// Takes its paths from the caller instead of asking for them. ImportArchive relies on 20 being
// distinct from 39 to tell a cancelled import from a failed one.
int ExtractProjectArchive(platform::Progress* progress, const std::string& archive, const std::string& targetFolder,
                          const std::string& printerDir)
{
    std::vector<std::string> listing;
    const std::string folder = platform::WithTrailingSlash(targetFolder);
    if (RunZipDll(listing, archive, ZipRunMode::List, folder, nullptr) != 0) {
        if (progress)
            progress->SetStatusText(FormatResString(526, {archive}), 1);
        return 39;
    }
    // The window is the caller's and may have been used already, so position and range start
    // afresh; 20 lines give a range of 25.
    if (progress) {
        progress->SetPosition(0);
        progress->SetRange(0, static_cast<int>(listing.size()) + kUnpackRangeReserve);
    }
    const std::vector<std::string> lines = listing;
    const int result = RunZipDll(listing, archive, ZipRunMode::Extract, folder, progress);
    if (result == 0)
        TakeOverPrinterFiles(printerDir, lines, folder);
    if (progress)
        progress->SetStatusText(LoadResString(ExtractionTextId(result)), 1);  // text numbers: 527, 528, 532
    if (result == 0)
        return 0;
    return result == platform::ZipResult::Cancelled ? 20 : 39;
}

// Gives one flag per line in listing order, so flag i belongs to line i; an empty name gets false
// rather than being skipped.
std::vector<bool> ExistingListingEntries(const std::vector<std::string>& listing, const std::string& folder)
{
    std::vector<bool> existing;
    for (const std::string& line : listing) {
        std::string name = platform::SafeZipEntryName(ZipListingPath(line));
        // A folder entry such as image/ is looked up as image.
        if (!name.empty() && name.back() == '/')
            name.pop_back();
        existing.push_back(!name.empty() && !platform::ResolvePath(platform::WithTrailingSlash(folder) + name).empty());
    }
    return existing;
}
