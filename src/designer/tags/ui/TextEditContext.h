#pragma once

#include <string>

#include "designer/model/OneText.h"

class CFuncs;
class CLanguageData;

namespace platform {
class ReportPrinter;
}

// What the text editors work on: the edited language's three text lists, the function
// catalogue, the language table, the edited language's number, the project's folder and
// file, and the printer of the reports. The designer's is the application's; tests give
// their own.
struct TextEditContext {
    TextListSet* lists = nullptr;
    const CFuncs* funcs = nullptr;
    CLanguageData* languages = nullptr;
    int* editLanguage = nullptr;
    std::string projectDir;
    std::string projectFile;
    platform::ReportPrinter* printer = nullptr;

    // The running application's; every pointer null without one.
    static TextEditContext Application();
    // The edited language's name as the table holds it ("" without a table).
    std::string LanguageName() const;
    // Whether the table uses the enhanced language settings.
    bool IsEnhanced() const;
};
