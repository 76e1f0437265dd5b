#pragma once

#include <functional>
#include <string>
#include <vector>

class CPanelInfo;
class CPanelTransfer;
class CVantrelApp;
struct CPanelConnection;

// What the uploads know of the designer: the open project's file and output tree, the
// temporary and printer folders, and the few things a source upload does through the
// application (open the uploaded project, convert a picture, ask for a password file's
// name). Hooks left empty do nothing and count as failed.
struct UploadScope {
    CPanelTransfer* transfer = nullptr;
    // The open project's folder (ending with "/") and bare file name ("Press.prj"); empty
    // without one.
    std::string projectDir;
    std::string projectFile;
    // The project's output tree (project folder, title, "/").
    std::string outputDir;
    // The designer's temporary folder, ending with "/".
    std::string tempDir;
    // Where printer definitions that come with a project archive go.
    std::string printerDir;
    // Opens the project file of the folder without reopening masks or remembering it; 0 opened.
    std::function<int(const std::string& fileName, const std::string& folder)> openProject;
    // Converts the picture into a BMP in the open project's palette; true when written.
    std::function<bool(const std::string& source, const std::string& target)> importPicture;
    // The path to keep a password file under, asked when the panel lists it by an 8.3
    // alias; empty keeps the listed name.
    std::function<std::string(const std::string& initialPath)> choosePasswordFile;
};

// The scope of the application's open project, with its hooks on the application.
UploadScope UploadScopeOf(CVantrelApp& app, CPanelTransfer& transfer);

// How MoveUploadedFiles stores the first file.
namespace UploadStoring {
inline constexpr int Recipes = 1;
inline constexpr int PasswordFile = 2;
}  // namespace UploadStoring

// The overwrite answer shared by the moves of one run: 4 overwrite everything, 3 nothing,
// anything else asks.
namespace UploadOverwrite {
inline constexpr int Ask = -1;
inline constexpr int Nothing = 3;
inline constexpr int Everything = 4;
}  // namespace UploadOverwrite

// The folder an upload fetches into: the working folder and "UP_DATA/".
std::string UploadTempFolder(const std::string& workingFolder);

// Lists the panel's files with the connection's command ("US" in mode 1, "UR" or "UP" in
// mode 2) into the list (or a list of its own), and unless only the list was asked for
// fetches them into the working folder's UP_DATA/, stores them and moves them into the
// destination. The fetch folder is removed again on every path. A list whose reading
// failed is left empty. 0 or the first failure's result; the file name is the failing one.
int UploadFiles(const UploadScope& scope, CPanelConnection& conn, std::string& fileName,
                const std::string& destination, const std::string& workingFolder, std::vector<std::string>* list,
                int progressBase, int recipeMode, int* overwriteAnswer, bool listOnly);

// Moves the files of the list (relative to the source folder) into the destination
// folder, asking before overwriting an existing file unless the answer says otherwise.
// Storing mode 2 takes the first name as the password file, asked for a name of its own
// when it is an 8.3 alias. Names that would leave either folder, and links, are skipped;
// a failed copy is reported and logged and leaves its target as it was. Always 0 (nothing
// is moved when both folders are the same).
int MoveUploadedFiles(const UploadScope& scope, CPanelConnection& conn, std::vector<std::string>& list,
                      const std::string& sourceFolder, const std::string& destination, std::string& fileName,
                      int storingMode, int* overwriteAnswer, int progressBase);

// Unpacks the project archive the panel sent into the folder and deletes it: 0, 20 when
// cancelled, 39 when it cannot be listed or extracted.
int StoreUploadedArchive(const UploadScope& scope, CPanelConnection& conn, const std::string& archivePath,
                         const std::string& folder);

// After the archive was unpacked into the folder: opens the uploaded project, fetches the
// panel's numbered pictures the project lacks, converts them into BMP pictures and fills
// the list with every file to keep, relative to the folder. 0, 40 when the project cannot
// be opened, 42 when a picture cannot be converted (the others are still handled).
int StoreUploadedSource(const UploadScope& scope, CPanelConnection& conn, const std::string& archivePath,
                        std::vector<std::string>& list, const std::string& folder, int progressBase);

// The project file an import finds in the folder for the archive's name: "<name>.prj",
// else the project file whose 8.3 short form is that name, else the only project file
// there; empty when none of these exists.
std::string FindImportedProjectFile(const std::string& folder, const std::string& name);

// Keeps the panel's recipe data over a download: fetches the panel's recipe definitions,
// and when a layout differs from the compiled project's asks whether to take the project's
// default values, keep the panel's values (converted to the new layout) or cancel; then
// clears the panel's recipes and sends the definitions and tables. Nothing is sent when
// every layout matches. The connection's command and mode are restored on every path.
int UploadRecipeData(const UploadScope& scope, CPanelConnection& conn, std::string& fileName, int progressBase,
                     const CPanelInfo& info);

// Before a download clears the panel: 1 when the project's password file must go with
// the download (the panel has password memory but no password file, with the
// clear-passwords flag set, or no password memory at all), else 0. A password file the
// panel keeps under the project's long name is written back under the 8.3 name. Does
// nothing (0) with a pending result; failures go into the result. The connection's
// command and mode are restored.
int CheckPanelPasswordFile(const UploadScope& scope, CPanelConnection& conn, const CPanelInfo& info, int* result,
                           int* clearPasswords);
