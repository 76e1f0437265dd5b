#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "designer/settings/DocumentationChoice.h"

class CFuncs;
class CLanguageData;
class CPalette;
class CPlcSetup;
class CProjectData;
class CVantrelApp;
class MaskDocuments;

namespace platform {
class Progress;
class ReportPrinter;
}  // namespace platform

// The project documentation printed in one run: one print dialog, then every chosen part
// in its order in one document, each part from a new page with its own page headers and
// counter, the palette and the text lists upright, the rest on their side.
namespace Documentation {

// What the parts are drawn from, and the rows of the two lists of the dialog.
struct Sources {
    const CProjectData* project = nullptr;
    const CPlcSetup* plcSetup = nullptr;
    const CLanguageData* languages = nullptr;
    const CFuncs* funcs = nullptr;
    int editLanguage = 0;
    MaskDocuments* maskDocuments = nullptr;
    const CPalette* palette = nullptr;
    // The project folder (ending with "/") and the project file's name.
    std::string projectDir;
    std::string projectFile;
    int projectVersionCode = 0;
    // Row of the mask list -> index in the project's masks, in the project's mask order.
    std::vector<size_t> maskRows;
    // Row of the language list -> language number, in the language table's order.
    std::vector<int> languageRows;
};

// The sources of the application's open project, without the rows.
Sources SourcesOf(CVantrelApp& app);

// The rows of both lists: every mask of the project; every language of the table whose
// text file is in the project folder.
void FillRows(Sources& sources);
// The names the rows show.
std::vector<std::string> MaskRowNames(const Sources& sources);
std::vector<std::string> LanguageRowNames(const Sources& sources);

enum class Result {
    // Every chosen part was printed.
    Printed,
    // Nothing was chosen, the print dialog was cancelled or the printer did not start.
    NotPrinted,
    // Cancel in the progress window stopped the run; the parts before it were printed.
    Stopped,
    // The run went to its end, but a mask that could not be read or printed (each named
    // in a message) is missing from it.
    Incomplete,
};

// The name of the document part a step prints, as the progress window shows it.
std::string StepName(const Sources& sources, const Step& step);

// The run. The progress window (may be null) moves one step per part and is asked for
// cancel before each. A mask that cannot be had is named in a message and left out, and
// the run ends Incomplete; a language whose texts cannot be read is left out (its reader
// said why). The mask graphics are the document's last pages, each mask drawn on a page of
// its own as the mask editor prints it. The printer is left on its side and monochrome.
Result Print(platform::ReportPrinter& job, const Sources& sources, const Choice& choice,
             platform::Progress* progress);

}  // namespace Documentation
