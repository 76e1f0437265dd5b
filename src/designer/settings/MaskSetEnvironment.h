#pragma once

#include <functional>
#include <string>
#include <vector>

class CProjectData;
class CVantrelApp;
class MaskDocuments;
class CVantrelDoc;

// What the pages of the settings for all masks need of the program: the print formats of
// the project's printer definition, the panels' resolutions, the current panel, the
// user-interface language, the masks of the directory and their documents.
struct MaskSetEnvironment {
    // Element k - 1 is print format k.
    std::vector<std::string> printFormats;
    // "%d x %d" of every panel type's resolution, each once.
    std::vector<std::string> resolutions;
    int panelWidth = 0;
    int panelHeight = 0;
    bool german = false;
    // The names of the screen masks of the directory, in its order.
    std::vector<std::string> screenMaskNames;
    // The name of the mask whose key it is; false when none.
    std::function<bool(int key, std::string* name)> maskNameByKey;
    // The key of the mask of that name; 65000 when none.
    std::function<int(const std::string& name)> maskKeyByName;
    // The document of the mask (opened without a window when it is not open); the
    // release closes a document opened so, unsaved. nullptr when it cannot be had.
    std::function<CVantrelDoc*(const std::string& maskName)> fetchDocument;
    std::function<void(CVantrelDoc* document)> releaseDocument;
};

// The environment of the application's open project.
MaskSetEnvironment MakeMaskSetEnvironment(CVantrelApp& app);
// The masks, their documents and the print formats of a project (projectDir ends with
// "/"); the panels are left to the caller.
MaskSetEnvironment MakeMaskSetEnvironment(CProjectData& project, MaskDocuments& documents,
                                          const std::string& projectDir, const std::string& programDir);

// The print formats of the printer definition: the user's copy first, then the
// installed one, else the default definition (read only: nothing is made for a look).
std::vector<std::string> ReadPrintFormats(const std::string& programDir, const std::string& definitionName);
