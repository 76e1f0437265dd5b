/*
 * Moves projects and their data between the designer's folders and a carrier folder.
 * DownloadToCarrier clears parts of the carrier and copies the output tree over in steps that
 * share one state: once it leaves Going, later copies are skipped, and the carrier is synced
 * before the result shows. ImportProjectFromCarrier brings a project back from a zip file in
 * backup/ or, without one, from loose files, and rebuilds pictures from appl/bmp/.
 * UploadDataFromCarrier fetches recipe data or the password file. Paths are joined as plain text,
 * so the scope's carrier and projectDir must end in a slash.
 */
#include "designer/transfer/CarrierTransfer.h"

#include <algorithm>
#include <filesystem>

#include "designer/app/CarrierFiles.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/DirFile.h"
#include "designer/model/ImageListFile.h"
#include "designer/model/OneBmp.h"
#include "designer/transfer/ArchiveCommands.h"
#include "designer/transfer/LegacyPrinterFiles.h"
#include "designer/transfer/PanelUploads.h"
#include "platform/FileSync.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/Progress.h"

namespace {

namespace fs = std::filesystem;
using platform::MessageStyle::IconError;
using platform::MessageStyle::IconInformation;
using platform::MessageStyle::IconQuestion;
using platform::MessageStyle::IconWarning;
using platform::MessageStyle::YesNo;

// How an import ended. ImportProjectFromCarrier turns kDeclinedAtStart into kImportDeclined, so
// its callers see 0 to 3.
constexpr int kImported = 0;
constexpr int kImportFailed = 1;
constexpr int kImportDeclined = 2;
constexpr int kNothingToImport = 3;
// Declined at the question before anything was copied: no further message.
constexpr int kDeclinedAtStart = 5;
constexpr int kCopyDone = 1;
constexpr int kCopyAborted = 3;

// The full title names the output tree's folder; the short one below names files inside it.
std::string Title(const CarrierScope& scope)
{
    return platform::WithoutExtension(scope.projectFile);
}

std::string ShortTitle(const CarrierScope& scope)
{
    return platform::WithoutExtension(platform::ShortName83(scope.projectFile));
}

// Without a progress window there is nothing to cancel with, so null reads as no.
bool Cancelled(platform::Progress* progress)
{
    return progress && progress->CheckCancel();
}

void Step(platform::Progress* progress)
{
    if (progress)
        progress->Step();
}

void Status(platform::Progress* progress, const std::string& text)
{
    if (progress)
        progress->SetStatusText(text, 2);
}

// The canonical form of an existing folder; empty when it cannot be had.
fs::path Canonical(const std::string& folder)
{
    std::error_code error;
    // Resolves links and accepts a tail that does not exist, so an output tree that has not been
    // created yet still gets a form to compare.
    const fs::path path = fs::weakly_canonical(fs::path(folder), error);
    return error ? fs::path() : path.lexically_normal();
}

// Compares folder by folder, not as text: /media/usb2 is not within /media/usb, though the strings
// start the same. Equal paths count as within.
bool Within(const fs::path& inner, const fs::path& outer)
{
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        // A trailing slash leaves an empty last part, which must not count as a difference: /prj/
        // still holds /prj/image.
        if (o->empty())
            continue;
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}

// Both directions matter: if either folder lay inside the other, clearing the carrier or copying a
// tree could hit its own source.
bool Overlaps(const fs::path& first, const fs::path& second)
{
    return !first.empty() && !second.empty() && (Within(first, second) || Within(second, first));
}

// Each step copies while the state is still going on.
void CopyStep(int& state, const std::string& source, const std::string& target, bool subfolders, bool compareFirst,
              const std::string& pattern, bool ask, platform::Progress* progress)
{
    // The state is input and output at once, so a chain of calls needs no tests in between: after
    // a cancelled or failed step the later ones return here.
    if (state != CarrierState::Going)
        return;
    const int result = CopyDirectoryTree(source, target, subfolders, compareFirst, pattern, ask, progress);
    state = result == kCopyDone ? CarrierState::Going : result == kCopyAborted ? CarrierState::Cancelled
                                                                               : CarrierState::Failed;
}

// Clears old files ahead of the download. The data/ folder is left alone, because the recipe and
// password steps decide on it themselves. A complete run looks for cancel before each folder, so a
// cancelled one may have cleared some of them already.
int EmptyCarrier(const CarrierScope& scope, platform::Progress* progress)
{
    const std::string& c = scope.carrier;
    if (scope.complete) {
        Status(progress, LoadResString(611));
        Step(progress);
        for (const char* folder : {"appl/", "backup/", "runtime/"}) {
            if (Cancelled(progress))
                return CarrierState::Cancelled;
            DeleteFolderFiles(c + folder, true, "*.*");
            Step(progress);
        }
        return CarrierState::Going;
    }
    if (Cancelled(progress))
        return CarrierState::Cancelled;
    DeleteFolderFiles(c + "appl/", false, "*.*");
    Step(progress);
    // With a new backup to come the old one stays, because the later copy compares before it
    // writes.
    if (!scope.withBackup)
        DeleteFolderFiles(c + "backup/", true, "*.*");
    return CarrierState::Going;
}

// Has to run after the appl/ copy, which could otherwise put back the definitions deleted here.
// With projectPrinter set, the definitions that came with appl/ stay.
void ChoosePrinter(const CarrierScope& scope)
{
    if (scope.projectPrinter)
        return;
    DeleteFolderFiles(scope.carrier + "appl/", false, "*.prv");
    const std::string name = platform::BareFileName(scope.printerName);
    // The scope's printer folder is searched first; the installed one serves when the definition
    // is not found there.
    std::string source = platform::ResolvePath(scope.printerDir + name + ".prv");
    if (source.empty())
        source = scope.installedPrinterDir + name + ".prv";
    CopyFileChecked(source, scope.carrier + "appl/" + name + ".prv", false, true, nullptr, false);
}

void CopyRecipeData(const CarrierScope& scope, int& state, platform::Progress* progress)
{
    const std::string data = scope.carrier + "data/";
    const std::string appl = CarrierOutputTree(scope) + "appl/";
    // Looks for recipe files on the carrier without a counterpart in the compiled project. For
    // data/mix.act without appl/mix.ref the user is asked, and Yes deletes mix.act and mix.tab.
    // This happens even when no recipe data is to be copied.
    for (const platform::FolderEntry& entry : platform::ListMatching(data, "*.act")) {
        const std::string name = platform::WithoutExtension(entry.name);
        if (entry.kind != platform::EntryKind::File || platform::FileExists(appl + name + ".ref"))
            continue;
        if (MessageBoxById(504, {data, name, name}, YesNo | IconQuestion) == platform::MessageResult::Yes) {
            platform::RemoveFile(data + entry.name);
            platform::RemoveFile(platform::ResolvePath(data + name + ".tab"));
        }
    }
    if (!scope.recipeData)
        return;
    CopyStep(state, CarrierOutputTree(scope) + "data/", data, false, true, "*.act", false, progress);
    CopyStep(state, CarrierOutputTree(scope) + "data/", data, false, true, "*.tab", false, progress);
}

// A move inside the carrier; a move onto the same file (a short alias of it) does nothing.
void MoveCarrierFile(const std::string& source, const std::string& target)
{
    // Two names can mean one file, and removing the source after the copy would then delete the
    // only data.
    if (platform::IsSameFile(source, target))
        return;
    if (CopyFileChecked(source, target, false, true, nullptr, false))
        platform::RemoveFile(source);
}

void DeleteOtherPasswordFiles(const std::string& data, const std::string& kept)
{
    for (const platform::FolderEntry& entry : platform::ListMatching(data, "*.pwm")) {
        // Compares by file identity, not by spelling, so the kept file survives under whatever
        // name the listing gives it.
        if (entry.kind == platform::EntryKind::File && !platform::IsSameFile(data + entry.name, kept))
            platform::RemoveFile(data + entry.name);
    }
}

void CopyProjectPasswordFile(const CarrierScope& scope, int& state, platform::Progress* progress)
{
    // The old files go first, because the copy brings just the one named after the short title and
    // would leave others beside it.
    DeleteFolderFiles(scope.carrier + "data/", false, "*.pwm");
    CopyStep(state, CarrierOutputTree(scope) + "data/", scope.carrier + "data/", false, false,
             ShortTitle(scope) + ".pwm", false, progress);
}

// Reduces the carrier's password files to the one under the project's short title. Where the two
// titles differ, a file under the long title is moved to that name, or else the first one
// FileNamesMatch accepts. If no such file results, the project's own is copied instead.
void KeepCarrierPasswords(const CarrierScope& scope, int& state, platform::Progress* progress)
{
    const std::string data = scope.carrier + "data/";
    const std::string kept = data + ShortTitle(scope) + ".pwm";
    if (!platform::NamesEqualIgnoringCase(Title(scope), ShortTitle(scope))) {
        const std::string titled = platform::ResolvePath(data + Title(scope) + ".pwm");
        if (!titled.empty()) {
            MoveCarrierFile(titled, kept);
        } else {
            for (const platform::FolderEntry& entry : platform::ListMatching(data, "*.pwm")) {
                if (entry.kind != platform::EntryKind::File)
                    continue;
                if (FileNamesMatch(scope.projectFile, entry.name)) {
                    MoveCarrierFile(data + entry.name, kept);
                    break;
                }
                // Files listed before the match go here; those after it are left to
                // DeleteOtherPasswordFiles.
                platform::RemoveFile(data + entry.name);
            }
        }
    }
    // Looked up after the moves, since the file may exist only now.
    const std::string real = platform::ResolvePath(kept);
    if (!real.empty())
        DeleteOtherPasswordFiles(data, real);
    else
        CopyProjectPasswordFile(scope, state, progress);
}

void ShowDownloadResult(const CarrierScope& scope, int state)
{
    if (state == CarrierState::Going)
        MessageBoxById(1595, {Title(scope), scope.carrier}, IconInformation);
    else if (state == CarrierState::Cancelled)
        MessageBoxById(757, std::string(), IconInformation);
    else
        MessageBoxById(1597, scope.carrier, IconError);
}

// Takes the first in listing order when several match; empty means none, and callers test for
// that.
std::string FirstFile(const std::string& folder, const std::string& pattern)
{
    for (const platform::FolderEntry& entry : platform::ListMatching(folder, pattern)) {
        if (entry.kind == platform::EntryKind::File)
            return entry.name;
    }
    return {};
}

// The carrier's image list, its names reduced to plain file names.
bool ReadCarrierImageList(const std::string& path, std::vector<std::unique_ptr<COneBmp>>& bitmaps)
{
    // WriteImageListFile serves as the reader here, with false as its second argument: it fills
    // bitmaps, and a negative result means failure.
    if (path.empty() || WriteImageListFile(nullptr, false, path, bitmaps, std::string(), 0) < 0)
        return false;
    // The names are later appended to a picture folder, so one that is empty, is a dot name or
    // holds a control character or colon drops out. The unsigned char matters: as a signed char,
    // byte 0xC3 would be negative and fall below 0x20.
    std::erase_if(bitmaps, [](std::unique_ptr<COneBmp>& bitmap) {
        bitmap->m_fileName = platform::BareFileName(platform::FromStoredName(bitmap->m_fileName));
        const std::string& name = bitmap->m_fileName;
        return name.empty() || name == "." || name == ".." ||
               std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == ':'; });
    });
    return true;
}

