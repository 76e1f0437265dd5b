#pragma once

#include <string>

#include "designer/app/VantrelApp.h"

class CPlcSetup;
struct TagSheetContext;

// The sheets the application starts that the tag editors provide: the data-block sheet.
class CTagEditorSheets : public CVantrelApp::Sheets {
public:
    explicit CTagEditorSheets(CVantrelApp& app) : m_app(app) {}

    bool IsAvailable(int commandId) const override;
    std::string RunDataBlockSheet(const std::string& name, bool* changed) override;

private:
    CVantrelApp& m_app;
};

// The data-block sheet (caption 1572, Close and Help) on the context's project: its tag
// page, and its address page when the project has PLC connections. The name the tag page
// ended on, and whether a page changed the project.
std::string RunDataBlockSheet(const TagSheetContext& context, const CPlcSetup* plcSetup, const std::string& name,
                              bool* changed, QWidget* parent = nullptr);
