#include "designer/settings/ui/SettingsSheets.h"

#include <memory>

#include "designer/settings/ui/SettingsMaskPages.h"

namespace {

std::unique_ptr<CSettingsSheets>& Installed()
{
    static std::unique_ptr<CSettingsSheets> s_sheets;
    return s_sheets;
}

// The mask pages: the settings for all masks, the screen savers and the mask information.
std::unique_ptr<CSettingsMaskPages>& InstalledMaskPages()
{
    static std::unique_ptr<CSettingsMaskPages> s_pages;
    return s_pages;
}

}  // namespace

bool CSettingsSheets::IsAvailable(int commandId) const
{
    return m_next && m_next->IsAvailable(commandId);
}

void CSettingsSheets::RunProjectNotes()
{
    if (m_next)
        m_next->RunProjectNotes();
}

void CSettingsSheets::RebuildTagUsage(std::vector<std::string>* removedTags)
{
    if (m_next)
        m_next->RebuildTagUsage(removedTags);
}

void CSettingsSheets::RunProjectInfo()
{
    if (m_next)
        m_next->RunProjectInfo();
}

void CSettingsSheets::RunPanelSettings()
{
    if (m_next)
        m_next->RunPanelSettings();
}

void CSettingsSheets::RunPasswords()
{
    if (m_next)
        m_next->RunPasswords();
}

void CSettingsSheets::RunLanguages()
{
    if (m_next)
        m_next->RunLanguages();
}

std::string CSettingsSheets::RunDataBlockSheet(const std::string& name, bool* changed)
{
    if (m_next)
        return m_next->RunDataBlockSheet(name, changed);
    *changed = false;
    return name;
}

void InstallSettingsSheets(CVantrelApp& app)
{
    Installed() = std::make_unique<CSettingsSheets>(app, app.GetSheets());
    app.InstallSheets(Installed().get());
    InstalledMaskPages() = std::make_unique<CSettingsMaskPages>(app);
    InstallSettingsPages(InstalledMaskPages().get());
}

void RemoveSettingsSheets(CVantrelApp& app)
{
    if (InstalledMaskPages()) {
        InstallSettingsPages(nullptr);
        InstalledMaskPages().reset();
    }
    if (!Installed())
        return;
    app.InstallSheets(Installed()->Next());
    Installed().reset();
}