int RebuildFromCarrier(const CarrierScope& scope, const std::string& imageList, const std::string& pictureFolder,
                       platform::Progress* progress)
{
    std::vector<std::unique_ptr<COneBmp>> bitmaps;
    if (!ReadCarrierImageList(imageList, bitmaps))
        return kImportFailed;
    const std::string appl = scope.carrier + "appl/";
    const std::string palette = FirstFile(appl, "*.pvf");
    // A carrier without a palette file counts as success, with no pictures rebuilt.
    if (palette.empty())
        return kImported;
    const int rebuilt = RebuildCarrierPictures(bitmaps, appl + "bmp/", pictureFolder, appl + palette, progress, scope);
    // From the rebuild, 1 means the palette could not be loaded and 2 that the user stopped it.
    return rebuilt == 0 ? kImported : rebuilt == 1 ? kImportFailed : kImportDeclined;
}

// Unpacks into a temporary folder and copies to the project after both the extraction and the
// picture rebuild went well, so a failed or cancelled run leaves the target's files as they were.
// Printer definitions are the exception: ExtractProjectArchive hands them to the printer folder at
// once.
int ImportArchive(const CarrierScope& scope, const std::string& archive, const std::string& name,
                  const std::string& target, platform::Progress* progress)
{
    platform::EnsureFolder(target);
    const std::string temp = UploadTempFolder(scope.tempDir);
    DeleteFolderFiles(temp, true, "*.*");
    platform::EnsureFolder(temp);
    const int unpacked = ExtractProjectArchive(progress, archive, temp, scope.printerDir);
    platform::EnsureFolder(temp + "image");
    int state = unpacked == 0 ? kImported : unpacked == 20 ? kImportDeclined : kImportFailed;
    if (state == kImported) {
        // The image list must bear the archive's title: backup/line1.zip needs appl/line1.ilt, and
        // without it the import fails.
        const std::string imageList = platform::ResolvePath(scope.carrier + "appl/" + name + ".ilt");
        state = RebuildFromCarrier(scope, imageList, temp + "image/", progress);
    }
    if (state == kImported) {
        // Both copies get the same variable, so whatever the first leaves in it reaches the
        // second.
        int answer = -1;
        platform::EnsureFolder(target + "image");
        CopyFolderChecked(temp, target, false, false, "*.*", nullptr, true, &answer);
        CopyFolderChecked(temp + "image/", target + "image/", false, false, "*.*", nullptr, true, &answer);
    }
    DeleteFolderFiles(temp, true, "*.*");
    platform::RemoveEmptyFolder(temp);
    return state;
}

