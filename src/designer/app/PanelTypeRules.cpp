/*
 * Works out what a panel type choice may hold: which panels are offered, and which connection
 * count, resolution and memory size go with the one picked. InitialPanelTypeChoice fills a choice
 * from the project; SelectPanelType and SelectMemoryChoice adjust it as the selection changes. The
 * project is only read here, and results go into the PanelTypeChoice.
 */
#include "designer/app/PanelTypeRules.h"

#include <algorithm>
#include <array>

#include "designer/app/NameEntryRules.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"

namespace {

constexpr std::array<int, 5> kChoiceSizes = {4, 8, 10, 16, 20};
constexpr int kSmallPanelInputKind = 1;

void LoadResolution(PanelTypeChoice& choice, const COnePanel& panel, const CProjectData& project)
{
    const CProjInfo& info = project.m_projInfo;
    panel.GetPanelResolution(&choice.width, &choice.height, info.m_resolutionWidth, info.m_resolutionHeight);
}

}  // namespace

// Choice 2 gives 10, while -1 or 5 lies outside the table and gives -1.
int MemorySizeOfChoice(int choice)
{
    if (choice < 0 || choice >= static_cast<int>(kChoiceSizes.size()))
        return -1;
    return kChoiceSizes[static_cast<size_t>(choice)];
}

// Panels with an empty display name are left out. The pointers still belong to the setup and must
// not outlive its panels.
std::vector<const COnePanel*> OfferedPanels(const CPlcSetup& setup)
{
    std::vector<const COnePanel*> offered;
    for (const auto& panel : setup.GetPanels())
        if (!panel->GetDisplayName(true).empty())
            offered.push_back(panel.get());
    return offered;
}

// Only offered panels are compared, and the first match wins when two names differ only in case.
const COnePanel* FindPanelBySelectedName(const CPlcSetup& setup, const std::string& text)
{
    if (text.empty())
        return nullptr;
    for (const COnePanel* panel : OfferedPanels(setup))
        if (SameNameIgnoringCase1252(panel->GetDisplayName(true), text))
            return panel;
    return nullptr;
}

// Two slots and one system port give 3, as long as MaxConnections allows it; a negative sum gives
// 0.
int MaxConnectionChoice(const COnePanel& panel)
{
    return std::clamp(panel.m_slots + panel.m_systemPorts, 0, PanelTypeLimits::MaxConnections);
}

bool IsResolutionInRange(int width, int height)
{
    return width >= PanelTypeLimits::MinWidth && width <= PanelTypeLimits::MaxWidth &&
           height >= PanelTypeLimits::MinHeight && height <= PanelTypeLimits::MaxHeight;
}

bool PanelTypeChoice::AreResolutionEditsEnabled() const
{
    return panel && panel->AllowsOwnResolution();
}

PanelTypeChoice InitialPanelTypeChoice(const CProjectData& project, const CPlcSetup& setup)
{
    const CProjInfo& info = project.m_projInfo;
    PanelTypeChoice choice;
    choice.memoryChoice = info.m_memorySizeChoice;
    choice.memorySize = info.m_memorySize;
    const int projectConnections = static_cast<int>(info.m_links.size());
    // The project's own number stays as it is: only the lookup converts.
    int32_t panelType = info.m_panelType;
    int state = PanelLookup::NotFound;
    const int index = FindPanelIndex(setup, &panelType, nullptr, &state, true, false);
    const auto& panels = setup.GetPanels();
    if (state != PanelLookup::NotFound && index >= 0 && index < static_cast<int>(panels.size()))
        choice.panel = panels[static_cast<size_t>(index)].get();
    // Without a known panel the project's own number of connections becomes the limit, capped at
    // MaxConnections.
    choice.maxConnections = choice.panel ? MaxConnectionChoice(*choice.panel)
                                         : std::min(projectConnections, PanelTypeLimits::MaxConnections);
    choice.connections = std::min(projectConnections, choice.maxConnections);
    if (choice.panel)
        LoadResolution(choice, *choice.panel, project);
    SelectMemoryChoice(choice, choice.memoryChoice);
    return choice;
}

void SelectPanelType(PanelTypeChoice& choice, const COnePanel& panel, const CProjectData& project)
{
    choice.panel = &panel;
    choice.maxConnections = MaxConnectionChoice(panel);
    // The count only goes down here: 4 connections become 2 on a panel for 2, and picking a larger
    // panel afterwards does not bring the 4 back.
    choice.connections = std::min(choice.connections, choice.maxConnections);
    // Set before SelectMemoryChoice runs below, which turns choice 0 into size 4.
    if (panel.GetInputKind() == kSmallPanelInputKind)
        choice.memoryChoice = 0;
    LoadResolution(choice, panel, project);
    SelectMemoryChoice(choice, choice.memoryChoice);
}

void SelectMemoryChoice(PanelTypeChoice& choice, int memoryChoice)
{
    choice.memoryChoice = memoryChoice;
    // A choice outside the table keeps the memory size already there, such as the one loaded from
    // the project.
    const int size = MemorySizeOfChoice(memoryChoice);
    if (size > 0)
        choice.memorySize = size;
}
