#pragma once

#include "designer/settings/ui/PrintFormEntriesPage.h"
#include "designer/settings/ui/PrintFormGeneralPage.h"

class CFuncs;
class CProjectData;
class QWidget;

namespace platform {
class ReportPrinter;
}

// The print-form sheet on a deep copy of the project's forms: its first button prints the
// copy, its second keeps it (the project's forms are replaced by it, in order: true), the
// third, Escape and the close box discard it. A copy kept without a change is not taken
// (false), so the project is not marked modified. The choosers run the title text and line
// dialogs; the sheet is handed to ready (when given) once it is built, before it runs.
struct PrintFormSheetRun {
    CProjectData* project = nullptr;
    const CFuncs* funcs = nullptr;
    platform::ReportPrinter* printer = nullptr;
    CPrintFormGeneralPage::TitleChooser chooseTitle;
    CPrintFormEntriesPage::LineEditor editLine;
    std::function<void(class CInfoSheet&)> ready;
};

bool RunPrintFormSheet(const PrintFormSheetRun& run, QWidget* parent);
