/*
 * Answers questions about the current panel, finds a panel type in the PLC setup and checks
 * connections against a panel's ports. The panel comes from the model context, while user dialogs,
 * the active mask and the project resolution come from a replaceable query context. Without a
 * panel the queries return -1, a fallback text or the values of a default-built panel. The type
 * search may convert an old type in place, ask the user and start again, and the port check stops
 * at the first fault.
 */
#include "designer/model/PanelQueries.h"

#include <set>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PlcSetup.h"
#include "platform/CompileLog.h"
#include "platform/MessageSink.h"

namespace {

PanelQueryContext* g_context = nullptr;

// With nameTest an entry of the right type but with an empty display name is passed over, and the
// search goes on to later entries of that type.
int FindPanelInList(const CPlcSetup& setup, int32_t panelType, bool nameTest)
{
    const auto& panels = setup.GetPanels();
    for (size_t i = 0; i < panels.size(); ++i) {
        if (panels[i]->m_type != panelType)
            continue;
        if (!nameTest || !panels[i]->GetDisplayName(true).empty())
            return static_cast<int>(i);
    }
    return -1;
}

// Old panel types: 0 and 3 after a confirmation, 7 with its second connection on the
// system port. False when the user refused the conversion.
bool ConvertOldPanelType(int32_t* panelType, std::vector<std::unique_ptr<COneLink>>* links, int* state)
{
    // After the confirmation 0 becomes 8 and 3 becomes 9; a refusal leaves the type as it was.
    if (*panelType == 0 || *panelType == 3) {
        if (!GetPanelQueryContext().ConfirmTransferDetails(LoadResString(830)))
            return false;
        *panelType = *panelType == 0 ? 8 : 9;
        *state = PanelLookup::Converted;
    } else if (*panelType == 7) {
        *panelType = 1;
        // The type is converted even without a second connection. Port 0 is the lowest number
        // CheckPanelPortLimits accepts among the system ports.
        if (links && links->size() > 1 && (*links)[1]) {
            (*links)[1]->m_flags |= COneLink::kFlagSystemPort;
            (*links)[1]->m_port = 0;
        }
        *state = PanelLookup::Converted;
    }
    return true;
}

const COnePanel* CurrentPanel()
{
    return GetModelContext().GetCurrentPanel();
}

std::string PortWord(bool systemPort)
{
    return systemPort ? LoadResString(33240) : LoadResString(33241);
}

bool UsesSystemPort(const COneLink& link)
{
    return (link.m_flags & COneLink::kFlagSystemPort) != 0;
}

void CountConnections(const std::vector<std::unique_ptr<COneLink>>& links, int* systemPortCount, int* slotCount)
{
    int systemPorts = 0;
    int slots = 0;
    // Null entries count in neither group.
    for (const auto& link : links)
        if (link)
            ++(UsesSystemPort(*link) ? systemPorts : slots);
    if (systemPortCount)
        *systemPortCount = systemPorts;
    if (slotCount)
        *slotCount = slots;
}

void ReportPortMessage(unsigned id, std::initializer_list<platform::FormatArg> args, platform::CompileLog* log,
                       bool report)
{
    // With report off the caller learns of the fault from the return value alone. With a log the
    // message goes there and no box opens.
    if (!report)
        return;
    if (log) {
        // text numbers: passed in
        log->AddErrorLine(LoadResString(33017) + ": " + FormatResString(id, args));
        return;
    }
    // text numbers: passed in
    MessageBoxById(id, args, platform::MessageStyle::IconWarning);
}

}  // namespace

bool PanelQueryContext::GetActiveMaskSize(int* width, int* height) const
{
    (void)width;
    (void)height;
    // False leaves the sizes untouched and sends GetMaskSize on to the panel's resolution.
    return false;
}

void PanelQueryContext::GetProjectResolution(int* width, int* height) const
{
    *width = -1;
    *height = -1;
}

bool PanelQueryContext::ConfirmTransferDetails(const std::string& text)
{
    return platform::ShowMessage(text, platform::MessageStyle::OkCancel | platform::MessageStyle::IconWarning) ==
           platform::MessageResult::Ok;
}

PanelQueryContext& GetPanelQueryContext()
{
    // Built on first use and kept to the end of the program, so the returned reference stays valid
    // when no context is set.
    static PanelQueryContext defaultContext;
    return g_context ? *g_context : defaultContext;
}

void SetPanelQueryContext(PanelQueryContext* context)
{
    g_context = context;
}

int FindPanelIndex(const CPlcSetup& setup, int32_t* panelType, std::vector<std::unique_ptr<COneLink>>* links,
                   int* state, bool nameTest, bool ask)
{
    int lookupState = PanelLookup::Found;
    auto finish = [state](int result, int finalState) {
        if (state)
            *state = finalState;
        return result;
    };
    // A failed search also returns index 0, which is a valid index too, so callers must look at
    // the state to tell the two apart.
    if (!ConvertOldPanelType(panelType, links, &lookupState))
        return finish(0, PanelLookup::NotFound);
    const int index = FindPanelInList(setup, *panelType, nameTest);
    if (index >= 0)
        return finish(index, lookupState);
    // The order matters: without ask no question appears, and the type dialog opens only after a
    // Yes.
    const bool retry = ask &&
                       MessageBoxById(615, {*panelType}, platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion) ==
                           platform::MessageResult::Yes &&
                       GetPanelQueryContext().RunPanelTypeDialog();
    if (!retry)
        return finish(0, PanelLookup::NotFound);
    int retryState = PanelLookup::NotFound;
    // The type is read again through the pointer, so a change the dialog makes to that variable
    // counts. This pass accepts panels without a display name, and it can ask again until a panel
    // is found or the user gives up.
    const int retried = FindPanelIndex(setup, panelType, links, &retryState, false, true);
    if (retryState == PanelLookup::NotFound)
        return finish(retried, PanelLookup::NotFound);
    // A conversion in the first pass must not be lost: type 0 turned into 8 is an ordinary type on
    // the retry, which would report Found.
    return finish(retried, lookupState == PanelLookup::Converted ? lookupState : retryState);
}