// An abort is not told apart from a failure here, unlike in CopyStep.
int CopyForImport(const std::string& source, const std::string& target, const std::string& pattern, bool compareFirst,
                  platform::Progress* progress)
{
    return CopyDirectoryTree(source, target, false, compareFirst, pattern, true, progress) == kCopyDone
               ? kImported
               : kImportFailed;
}

// Works straight in the target, without a temporary folder, in the order pictures, fonts, project
// files, printer files. A part is skipped once the state is no longer kImported.
int ImportLooseFiles(const CarrierScope& scope, const std::string& target, std::string* projectFile,
                     platform::Progress* progress)
{
    const std::string backup = scope.carrier + "backup/";
    const std::string appl = scope.carrier + "appl/";
    int count = 0;
    int more = 0;
    GetFilesSize(backup + "*.*", &count);
    GetFilesSize(appl + "bmp/*.*", &more);
    if (progress)
        progress->SetRange(0, count + more);
    *projectFile = FirstFile(backup, "*.prj");
    // This case has its own message, so ImportProjectFromCarrier passes the result on without a
    // second one.
    if (projectFile->empty()) {
        MessageBoxById(45700, "*.prj", IconWarning);
        return kNothingToImport;
    }
    if (platform::FileExists(target + *projectFile) &&
        MessageBoxById(1603, target + *projectFile, YesNo | IconQuestion) != platform::MessageResult::Yes)
        return kDeclinedAtStart;
    platform::EnsureFolder(target + "image");
    const std::string imageList = FirstFile(appl, "*.ilt");
    int state = RebuildFromCarrier(scope, imageList.empty() ? std::string() : appl + imageList, target + "image/",
                                   progress);
    // Declining to create the fonts folder does not end the import; the fonts are just left out.
    if (state == kImported && !platform::FolderExists(scope.fontsDir) &&
        MessageBoxById(369, scope.fontsDir, YesNo | IconQuestion) == platform::MessageResult::Yes)
        platform::EnsureFolder(scope.fontsDir);
    if (state == kImported && platform::FolderExists(scope.fontsDir))
        state = CopyForImport(appl + "fonts/", scope.fontsDir, "*.*", true, progress);
    if (state == kImported)
        state = CopyForImport(backup, target, "*.*", true, progress);
    platform::EnsureFolder(scope.printerDir);
    for (const char* pattern : {"*.prv", "*.ini", "*.pre", "*.pst"}) {
        if (state == kImported)
            state = CopyForImport(appl, scope.printerDir, pattern, false, progress);
    }
    // Comes after the copies so that files just brought over are converted too.
    ConvertLegacyPrinterFiles(scope.printerDir);
    return state;
}

}  // namespace

