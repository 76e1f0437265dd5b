#pragma once

#include <string>
#include <vector>

#include "designer/app/VantrelApp.h"

// The sheets of the settings subsystem that the application starts (project information,
// passwords, print forms). Commands it does not answer go on to the sheets installed before
// it, so the tag editors' sheets keep working.
class CSettingsSheets : public CVantrelApp::Sheets {
public:
    CSettingsSheets(CVantrelApp& app, CVantrelApp::Sheets* next) : m_app(app), m_next(next) {}

    bool IsAvailable(int commandId) const override;
    void RunProjectNotes() override;
    void RunMaskFiles() override;
    void RebuildTagUsage(std::vector<std::string>* removedTags) override;
    void RunProjectInfo() override;
    void RunPanelSettings() override;
    void RunPasswords() override;
    bool RunPrintForms() override;
    void RunLanguages() override;
    std::string RunDataBlockSheet(const std::string& name, bool* changed) override;
    void RunOptions() override;
    bool RunEditorSettings() override;
    void RunPalette() override;
    void RunProjectDocumentation() override;

    CVantrelApp::Sheets* Next() const { return m_next; }

private:
    CVantrelApp& m_app;
    CVantrelApp::Sheets* m_next;
};

// Installs the settings subsystem's sheets and pages in front of the sheets installed so far;
// call after the tag editors are installed. Remove before them.
void InstallSettingsSheets(CVantrelApp& app);
void RemoveSettingsSheets(CVantrelApp& app);

// Puts the project optimisation and text optimisation pages into the project tools sheet,
// after the pages registered before them (the bitmap conversion).
void RegisterProjectToolPages();
