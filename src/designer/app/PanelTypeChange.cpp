/*
 * Brings the open project in line with a chosen panel: masks are resized through their documents,
 * connections are added or removed at the end of the list, and the choice itself is stored last.
 * ApplyResolution has to run before Store, because it works out the old size from the panel type
 * and resolution still held in the project. Removing a connection also clears the data block
 * references to it. Either of the first two stages can stop the sequence when the user says no.
 */
#include "designer/app/PanelTypeChange.h"

#include "designer/app/MaskDocuments.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/TextResources.h"
#include "designer/model/DataBlockHelpers.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OnePlc.h"
#include "designer/model/PanelQueries.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace {

// The type of the PLC-to-PLC block, which needs two connections.
constexpr int kPlcToPlcBlockType = 17;
// ResizeMasks leaves the size of masks in this mode alone.
constexpr int kMaskModeKeptSize = 2;
constexpr int kSizeAttribute = 1;
// The hint that redraws the mask views after data blocks changed.
constexpr int kBlockViewHint = 4;

// A block whose link slots all hold kNoLink has no address left, and RemoveLastConnection then
// deletes it.
bool HasAnyAddress(const COneBlockInfo& block)
{
    for (uint16_t link : block.m_links)
        if (link != COneBlockInfo::kNoLink)
            return true;
    return false;
}

}  // namespace

PanelTypeChange::PanelTypeChange(CVantrelApp& app) : m_app(app) {}

PanelTypeChange::Result PanelTypeChange::Apply(PanelTypeChoice& choice)
{
    if (!ApplyResolution(choice.width, choice.height))
        return Result::ResolutionRefused;
    // Counted up front, because AdjustConnections may already have changed the list when it is
    // refused.
    const int projectConnections = static_cast<int>(m_app.PanelTypeProject().m_projInfo.m_links.size());
    if (!AdjustConnections(choice.connections)) {
        // A project with 4 connections and a panel that takes 2 gets 2 here.
        choice.connections = std::min(projectConnections, choice.maxConnections);
        return Result::ConnectionsRefused;
    }
    Store(choice);
    return Result::Done;
}

int PanelTypeChange::ApplyResolution(int width, int height)
{
    CProjectData& project = m_app.PanelTypeProject();
    const auto& panels = m_app.PlcSetup().GetPanels();
    if (panels.empty())
        return 1;
    // The type as it was before the dialog; the lookup converts only a copy.
    int32_t panelType = project.m_projInfo.m_panelType;
    int state = PanelLookup::NotFound;
    int index = FindPanelIndex(m_app.PlcSetup(), &panelType, nullptr, &state, false, false);
    const bool found = state != PanelLookup::NotFound && index >= 0 && index < static_cast<int>(panels.size());
    // An unknown panel type borrows the first panel to get an old size, but found stays false, so
    // a size that happens to match does not skip the resize below.
    const COnePanel& old = *panels[found ? static_cast<size_t>(index) : 0];
    int oldWidth = 0, oldHeight = 0;
    old.GetPanelResolution(&oldWidth, &oldHeight, project.m_projInfo.m_resolutionWidth,
                           project.m_projInfo.m_resolutionHeight);
    if ((found && width == oldWidth && height == oldHeight) || project.m_masks.empty())
        return 1;
    // One smaller side is enough to ask: 640 by 200 after 320 by 240 loses height. Growing asks
    // nothing.
    if ((width < oldWidth || height < oldHeight) && !ConfirmShrink())
        return 0;
    ResizeMasks(width, height);
    return 1;
}

// Both questions must be accepted; the second follows, after a beep, only when the first was.
bool PanelTypeChange::ConfirmShrink()
{
    PanelQueryContext& queries = GetPanelQueryContext();
    // text numbers: 577, 850
    if (!queries.ConfirmTransferDetails(LoadResString(577)))
        return false;
    m_app.WarningBeep();
    return queries.ConfirmTransferDetails(LoadResString(850));
}

void PanelTypeChange::ResizeMasks(int width, int height)
{
    MaskDocuments& documents = m_app.GetMaskDocuments();
    for (const auto& entry : m_app.PanelTypeProject().m_masks) {
        if (entry->m_mode == kMaskModeKeptSize)
            continue;
        bool openedHere = false;
        MaskDocument* document = documents.GetMaskDocument(*entry, m_app.m_strProjectDir, &openedHere);
        if (!document)
            continue;
        // The entry's mode was checked above, but the document carries its own. A document in the
        // kept-size mode is not resized, though it is still saved below.
        if (document->GetMaskMode() != kMaskModeKeptSize)
            document->ResizeMask(width, height, kSizeAttribute);
        const std::string path = platform::StoredNamePath(m_app.m_strProjectDir, entry->m_fileName);
        // A failed save has said why; the other masks still take the size.
        if (!path.empty())
            document->SaveToPath(path);
        if (openedHere)
            document->Close();
    }
}