std::string CarrierOutputTree(const CarrierScope& scope)
{
    return scope.projectDir + Title(scope) + "/";
}

bool CheckCarrierFolder(const CarrierScope& scope)
{
    // The output tree is tested on its own, although its path starts with the project folder,
    // since a link can place it elsewhere.
    const fs::path carrier = Canonical(scope.carrier);
    const bool usable = platform::FolderExists(scope.carrier) && !carrier.empty() &&
                        !Overlaps(carrier, Canonical(scope.projectDir)) &&
                        !Overlaps(carrier, Canonical(CarrierOutputTree(scope)));
    if (!usable)
        MessageBoxById(173, scope.carrier, IconError);
    return usable;
}

int DownloadToCarrier(const CarrierScope& scope, platform::Progress* progress, int fileCount)
{
    const std::string& c = scope.carrier;
    const std::string tree = CarrierOutputTree(scope);
    // The extra steps match EmptyCarrier: one plus three folders for a complete run, one
    // otherwise. With 120 files that makes 124 or 121.
    if (progress)
        progress->SetRange(0, fileCount + (scope.complete ? 4 : 1));
    int state = EmptyCarrier(scope, progress);
    platform::RemoveFile(platform::ResolvePath(c + "runtime/printer.ini"));
    platform::EnsureFolder(c + "appl");
    platform::EnsureFolder(c + "data");
    if (!platform::FileExists(tree + "appl/" + ShortTitle(scope) + ".vfx")) {
        MessageBoxById(178, std::string(), platform::MessageStyle::Ok);
        // Message 178 has told the user already, so ShowDownloadResult is not reached.
        return CarrierState::Failed;
    }
    platform::EnsureFolder(c + "runtime");
    // EmptyCarrier has cleared appl/ and runtime/ for a complete run, so comparing first is of use
    // just for an update.
    CopyStep(state, tree + "appl/", c + "appl/", true, !scope.complete, "*.*", false, progress);
    CopyStep(state, tree + "runtime/", c + "runtime/", true, !scope.complete, "*.*", false, progress);
    if (state == CarrierState::Going) {
        ChoosePrinter(scope);
        CopyRecipeData(scope, state, progress);
    }
    if (state == CarrierState::Going) {
        if (scope.passwordFile)
            CopyProjectPasswordFile(scope, state, progress);
        else
            KeepCarrierPasswords(scope, state, progress);
    }
    if (state == CarrierState::Going && scope.withBackup) {
        platform::EnsureFolder(c + "backup");
        CopyStep(state, tree + "backup/", c + "backup/", false, true, "*.zip", false, progress);
    }
    // A carrier is pulled as soon as the message shows: everything must be on it.
    platform::SyncFileSystem(c);
    ShowDownloadResult(scope, state);
    return state;
}

