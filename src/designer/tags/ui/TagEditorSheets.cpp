/*
 * Runs the data-block sheet modally and reports the block name it ended on and whether the user
 * changed anything. The class only binds the application's project, scope and PLC setup to the
 * free function, which builds the pages and restores the project when neither page is marked as
 * modified.
 */
#include "designer/tags/ui/TagEditorSheets.h"

#include <QApplication>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ProjectData.h"
#include "designer/tags/BlockSheetSnapshot.h"
#include "designer/tags/DataBlockSheetRules.h"
#include "designer/tags/ui/AssignTagsPage.h"
#include "designer/tags/ui/BlockAddressPage.h"

bool CTagEditorSheets::IsAvailable(int commandId) const
{
    return commandId == FrameCommand::DataBlocks;
}

std::string CTagEditorSheets::RunDataBlockSheet(const std::string& name, bool* changed)
{
    CVantrelApp& app = m_app;
    const TagSheetContext context{app.GetProjectData(), [&app] { return app.GetReferenceScope(); }, {}};
    // The leading :: is needed, since the member of the same name hides the free function.
    return ::RunDataBlockSheet(context, app.GetPlcSetup(), name, changed, QApplication::activeWindow());
}

std::string RunDataBlockSheet(const TagSheetContext& context, const CPlcSetup* plcSetup, const std::string& name,
                              bool* changed, QWidget* parent)
{
    // Taken before the pages exist, so it holds the project as it was before they could touch it.
    const CBlockSheetSnapshot shown(context.project);
    CMyPropSheet sheet(TextId(1572), parent);
    sheet.m_nOkCaptionId = -1;
    sheet.m_nCancelCaptionId = TextId(33045);
    auto* tagPage = new CAssignTagsPage(sheet, context, plcSetup);
    tagPage->m_strName = name;
    sheet.AddPage(tagPage, ResText(44459));
    CBlockAddressPage* addressPage = nullptr;
    if (CountBlockConnections(context.project) > 0) {
        addressPage = new CBlockAddressPage(sheet, context, plcSetup, *tagPage);
        sheet.AddPage(addressPage, ResText(44460));
    }
    sheet.exec();
    // Comes before m_bModified and m_strName are read, so whatever the page still settles here
    // counts in both.
    tagPage->OnKillActive();
    const bool userChanged = tagPage->m_bModified || (addressPage && addressPage->m_bModified);
    // What the pages did by being shown alone is not kept.
    if (!userChanged)
        shown.Restore(context.project);
    if (changed)
        *changed = userChanged;
    return tagPage->m_strName;
}