// Works on the end of the list one connection at a time, so the indexes that data blocks hold for
// the remaining connections stay valid. Connections removed before a refusal are not put back.
bool PanelTypeChange::AdjustConnections(int wanted)
{
    auto& links = m_app.PanelTypeProject().m_projInfo.m_links;
    while (static_cast<int>(links.size()) < wanted)
        AppendConnection();
    while (static_cast<int>(links.size()) > wanted)
        if (!RemoveLastConnection())
            return false;
    return true;
}

// The new connection takes the first PLC of the setup and that PLC's first baud id. With no PLCs,
// or no baud ids, the matching field keeps the default of COneLink.
void PanelTypeChange::AppendConnection()
{
    auto link = std::make_unique<COneLink>();
    const auto& plcs = m_app.PlcSetup().GetPlcs();
    if (!plcs.empty()) {
        link->m_plcId = plcs.front()->m_plcId;
        if (!plcs.front()->m_baudIds.empty())
            link->m_baudId = plcs.front()->m_baudIds.front();
    }
    m_app.PanelTypeProject().m_projInfo.m_links.push_back(std::move(link));
}

bool PanelTypeChange::RemoveLastConnection()
{
    CProjectData& project = m_app.PanelTypeProject();
    auto& links = project.m_projInfo.m_links;
    const int last = static_cast<int>(links.size()) - 1;
    int type = -1;
    // Data blocks refer to a connection by its index in the list, so the search looks for the last
    // index. Without a match the connection goes without a question.
    if (!FindBlockBySlotValue(project, last, &type)) {
        links.pop_back();
        return true;
    }
    const COnePlc* plc = m_app.PlcSetup().FindPlcById(links.back()->m_plcId, last);
    const std::string plcName = plc ? plc->m_name : std::string();
    // text numbers: 33004
    if (MessageBoxById(33004, plcName, platform::MessageStyle::YesNo | platform::MessageStyle::IconWarning) !=
        platform::MessageResult::Yes)
        return false;
    // Each pass clears the reference just found, with the type the search filled in, until no
    // block refers to the connection.
    while (FindBlockBySlotValue(project, last, &type))
        ClearBlockReference(project, last, type, false);
    // Counts down so that a removal does not shift the blocks still to be visited.
    for (int i = static_cast<int>(project.m_blocks.size()) - 1; i >= 0; --i)
        if (!HasAnyAddress(*project.m_blocks[static_cast<size_t>(i)]))
            RemoveDataBlock(project, i);
    links.pop_back();
    // The size is read after the pop, so going from 2 connections to 1 also removes the blocks
    // that need two.
    if (links.size() < 2)
        for (int i = static_cast<int>(project.m_blocks.size()) - 1; i >= 0; --i)
            if (project.m_blocks[static_cast<size_t>(i)]->m_type == kPlcToPlcBlockType)
                RemoveDataBlock(project, i);
    m_app.GetMaskDocuments().UpdateMaskViews(kBlockViewHint, false);
    return true;
}

// The choice must hold a panel, since its pointer is used without a test.
void PanelTypeChange::Store(const PanelTypeChoice& choice)
{
    CProjInfo& info = m_app.PanelTypeProject().m_projInfo;
    info.m_memorySizeChoice = choice.memoryChoice;
    info.m_memorySize = choice.memorySize;
    info.m_panelType = choice.panel->m_type;
    const bool ownResolution = choice.panel->AllowsOwnResolution();
    // A panel that does not allow its own resolution gets -1 in both fields, whatever size the
    // choice shows.
    info.m_resolutionWidth = ownResolution ? choice.width : -1;
    info.m_resolutionHeight = ownResolution ? choice.height : -1;
    m_app.SetProjectModified(true);
    // The cached panel may belong to the previous type, so it is dropped once the new one is
    // stored.
    m_app.SetCurrentPanelCache(nullptr);
    // The size of new object states follows the new panel's default font.
    m_app.Settings().m_nDefaultFontSize = choice.panel->GetDefaultFontSize();
}
