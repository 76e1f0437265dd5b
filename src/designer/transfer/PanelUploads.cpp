/*
 * Fetches projects, recipes and password files from a panel and stores them on disk. UploadFiles
 * sends the command set in conn, receives the list of names and lets FetchAndStore bring the files
 * into a temporary folder, from which MoveUploadedFiles copies them to their destination. A
 * project arrives as an archive that is unpacked, opened and completed with its pictures before
 * the move. UploadRecipeData and CheckPanelPasswordFile build on the same path to keep panel data,
 * and send it back after clearing the panel. conn.command and conn.mode steer each step and must
 * be set before it.
 */
#include "designer/transfer/PanelUploads.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "designer/app/PictureImport.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/PrinterFolders.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/RecipeDataFiles.h"
#include "designer/model/ImageListFile.h"
#include "designer/model/NameCase.h"
#include "designer/model/OneBmp.h"
#include "designer/model/RcpHeader.h"
#include "designer/model/RecipeFiles.h"
#include "designer/transfer/ArchiveCommands.h"
#include "designer/transfer/PanelConnection.h"
#include "designer/transfer/PanelInfo.h"
#include "designer/transfer/PanelTransfer.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/Progress.h"

namespace {

// This code does not stop a project upload: FetchAndStore still stores the files that did arrive.
constexpr int kConverting = 42;
constexpr int kNotOpened = 40;
constexpr int kCannotCreate = 36;
constexpr int kCancelled = 20;
constexpr int kNotConverted = 55;
constexpr int kDefaultValues = 45;
constexpr int kUnreadableImageList = 54;

// The panel's image list beside the received project archive.
std::string PanelImageListName(const std::string& archivePath)
{
    // Folder and extension are dropped, so an archive "temp/PRESS.ARC" leads to "press.ilt".
    return LowerCaseName(platform::WithoutExtension(GetFileNamePart(archivePath))) + ".ilt";
}
// Longer numbered picture names are not requested; "12345678.bmp" just fits with its 12
// characters.
constexpr std::size_t kPanelNameLength = 12;

platform::Progress* ProgressOf(const CPanelConnection& conn)
{
    return CPanelTransfer::GetProgressDlg(conn);
}

void StepProgress(const CPanelConnection& conn)
{
    if (platform::Progress* progress = ProgressOf(conn))
        progress->Step();
}

// The command and mode of the connection, put back when the scope ends.
class SavedCommand {
public:
    // Command and mode are copied at construction, so the object has to be created before the
    // first change to either.
    explicit SavedCommand(CPanelConnection& conn) : m_conn(conn), m_command(conn.command), m_mode(conn.mode) {}
    ~SavedCommand()
    {
        m_conn.command = m_command;
        m_conn.mode = m_mode;
    }
    SavedCommand(const SavedCommand&) = delete;
    SavedCommand& operator=(const SavedCommand&) = delete;

private:
    CPanelConnection& m_conn;
    std::string m_command;
    int m_mode;
};

// A folder that exists and is empty; false when it cannot be made so.
bool MakeEmptyFolder(const std::string& folder)
{
    if (platform::FolderExists(folder))
        DeleteFolderFiles(folder, true, "*.*");
    // Listing the folder afterwards catches files that could not be deleted, which would otherwise
    // mix with the new upload.
    return platform::EnsureFolder(folder) && platform::ListFolder(folder).empty();
}

void RemoveFolder(const std::string& folder)
{
    if (!platform::FolderExists(folder))
        return;
    DeleteFolderFiles(folder, true, "*.*");
    platform::RemoveEmptyFolder(folder);
}

bool IsPanelDirectoryFile(const std::string& name)
{
    return LowerCaseName(GetExtension(name)) == "dir";
}

void RemoveDirectoryFiles(std::vector<std::string>& list)
{
    list.erase(std::remove_if(list.begin(), list.end(), IsPanelDirectoryFile), list.end());
}

// A path relative to a folder that stays inside it: plain components only.
bool IsInsideRelativePath(const std::string& path)
{
    // The checks cover each piece between slashes: "image/a.bmp" is tested as "image" and "a.bmp".
    // The loop runs while start is at most the size, so a trailing slash yields one more, empty
    // piece that is tested as well.
    if (path.empty() || path.front() == '/')
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (!IsPlainPanelName(path.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}

// The files under the folder as paths relative to it, links left out.
void ListRelativeFiles(const std::string& folder, const std::string& prefix, std::vector<std::string>& list)
{
    for (const platform::FolderEntry& entry : platform::ListFolder(folder)) {
        // Skipping links keeps the recursion from leaving the folder or running in a circle.
        if (entry.isLink)
            continue;
        if (entry.kind == platform::EntryKind::File)
            list.push_back(prefix + entry.name);
        else if (entry.kind == platform::EntryKind::Folder)
            ListRelativeFiles(folder + entry.name + "/", prefix + entry.name + "/", list);
    }
}

// A regular file itself, never a link to one.
bool IsPlainFile(const std::string& path)
{
    std::error_code error;
    // symlink_status looks at the entry itself and does not follow it. On an error its type is not
    // regular, so the result is false and nothing is thrown.
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::regular;
}

// Names that differ only in case count as the same, and the spelling added first stays.
void AddOnce(std::vector<std::string>& list, const std::string& name)
{
    const bool present = std::any_of(list.begin(), list.end(), [&name](const std::string& listed) {
        return platform::NamesEqualIgnoringCase(listed, name);
    });
    if (!present)
        list.push_back(name);
}

// Mode 1 takes a project: the first listed file is the archive, which is unpacked into temp,
// opened and then moved with its own file list. Other modes fetch the listed files as they are.
// Directory files are removed from the list first in both cases. The destination must end with a
// slash, because names are simply appended to it.
int FetchAndStore(const UploadScope& scope, CPanelConnection& conn, std::string& fileName,
                  std::vector<std::string>& list, const std::string& temp, const std::string& destination,
                  int progressBase, int recipeMode, int* overwriteAnswer)
{
    CPanelTransfer& transfer = *scope.transfer;
    platform::Progress* progress = ProgressOf(conn);
    RemoveDirectoryFiles(list);
    if (conn.mode == 1) {
        int result = transfer.ReceiveFirstListedFile(conn, fileName, list, temp, progress, progressBase);
        if (result == 0)
            result = StoreUploadedArchive(scope, conn, fileName, temp);
        // Taken before the move, because MoveUploadedFiles overwrites fileName with the names it
        // handles.
        const std::string imageList = PanelImageListName(fileName);
        std::vector<std::string> files;
        if (result == 0)
            result = StoreUploadedSource(scope, conn, fileName, files, temp, progressBase);
        // Pictures that could not be rebuilt leave the rest of the project to be kept.
        if (result == 0 || result == kConverting || result == kUnreadableImageList)
            MoveUploadedFiles(scope, conn, files, temp, destination, fileName, recipeMode, overwriteAnswer,
                              progressBase);
        if (result == kUnreadableImageList) {
            // The final report names the list and its reading.
            fileName = imageList;
            conn.command = "FR";
        }
        return result;
    }
    // The command decides the storing rules: UR stores recipes, any other command is treated as a
    // password file upload.
    const int storing = conn.command == "UR" ? UploadStoring::Recipes : UploadStoring::PasswordFile;
    int count = static_cast<int>(list.size());
    const int result = transfer.FetchListedFiles(conn, fileName, list, temp, recipeMode, progress, progressBase, &count);
    // A recipe list names each definition twice (listed and added for its table).
    std::vector<std::string> unique;
    for (const std::string& name : list)
        AddOnce(unique, name);
    // The shortened list goes back to the caller, who may go through it again, as KeepRecipes
    // does.
    list = std::move(unique);
    if (result == 0)
        MoveUploadedFiles(scope, conn, list, temp, destination, fileName, storing, overwriteAnswer, progressBase);
    return result;
}

// Only the two "to all" answers are written to overwriteAnswer, so a plain Yes or No counts for
// this file alone and the next one is asked about again.
bool AskOverwrite(const std::string& target, int* overwriteAnswer)
{
    platform::Question question;
    question.caption = LoadResString(661);
    question.text = FormatResString(112, {target});
    const int answer = platform::CurrentMessageSink().Ask(question);
    if (answer == platform::QuestionAnswer::YesToAll)
        *overwriteAnswer = UploadOverwrite::Everything;
    else if (answer == platform::QuestionAnswer::NoToAll)
        *overwriteAnswer = UploadOverwrite::Nothing;
    return answer == platform::QuestionAnswer::Yes || answer == platform::QuestionAnswer::YesToAll;
}

// Copies one stored file, logging 653 or 662 with the target, and steps the bar. A target
// that a link leads out of its folder is not written (662).
void StoreOneFile(const UploadScope& scope, CPanelConnection& conn, const std::string& source,
                  const std::string& folder, const std::string& target)
{
    // The order matters: the link check comes before EnsureFolder, so no folder is created for a
    // refused target. A failure is logged and the caller goes on with the next file.
    const bool copied = platform::WriteStaysInside(folder, target) &&
                        platform::EnsureFolder(GetDirectoryPart(target)) &&
                        CopyFileChecked(source, target, false, true, nullptr, false);
    scope.transfer->LogLine(conn, FormatResString(copied ? 653 : 662, {target}));  // text numbers: 653, 662
    StepProgress(conn);
}

std::string StoredTarget(const std::string& destination, const std::string& name)
{
    return platform::ResolvePathForWriting(destination + name);
}

// A name containing '~' may be a shortened one, so the chooser, if set, can supply another target;
// an empty choice keeps the panel's name. A name that differs from the project's is logged with
// text 510 but still stored.
void StorePasswordFile(const UploadScope& scope, CPanelConnection& conn, const std::string& source,
                       const std::string& destination, std::string name)
{
    std::string target = StoredTarget(destination, name);
    std::string folder = destination;
    if (name.find('~') != std::string::npos && scope.choosePasswordFile) {
        const std::string chosen = scope.choosePasswordFile(destination + name);
        if (!chosen.empty()) {
            target = chosen;
            // The folder moves with the chosen target, because StoreOneFile checks that the target
            // lies inside the folder it is given.
            folder = GetDirectoryPart(chosen);
            name = GetFileNamePart(chosen);
        }
    }
    if (!platform::NamesEqualIgnoringCase(platform::WithoutExtension(name),
                                          platform::WithoutExtension(scope.projectFile)))
        scope.transfer->LogLine(conn, FormatResString(510, {name}));
    StoreOneFile(scope, conn, source, folder, target);
}

bool ReadRecipeHead(const std::string& folder, const std::string& name, CRcpHeader& header, bool dataFile)
{
    return ReadRecipeDataFile(nullptr, folder, name, header, dataFile) != 0;
}

// True when the project has a reference for the recipe file and the panel's definition
// cannot be read or has another layout.
bool RecipeLayoutChanged(const UploadScope& scope, const std::string& folder, const std::string& fileName)
{
    const std::string name = platform::WithoutExtension(fileName);
    const std::string application = scope.outputDir + "appl/";
    // Without a reference file, or with a project definition that cannot be read, there is nothing
    // to compare with and the layout counts as unchanged.
    if (!platform::FileExists(application + name + ".ref"))
        return false;
    CRcpHeader project;
    CRcpHeader panel;
    if (!ReadRecipeHead(application, name, project, false))
        return false;
    return !ReadRecipeHead(folder, name, panel, true) || !panel.IsSameLayout(project);
}

// The three buttons carry their own labels, so the answers are choices and not a plain yes or no.
// KeepRecipes reads Yes as the project's default tables, No as keeping the panel's tables and
// anything else as cancel.
int AskRecipeChoice()
{
    platform::Question question;
    question.caption = LoadResString(1605);
    question.text = LoadResString(766);
    question.buttons = platform::QuestionButtons::Yes | platform::QuestionButtons::No |
                       platform::QuestionButtons::NoToAll;
    question.yesLabel = LoadResString(768);
    question.noLabel = LoadResString(767);
    question.noToAllLabel = LoadResString(1594);
    return platform::CurrentMessageSink().Ask(question);
}

// Converts every kept table whose layout differs into the project's layout: 0 or 55.
int ConvertKeptTables(const UploadScope& scope, CPanelConnection& conn, const std::vector<std::string>& list,
                      const std::string& folder)
{
    const std::string application = scope.outputDir + "appl/";
    for (const std::string& fileName : list) {
        // The list holds definitions as well as other files; only "act" names lead to a
        // conversion, and the table belonging to each is found by the same name without its
        // extension.
        if (LowerCaseName(GetExtension(fileName)) != "act" || !RecipeLayoutChanged(scope, folder, fileName))
            continue;
        const std::string name = platform::WithoutExtension(fileName);
        StepProgress(conn);
        scope.transfer->ShowStatus(conn, FormatResString(770, {name}));
        CRcpHeader project;
        CRcpHeader panel;
        // The result needs no test, because RecipeLayoutChanged returns true only after it has
        // read this same header.
        ReadRecipeHead(application, name, project, false);
        // If the panel's definition cannot be read, the table is written without it: convert is
        // false and a null header is passed on.
        bool convert = ReadRecipeHead(folder, name, panel, true);
        if (WriteRecipeDataFile(nullptr, folder, nullptr, convert, convert ? &panel : nullptr, name, &project) != 0)
            return kNotConverted;
    }
    return 0;
}

long long FilesBytes(const std::string& pattern)
{
    return static_cast<long long>(GetFilesSize(pattern));
}

// Clears the panel's recipes, then sends the definitions and after them the tables, each step only
// if the one before succeeded. tables is a file pattern, so the caller decides whether default or
// kept values go out.
int SendRecipes(const UploadScope& scope, CPanelConnection& conn, const CPanelInfo& info, const std::string& tables,
                int progressBase)
{
    CPanelTransfer& transfer = *scope.transfer;
    std::string definitions = scope.outputDir + "data/*.act";
    std::string tablePattern = tables;
    if (platform::Progress* progress = ProgressOf(conn)) {
        const long long bytes = FilesBytes(definitions) + FilesBytes(tablePattern);
        progress->SetRange(0, progressBase + CPanelTransfer::CountProgressSteps(bytes, 0, false, false, false));
    }
    int result = transfer.ClearPanelRecipes(conn, info);
    // Set after the clearing, because ClearPanelRecipes puts its own command into the connection.
    conn.command = "RW";
    conn.mode = 0;
    if (result == 0)
        result = transfer.SendFiles(conn, definitions);
    if (result == 0)
        result = transfer.SendFiles(conn, tablePattern);
    return result;
}

// The recipe definitions the panel listed, fetched into the folder; then the choice and
// the sending. The folder is the caller's to remove.
int KeepRecipes(const UploadScope& scope, CPanelConnection& conn, std::string& fileName, int progressBase,
                const CPanelInfo& info, const std::string& folder)
{
    // The folder is the program's own temporary one, so files are replaced without a question.
    int overwrite = UploadOverwrite::Everything;
    std::vector<std::string> list;
    int result = UploadFiles(scope, conn, fileName, folder, scope.tempDir, &list, progressBase, 1, &overwrite, false);
    if (result != 0)
        return result;
    const bool changed = std::any_of(list.begin(), list.end(), [&](const std::string& name) {
        return LowerCaseName(GetExtension(name)) == "act" && RecipeLayoutChanged(scope, folder, name);
    });
    // With unchanged layouts the result is 0 and the panel is neither cleared nor written.
    if (!changed)
        return 0;
    const int answer = AskRecipeChoice();
    // 45 is only a marker inside this method. It skips the fetching of tables, selects the
    // project's own and is then replaced by the result of SendRecipes.
    if (answer == platform::QuestionAnswer::Yes)
        result = kDefaultValues;
    else if (answer != platform::QuestionAnswer::No)
        return kCancelled;
    if (result != kDefaultValues) {
        // Command and mode are set again for the second upload; its recipe mode is 2 where the
        // first one, for the definitions, used 1.
        conn.command = "UR";
        conn.mode = 2;
        std::vector<std::string> tables;
        result = UploadFiles(scope, conn, fileName, folder, scope.tempDir, &tables, progressBase, 2, &overwrite, false);
        if (result == 0)
            result = ConvertKeptTables(scope, conn, list, folder);
        if (result != 0)
            return result;
    }
    // The default choice only selects the tables; the chain below starts afresh.
    const std::string tables = result == kDefaultValues ? scope.outputDir + "data/*.tab" : folder + "*.tab";
    return SendRecipes(scope, conn, info, tables, progressBase);
}

// The image list entries the panel gave, each name reduced to a plain file name (a name
// that is none is left out). False when the list cannot be read or was cut off: its
// pictures cannot all be rebuilt.
bool ReadPanelImageList(const std::string& path, std::vector<std::unique_ptr<COneBmp>>& plain)
{
    const platform::FileReadResult file = platform::ReadFileBytes(path);
    if (!file.ok)
        return false;
    std::vector<std::unique_ptr<COneBmp>> bitmaps;
    ReadImageListFile(file.bytes, bitmaps);
    for (auto& bitmap : bitmaps) {
        const std::string name = platform::BareFileName(bitmap->m_fileName);
        if (!IsPlainPanelName(name))
            continue;
        bitmap->m_fileName = name;
        plain.push_back(std::move(bitmap));
    }
    // The usable entries are already in plain at this point, so a cut-off list still lets the
    // pictures it names be rebuilt although the result is false.
    return IsWholeImageList(file.bytes);
}

std::string BmpName(const std::string& name)
{
    return platform::WithoutExtension(name) + ".bmp";
}

// Fetches the numbered pictures of the entries whose picture the folder lacks, each under
// the entry's name. False at the first failed fetch.
bool FetchMissingPictures(const UploadScope& scope, CPanelConnection& conn,
                          const std::vector<std::unique_ptr<COneBmp>>& bitmaps, const std::string& imageDir)
{
    for (const auto& bitmap : bitmaps) {
        const std::string& name = bitmap->m_fileName;
        // A picture counts as present under its own name or as a bitmap, so one that is already
        // converted is not fetched again.
        if (platform::FileExists(imageDir + name) || platform::FileExists(imageDir + BmpName(name)))
            continue;
        // The panel is asked for pictures by number: entry 7 with the name "pump.jpg" is requested
        // as "7.jpg" and then copied to "pump.jpg".
        std::string numbered = std::to_string(bitmap->m_number) + "." + GetExtension(bitmap->m_fileName);
        if (numbered.size() > kPanelNameLength)
            continue;
        conn.command = "FR";
        if (scope.transfer->TransferFile(conn, numbered, imageDir, nullptr, nullptr) != 0)
            return false;
        // After the transfer numbered is used as the path of the local file, so both the copy and
        // the removal have to work on it and not on a name built anew.
        CopyFileChecked(numbered, imageDir + bitmap->m_fileName, false, true, nullptr, false);
        platform::RemoveFile(numbered);
    }
    return true;
}

// Makes sure that each entry has a bitmap in the image folder, converting the fetched picture
// where none exists. One failure sets 42 but the loop goes on, so the remaining pictures are still
// converted.
int ConvertPictures(const UploadScope& scope, CPanelConnection& conn,
                    const std::vector<std::unique_ptr<COneBmp>>& bitmaps, const std::string& folder,
                    std::vector<std::string>& list)
{
    int result = 0;
    const std::string imageDir = folder + "image/";
    for (const auto& bitmap : bitmaps) {
        const std::string bmp = BmpName(bitmap->m_fileName);
        if (!platform::FileExists(imageDir + bmp)) {
            const bool converted = scope.importPicture && platform::FileExists(imageDir + bitmap->m_fileName) &&
                                   scope.importPicture(imageDir + bitmap->m_fileName, imageDir + bmp);
            if (converted)
                scope.transfer->LogLine(conn, FormatResString(660, {imageDir + bmp}));
            else
                result = kConverting;
        }
        // The name is listed even if the conversion failed; MoveUploadedFiles later skips names
        // that have no file behind them.
        AddOnce(list, "image/" + bmp);
        StepProgress(conn);
    }
    return result;
}

}  // namespace

// UploadFiles empties this folder at its start and removes it at its end, so nothing that has to
// outlast an upload may be kept in it. UploadRecipeData uses a sibling folder for that reason.
std::string UploadTempFolder(const std::string& workingFolder)
{
    return platform::WithTrailingSlash(workingFolder) + "UP_DATA/";
}

// The caller sets conn.command and conn.mode beforehand. The names end up in list, or in a local
// list if it is null, and are cleared when the exchange fails. With listOnly the method stops
// after the names and no file is fetched. The first error is the one returned, and the temporary
// folder is removed in every case.
int UploadFiles(const UploadScope& scope, CPanelConnection& conn, std::string& fileName,
                const std::string& destination, const std::string& workingFolder, std::vector<std::string>* list,
                int progressBase, int recipeMode, int* overwriteAnswer, bool listOnly)
{
    CPanelTransfer& transfer = *scope.transfer;
    std::vector<std::string> own;
    std::vector<std::string>& names = list ? *list : own;
    names.clear();
    int result = transfer.SendCommand(conn, nullptr);
    result = transfer.SendAck(conn, 0, result);
    int count = 0;
    if (result == 0)
        result = transfer.ReceiveFileList(conn, names, &count);
    if (result != 0)
        names.clear();
    const std::string temp = UploadTempFolder(workingFolder);
    // The folder is prepared even after a failed exchange, but its own error then does not replace
    // the earlier one.
    if (!MakeEmptyFolder(temp) && result == 0)
        result = kCannotCreate;
    if (result == 0 && !listOnly)
        result = FetchAndStore(scope, conn, fileName, names, temp, platform::WithTrailingSlash(destination),
                               progressBase, recipeMode, overwriteAnswer);
    RemoveFolder(temp);
    return result;
}

// Copies the listed files from the temporary folder, asking before it replaces one unless a "to
// all" answer is in force. Names that are not acceptable or have no regular file are passed over.
// The result is 0 in every case; single failures show only in the log. fileName ends as the last
// name handled in the loop.
int MoveUploadedFiles(const UploadScope& scope, CPanelConnection& conn, std::vector<std::string>& list,
                      const std::string& sourceFolder, const std::string& destination, std::string& fileName,
                      int storingMode, int* overwriteAnswer, int progressBase)
{
    if (platform::IsSameFile(sourceFolder, destination))
        return 0;
    const std::string source = platform::WithTrailingSlash(sourceFolder);
    const std::string target = platform::WithTrailingSlash(destination);
    if (platform::Progress* progress = ProgressOf(conn)) {
        if (progressBase == 0)
            progress->SetPosition(0);
        progress->SetRange(0, progressBase + static_cast<int>(list.size()));
    }
    scope.transfer->ShowStatus(conn, FormatResString(663, {target}));
    std::size_t first = 0;
    if (storingMode == UploadStoring::PasswordFile && !list.empty()) {
        if (IsPlainPanelName(list.front()))
            StorePasswordFile(scope, conn, source + list.front(), target, list.front());
        // The first entry is the password file itself and has been dealt with above, so the loop
        // starts behind it even if its name was refused.
        first = 1;
    }
    int ownAnswer = UploadOverwrite::Ask;
    // Bound to the caller's variable when there is one, so a "to all" answer carries over to the
    // caller's next upload; otherwise it lasts for this call.
    int& answer = overwriteAnswer ? *overwriteAnswer : ownAnswer;
    for (std::size_t i = first; i < list.size(); ++i) {
        const std::string& name = list[i];
        // Data uploads take the panel's plain names; a source upload keeps its folders.
        const bool acceptable = storingMode == UploadStoring::Recipes || storingMode == UploadStoring::PasswordFile
                                    ? IsPlainPanelName(name)
                                    : IsInsideRelativePath(name);
        if (!acceptable || !IsPlainFile(source + name))
            continue;
        fileName = name;
        const std::string path = StoredTarget(target, name);
        // A target refused for its link is reported by the store, never asked about.
        if (answer != UploadOverwrite::Everything && platform::WriteStaysInside(target, path) &&
            platform::FileExists(path)) {
            // With Nothing in force the question is skipped. After "No to all" for one file, later
            // existing files are passed over in silence while new ones are still stored.
            if (answer == UploadOverwrite::Nothing || !AskOverwrite(path, &answer)) {
                // A file that is kept still takes its step, as StoreOneFile does for a copied one,
                // so the bar keeps pace with the list.
                StepProgress(conn);
                continue;
            }
        }
        StoreOneFile(scope, conn, source + name, target, path);
    }
    return 0;
}

int StoreUploadedArchive(const UploadScope& scope, CPanelConnection& conn, const std::string& archivePath,
                         const std::string& folder)
{
    const int result = ExtractProjectArchive(ProgressOf(conn), archivePath, folder, scope.printerDir);
    // An unpacked archive is deleted so that it is not picked up later as one of the project's
    // files.
    if (result == 0)
        platform::RemoveFile(archivePath);
    return result;
}

// Looks for the exact name first, then for a project whose short 8.3 name matches, and at last
// accepts a project that is the only one in the folder. With two or more that do not match, the
// choice would be arbitrary, so the result is empty.
std::string FindImportedProjectFile(const std::string& folder, const std::string& name)
{
    const std::string exact = name + ".prj";
    if (platform::FileExists(platform::WithTrailingSlash(folder) + exact))
        return GetFileNamePart(platform::ResolvePath(platform::WithTrailingSlash(folder) + exact));
    std::vector<std::string> projects;
    for (const platform::FolderEntry& entry : platform::ListMatching(folder, "*.prj")) {
        if (entry.kind != platform::EntryKind::File)
            continue;
        if (platform::NamesEqualIgnoringCase(platform::WithoutExtension(platform::ShortName83(entry.name)), name))
            return entry.name;
        projects.push_back(entry.name);
    }
    return projects.size() == 1 ? projects.front() : std::string();
}

// Opens the unpacked project, fetches the panel's image list, rebuilds the pictures and fills list
// with the paths of all files to store, relative to folder. Without a project, an open callback or
// a successful opening it returns 40 before anything is fetched.
int StoreUploadedSource(const UploadScope& scope, CPanelConnection& conn, const std::string& archivePath,
                        std::vector<std::string>& list, const std::string& folder, int progressBase)
{
    const std::string base = platform::WithTrailingSlash(folder);
    const std::string name = platform::WithoutExtension(GetFileNamePart(archivePath));
    const std::string projectFile = FindImportedProjectFile(base, name);
    if (projectFile.empty() || !scope.openProject || scope.openProject(projectFile, base) != 0)
        return kNotOpened;
    std::string imageList = PanelImageListName(archivePath);
    conn.command = "FR";
    std::vector<std::unique_ptr<COneBmp>> bitmaps;
    // Stays true when the list cannot be fetched at all: the project is then stored without
    // rebuilt pictures and that is no error. Only a list that arrived and is damaged counts as
    // unreadable.
    bool listWhole = true;
    if (scope.transfer->TransferFile(conn, imageList, base, nullptr, nullptr) == 0)
        listWhole = ReadPanelImageList(imageList, bitmaps);
    // Removed before the folder is listed, so the panel's list does not end up among the project's
    // files.
    platform::RemoveFile(imageList);
    if (!listWhole)
        scope.transfer->LogLine(conn, FormatResString(46400, {PanelImageListName(archivePath)}));
    platform::Progress* progress = ProgressOf(conn);
    const std::string imageDir = base + "image/";
    if (!bitmaps.empty()) {
        if (progress)
            progress->SetRange(0, progressBase + 2 * static_cast<int>(bitmaps.size()));
        platform::EnsureFolder(imageDir);
        // The result is not needed here, because a picture that is still missing makes
        // ConvertPictures return 42.
        FetchMissingPictures(scope, conn, bitmaps, imageDir);
    }
    list.clear();
    // The range shrinks to one step per picture, which is what ConvertPictures takes.
    if (progress)
        progress->SetRange(0, progressBase + static_cast<int>(bitmaps.size()));
    scope.transfer->ShowStatus(conn, LoadResString(366));
    int result = ConvertPictures(scope, conn, bitmaps, base, list);
    // An unreadable list outranks 42, since it is the cause the final report should name.
    if (!listWhole)
        result = kUnreadableImageList;
    ListRelativeFiles(base, std::string(), list);
    // The bitmaps were listed by ConvertPictures and are found again by ListRelativeFiles, so each
    // would otherwise be stored twice.
    std::vector<std::string> unique;
    for (const std::string& file : list)
        AddOnce(unique, file);
    list = std::move(unique);
    return result;
}

// Fetches the panel's recipes into a folder of its own and lets KeepRecipes decide what is sent
// back. The folder is removed whatever the outcome, and the saved command and mode return to the
// connection at the end.
int UploadRecipeData(const UploadScope& scope, CPanelConnection& conn, std::string& fileName, int progressBase,
                     const CPanelInfo& info)
{
    const SavedCommand saved(conn);
    conn.command = "UR";
    conn.mode = 2;
    const std::string folder = platform::WithTrailingSlash(scope.tempDir) + "UP_RECIPE/";
    int result = MakeEmptyFolder(folder) ? 0 : kCannotCreate;
    scope.transfer->ShowStatus(conn, LoadResString(769));
    if (result == 0)
        result = KeepRecipes(scope, conn, fileName, progressBase, info, folder);
    RemoveFolder(folder);
    return result;
}

// Returns 1 when the panel holds no password file to keep, either because it has no password
// memory or because its list is empty; the second case also sets clearPasswords. Otherwise it
// returns 0, and result tells whether there was an error. An error already in result ends the call
// at once.
int CheckPanelPasswordFile(const UploadScope& scope, CPanelConnection& conn, const CPanelInfo& info, int* result,
                           int* clearPasswords)
{
    if (*result != 0)
        return 0;
    if (info.m_passwordMemory == 0)
        return 1;
    const SavedCommand saved(conn);
    conn.command = "UP";
    conn.mode = 2;
    std::vector<std::string> list;
    std::string fileName;
    int overwrite = UploadOverwrite::Everything;
    *result = UploadFiles(scope, conn, fileName, scope.outputDir, scope.tempDir, &list, 0, 0, &overwrite, true);
    if (*result != 0)
        return 0;
    if (list.empty()) {
        *clearPasswords = 1;
        return 1;
    }
    const std::string listed = platform::WithoutExtension(list.front());
    const std::string title = platform::WithoutExtension(scope.projectFile);
    // Only a file stored under a long name of this project is replaced: "Pressline1" has 10
    // characters and goes on, while "Press" with 5 is left as it is.
    if (listed.size() <= 8 || !platform::NamesEqualIgnoringCase(listed, title) || !IsPlainPanelName(list.front()))
        return 0;
    conn.command = "FR";
    std::string fetched = list.front();
    *result = scope.transfer->TransferFile(conn, fetched, scope.tempDir, nullptr, nullptr);
    const std::string copy = platform::WithTrailingSlash(scope.tempDir) +
                             platform::WithoutExtension(platform::ShortName83(scope.projectFile)) + ".pwm";
    // The local copy has to exist before the panel is cleared, so a failed fetch or copy leaves
    // the passwords in the panel untouched.
    if (*result == 0 && !CopyFileChecked(fetched, copy, false, true, nullptr, false))
        *result = 1;
    if (*result == 0)
        *result = scope.transfer->ClearPanelPasswords(conn);
    // The file goes back under the project's short 8.3 name with the extension pwm, again only if
    // the clearing succeeded.
    if (*result == 0) {
        conn.command = "PW";
        conn.mode = 0;
        std::string send = copy;
        *result = scope.transfer->TransferFile(conn, send, std::string(), nullptr, nullptr);
    }
    platform::RemoveFile(copy);
    // A name that TransferFile left unchanged is still the panel's and not a local path, so there
    // is nothing to remove under it.
    if (fetched != list.front())
        platform::RemoveFile(fetched);
    return 0;
}

// The callbacks capture app by reference and the scope holds a bare pointer to transfer, so both
// must outlive it. choosePasswordFile is not set here; unless the caller adds one, password files
// keep the panel's name.
UploadScope UploadScopeOf(CVantrelApp& app, CPanelTransfer& transfer)
{
    UploadScope scope;
    scope.transfer = &transfer;
    scope.projectDir = app.m_strProjectDir;
    scope.projectFile = app.m_strProjectFile;
    // With the project file "Line.prj" the output goes to "Line/" below the project folder; with
    // no project open the path stays empty.
    if (app.IsProjectOpen())
        scope.outputDir = app.m_strProjectDir + platform::WithoutExtension(app.m_strProjectFile) + "/";
    scope.tempDir = platform::WithTrailingSlash(app.m_strTempDir);
    scope.printerDir = platform::PrinterFolders::ForProgram(app.m_strProgramDir).UserFolder();
    scope.openProject = [&app](const std::string& fileName, const std::string& folder) {
        return app.OpenProject(fileName, folder, false, false);
    };
    scope.importPicture = [&app](const std::string& source, const std::string& target) {
        PictureImportOptions options;
        options.showErrors = false;
        options.extension = "bmp";
        return ImportPicture(source, target, PictureColorsFromPalette(app.m_palette),
                             options) == 1;
    };
    return scope;
}
