#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class COneBmp;
class CProjectData;

namespace platform {
class Progress;
}

// The three runs of the folder and data-carrier transfer. Folders end with "/".
namespace CarrierMode {
inline constexpr int Download = 0;
inline constexpr int SourceUpload = 1;
inline constexpr int DataUpload = 2;
}  // namespace CarrierMode

// The state of a download run: going on, cancelled, anything else failed.
namespace CarrierState {
inline constexpr int Going = 1;
inline constexpr int Cancelled = 3;
inline constexpr int Failed = 4;
}  // namespace CarrierState

// What a carrier run works on: the carrier folder C, the project folder P with its
// project, the designer's folders, and the choices of the dialog.
struct CarrierScope {
    std::string carrier;
    std::string projectDir;
    std::string projectFile;
    CProjectData* project = nullptr;
    std::string tempDir;
    std::string printerDir;
    // The installed printer definitions, looked in after the user's.
    std::string installedPrinterDir;
    std::string fontsDir;
    // Download choices.
    bool complete = true;
    bool withBackup = false;
    bool recipeData = false;
    bool passwordFile = false;
    bool projectPrinter = true;
    std::string printerName;
    // Data upload: 0 recipe data, 1 password file.
    int dataChoice = 0;
    // The palette a source upload rebuilds pictures with; true when loaded.
    std::function<bool(const std::string& paletteFile)> loadPalette;
    // Converts a compiled picture into a BMP in the loaded palette; true when written.
    std::function<bool(const std::string& source, const std::string& target)> importPicture;
    // After a source upload the user may open the project: closes the open one and opens it.
    std::function<void(const std::string& folder, const std::string& fileName)> openProject;
};

// The output tree of the scope's project: P, the title, "/".
std::string CarrierOutputTree(const CarrierScope& scope);

// A carrier folder the run may work in: an existing folder that neither is nor lies inside
// nor holds the project folder or the output tree (compared as canonical paths), so that
// emptying it cannot delete the project. Otherwise message 173 with the folder is shown.
bool CheckCarrierFolder(const CarrierScope& scope);

// Writes the compiled project into the carrier's layout (appl/, runtime/, data/, backup/)
// and ends with message 1595, 757 or 1597; a project not compiled ends with message 178.
// The file count is the progress range. The run's state.
int DownloadToCarrier(const CarrierScope& scope, platform::Progress* progress, int fileCount);

// Takes a project from the carrier's backup/ (its archive, else its project files) and
// appl/ (image list, palette, compiled pictures, fonts, printer definitions) into the
// project folder: 0 imported, 1 failed, 2 cancelled or declined, 3 nothing to import.
// Shows every message of the import, the final question to open the project included.
int ImportProjectFromCarrier(const CarrierScope& scope, platform::Progress* progress);

// Rebuilds the pictures of the bitmap list from the compiled pictures ("<number>.<ext>")
// into the picture folder, each under its name with ".bmp" (the entries take that name):
// 0 done, 1 palette not loaded, 2 cancelled or aborted.
int RebuildCarrierPictures(std::vector<std::unique_ptr<COneBmp>>& bitmaps, const std::string& bitmapFolder,
                           const std::string& pictureFolder, const std::string& paletteFile,
                           platform::Progress* progress, const CarrierScope& scope);

// Takes the carrier's recipe data or password file into the output tree and shows the
// result (505 to 508, or 757); message 178 when the output tree has no data folder.
void UploadDataFromCarrier(const CarrierScope& scope, platform::Progress* progress);