// Returns 0 when the list is through, 1 when the palette cannot be loaded and 2 when the user
// stops. Pictures passed over with Ignore do not change the 0. The file names in bitmaps are
// changed to .bmp for the caller as well.
int RebuildCarrierPictures(std::vector<std::unique_ptr<COneBmp>>& bitmaps, const std::string& bitmapFolder,
                           const std::string& pictureFolder, const std::string& paletteFile,
                           platform::Progress* progress, const CarrierScope& scope)
{
    if (!scope.loadPalette || !scope.loadPalette(paletteFile))
        return 1;
    for (auto& bitmap : bitmaps) {
        // Carrier pictures are stored by number: number 12 with the name pump.jpg is read from
        // 12.jpg and written to pump.bmp. The source must be built before the next line replaces
        // the extension it needs.
        const std::string source = bitmapFolder + std::to_string(bitmap->m_number) + "." + GetExtension(bitmap->m_fileName);
        bitmap->m_fileName = platform::WithoutExtension(bitmap->m_fileName) + ".bmp";
        const std::string target = pictureFolder + bitmap->m_fileName;
        // A picture that exists already, for example one the archive brought, is kept and just
        // counts as a step.
        if (platform::FileExists(target)) {
            Step(progress);
            continue;
        }
        Status(progress, target);
        // Retry runs the same picture again. Cancel is checked after each attempt, even one that
        // worked, and ends the whole rebuild.
        for (;;) {
            const bool done = scope.importPicture && scope.importPicture(source, target);
            Step(progress);
            if (Cancelled(progress))
                return 2;
            if (done)
                break;
            const int answer = MessageBoxById(1596, {source, target},
                                              platform::MessageStyle::AbortRetryIgnore | IconError);
            if (answer == platform::MessageResult::Abort)
                return 2;
            if (answer != platform::MessageResult::Retry)
                break;
        }
    }
    return 0;
}

