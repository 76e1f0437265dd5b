#pragma once

#include <functional>

#include "designer/settings/PanelSettingsReport.h"

class CFuncs;
class CLanguageData;
class CProjectData;

namespace platform {
class ReportPrinter;
}

// What the eight panel settings pages work on: the open project and the language table,
// the catalogue and the edited language, how a change marks the project modified, and the
// application's printer for the panel settings report.
struct PanelSettingsContext {
    CProjectData* project = nullptr;
    CLanguageData* languages = nullptr;
    const CFuncs* funcs = nullptr;
    int editLanguage = 0;
    std::function<void()> markModified;
    platform::ReportPrinter* printer = nullptr;

    // Marks the project modified when the change changed anything.
    void Changed(bool changed) const
    {
        if (changed && markModified)
            markModified();
    }
    PanelSettingsReport::Sources ReportSources() const { return {project, languages, funcs, editLanguage}; }
};