int FindPlcIndexById(int plcId)
{
    const CPlcSetup* setup = GetModelContext().GetPlcSetup();
    return setup ? setup->FindPlcIndexById(plcId) : -1;
}

int GetPanelSystemKind()
{
    const COnePanel* panel = CurrentPanel();
    // -1 stands both for no panel and for a panel whose type was not found.
    if (!panel || !GetPanelQueryContext().IsCurrentPanelTypeFound())
        return -1;
    return panel->GetSystemKind();
}

int GetPlcOptionByte(int selector)
{
    const COnePanel* panel = CurrentPanel();
    // Supplies the default font values when there is no current panel.
    const COnePanel fresh;
    const COnePanel& shown = panel ? *panel : fresh;
    return selector == 1 ? shown.GetDefaultFontSize() : shown.GetDefaultFont();
}

int GetPanelInputKind()
{
    const COnePanel* panel = CurrentPanel();
    return panel ? panel->GetInputKind() : -1;
}

int GetPanelHardwareKind()
{
    const COnePanel* panel = CurrentPanel();
    return panel ? panel->GetHardwareKind() : -1;
}

int GetPanelFirmwareKind()
{
    const COnePanel* panel = CurrentPanel();
    return panel ? panel->GetFirmwareKind() : -1;
}

std::string GetFirmwareExtension()
{
    const COnePanel* panel = CurrentPanel();
    // Without a panel there is no variant, and no variant has the extension "mf0".
    return panel ? panel->GetFirmwareExtension() : "mf0";
}

void GetMaskSize(int* width, int* height, bool forcePanel)
{
    PanelQueryContext& context = GetPanelQueryContext();
    // An active mask decides the size unless forcePanel is set; otherwise the panel works it out
    // from the project's resolution.
    if (!forcePanel && context.GetActiveMaskSize(width, height))
        return;
    int projectWidth = -1;
    int projectHeight = -1;
    context.GetProjectResolution(&projectWidth, &projectHeight);
    const COnePanel* panel = CurrentPanel();
    const COnePanel standard;
    (panel ? *panel : standard).GetPanelResolution(width, height, projectWidth, projectHeight);
}

int CheckPanelPortLimits(const std::vector<std::unique_ptr<COneLink>>& links, int* systemPortCount,
                         int* slotCount, platform::CompileLog* log, bool report)
{
    const COnePanel* panel = CurrentPanel();
    if (panel)
        return CheckPanelPortLimits(*panel, links, systemPortCount, slotCount, log, report);
    // Without a panel there are no limits to break, so the counts are filled in and the result is
    // 0.
    CountConnections(links, systemPortCount, slotCount);
    return 0;
}

int CheckPanelPortLimits(const COnePanel& panel, const std::vector<std::unique_ptr<COneLink>>& links,
                         int* systemPortCount, int* slotCount, platform::CompileLog* log, bool report)
{
    int systemPorts = 0;
    int slots = 0;
    // Counted into locals because the check needs both numbers even when the caller passes null
    // pointers.
    CountConnections(links, &systemPorts, &slots);
    if (systemPortCount)
        *systemPortCount = systemPorts;
    if (slotCount)
        *slotCount = slots;
    const std::string name = panel.GetDisplayName(false);
    // The totals are tested before the single ports, so two connections on a panel with one system
    // port are reported as too many, not as a duplicate port.
    if (systemPorts > panel.m_systemPorts) {
        ReportPortMessage(TextId(899), {name, systemPorts, panel.m_systemPorts}, log, report);
        return 1;
    }
    if (slots > panel.m_slots) {
        ReportPortMessage(TextId(900), {name, slots, panel.m_slots}, log, report);
        return 1;
    }
    std::set<int> usedSystemPorts;
    std::set<int> usedSlots;
    for (const auto& link : links) {
        if (!link)
            continue;
        const bool systemPort = UsesSystemPort(*link);
        const int count = systemPort ? panel.m_systemPorts : panel.m_slots;
        std::set<int>& used = systemPort ? usedSystemPorts : usedSlots;
        // Ports count from 0 within their group: with two slots, 0 and 1 pass and 2 is reported.
        if (link->m_port < 0 || link->m_port >= count) {
            ReportPortMessage(TextId(901), {PortWord(systemPort), link->m_port}, log, report);
            return 1;
        }
        // insert reports false for a port already in the set. Each group has its own set, so
        // system port 0 and slot 0 can be used together.
        if (!used.insert(link->m_port).second) {
            ReportPortMessage(TextId(902), {PortWord(systemPort), link->m_port}, log, report);
            return 1;
        }
    }
    return 0;
}