int ImportProjectFromCarrier(const CarrierScope& scope, platform::Progress* progress)
{
    const std::string target = platform::WithTrailingSlash(scope.projectDir);
    const std::string archive = FirstFile(scope.carrier + "backup/", "*.zip");
    int state = kImported;
    std::string projectFile;
    if (!archive.empty()) {
        const std::string name = platform::WithoutExtension(archive);
        state = ImportArchive(scope, scope.carrier + "backup/" + archive, name, target, progress);
        projectFile = FindImportedProjectFile(target, name);
        // An archive that unpacked well but left no project file to be found in the target is a
        // failure.
        if (state == kImported && projectFile.empty())
            state = kImportFailed;
    } else {
        state = ImportLooseFiles(scope, target, &projectFile, progress);
        // Both early returns follow a message or question the user has just seen, so nothing more
        // is shown.
        if (state == kNothingToImport)
            return state;
        if (state == kDeclinedAtStart)
            return kImportDeclined;
    }
    if (state == kImported) {
        // The success text and the offer to open the project share one question box, so no
        // separate closing message follows.
        const std::string text = FormatResString(1595, {platform::WithoutExtension(projectFile), target}) + "\n" +
                                 LoadResString(1606);
        if (platform::ShowMessage(text, YesNo | IconQuestion) == platform::MessageResult::Yes && scope.openProject)
            scope.openProject(target, projectFile);
    } else if (state == kImportDeclined) {
        MessageBoxById(757, std::string(), IconInformation);
    } else {
        MessageBoxById(1597, target, IconError);
    }
    return state;
}

void UploadDataFromCarrier(const CarrierScope& scope, platform::Progress* progress)
{
    const std::string tree = CarrierOutputTree(scope);
    if (progress)
        progress->SetRange(0, scope.dataChoice == 0 ? 10 : 3);
    // The output tree's data folder must exist before anything is fetched; its absence gets the
    // same message 178 as a project without a compiled file.
    if (!platform::FolderExists(tree + "data")) {
        MessageBoxById(178, std::string(), platform::MessageStyle::Ok);
        return;
    }
    const int kind = scope.dataChoice == 0 ? kCarrierRecipeData : kCarrierPasswordFile;
    // The project pointer is dereferenced here, so the scope must have it set for this command.
    const int result = CollectCarrierFiles(scope.carrier + "data/", tree, kind, progress,
                                           CarrierProject{*scope.project, scope.projectDir, scope.projectFile});
    const bool recipes = kind == kCarrierRecipeData;
    // Result 3 means cancelled and has one text for both kinds; the other results pick theirs by
    // what was fetched.
    if (result == 1)
        MessageBoxById(recipes ? TextId(505) : TextId(507), std::string(), IconWarning);  // text numbers: 505, 507
    else if (result == 3)
        MessageBoxById(757, std::string(), IconInformation);
    else
        MessageBoxById(recipes ? TextId(506) : TextId(508), std::string(), IconError);  // text numbers: 506, 508
}
