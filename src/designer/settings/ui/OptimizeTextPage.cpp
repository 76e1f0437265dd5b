/*
 * Starts the deletion of unused texts after two gates, a save and a Yes/No question, with progress
 * and report lines going through the base page.
 */
#include "designer/settings/ui/OptimizeTextPage.h"

#include <string>
#include <vector>

#include "designer/app/MaskDocuments.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/TextResources.h"

COptimizeTextPage::COptimizeTextPage(CVantrelApp& app, QWidget* parent)
    : CProjectToolPage(app, "optimizeTexts", kHelpContext, parent)
{
}

void COptimizeTextPage::OnStart()
{
    if (!m_app.SaveBeforeProjectRun())
        return;
    // Any saving is already done at this point, so answering No does not undo it.
    if (MessageBoxById(805, "", platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion) !=
        platform::MessageResult::Yes)
        return;
    // text numbers: 401
    RunWithProgress(401, [&](platform::Progress& progress, std::vector<std::string>& lines) {
        m_app.GetMaskDocuments().OptimizeProjectTexts(&progress, &lines);
    });
}
