#pragma once

#include <string>

class CFuncs;
class CLanguageData;
class CProjectData;
class QPainter;

namespace platform {
class ReportPrinter;
}

// The panel settings report: the error display, keyboard, system colour and touch
// settings, the mask list with the mask numbers and the start mask of the project, on a
// landscape report headed by text 33159. It reads the project record only, so that the
// settings sheet and the project documentation draw the same report.
namespace PanelSettingsReport {

// What the report reads besides the project: the language table and the catalogue for the
// keyboard font's name, and the edited language.
struct Sources {
    const CProjectData* project = nullptr;
    const CLanguageData* languages = nullptr;
    const CFuncs* funcs = nullptr;
    int editLanguage = 0;
};

// The name of the catalogue font in the keyboard font slot of the edited language.
std::string KeyboardFontName(const Sources& sources);

// Draws the report on the page the job has started; rows below the printable area go on
// a new page with the page header (mask rows under heading 349 again).
void Draw(platform::ReportPrinter& job, QPainter& dc, const Sources& sources);

// The print command: the print dialog, then the report as a document named with 33159;
// false when nothing was printed.
bool Print(platform::ReportPrinter& job, const Sources& sources);
// The page setup of the report (landscape, monochrome) on the application's margins and
// paper size.
void PageSetup(platform::ReportPrinter& job);

}  // namespace PanelSettingsReport
