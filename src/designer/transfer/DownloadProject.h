#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "designer/app/ProjectArchiveFiles.h"

class COnePanel;
class CPlcSetup;

// A mask the download can send: its name as the project lists it and the number its
// compiled file is named by (-1 when the project has none for it).
struct DownloadMask {
    std::string name;
    int number = -1;
};

// A picture in use, by its name without extension, with every number the bitmap list
// holds it under.
struct DownloadBitmap {
    std::string name;
    std::vector<int> numbers;
};

// What a download needs to know of the compiled project and its panel type, read once
// when the dialog opens so the run itself touches no model. Folders end with "/".
struct DownloadProject {
    std::string projectDir;
    std::string projectFile;
    // The output tree: the folder named after the project title in the project folder.
    std::string outputTree;
    // The project's 8.3 name without extension, the name of every compiled file.
    std::string shortName;
    std::string programDir;
    std::string tempDir;
    std::string paletteFile;
    std::vector<DownloadMask> masks;
    std::vector<DownloadBitmap> bitmaps;
    // The printer definitions offered (names without extension), where they are looked
    // for, and the project's own.
    std::vector<std::string> printerFiles;
    std::string printerUserFolder;
    std::string printerInstalledFolder;
    std::string printerDefinition;
    // The driver file of every PLC connection, in connection order.
    std::vector<std::string> driverFiles;
    // The panel type's runtime program and the patterns of its other runtime files.
    std::string runtimeFile;
    std::vector<std::string> runtimePatterns;
    // Project, runtime program and password file share one flash budget.
    bool sharedFlashBudget = false;
    int firmwareKind = -1;
    int width = 640;
    int height = 480;
    std::string pictureExtension = "bmp";
    std::uint64_t transferSize = 0;
    double curveArchiveMemory = 0;

    // A path below the output tree ("appl/short.vfx").
    std::string OutputPath(const std::string& relative) const { return outputTree + relative; }
    // The file of a printer definition (user's folder first); empty when neither holds it.
    std::string PrinterFilePath(const std::string& name) const;
};

class CProjectData;

// True when the compiled project file and the bitmap list file the compile writes exist.
bool HasCompiledProject(const DownloadProject& project);
// A byte count with its digits grouped by "'" ("1'234'567").
std::string GroupedDigits(std::int64_t value);

// Reads the download's view of the open project (the project of the files): its files,
// the panel record and the PLC catalogue; the picture extension and the folders are the
// application's. Looking the masks up brings their stored names to lower case.
DownloadProject MakeDownloadProject(CProjectData& project, const ProjectFiles& files, const COnePanel* panel,
                                    const CPlcSetup* plcs, const std::string& tempDir,
                                    const std::string& pictureExtension);
