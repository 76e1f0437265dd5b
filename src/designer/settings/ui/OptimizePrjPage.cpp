/*
 * Runs the tag clean-up of the whole project behind a progress display once saving has gone
 * through, then adds a summary under the listed lines and marks the project modified if tags went.
 */
#include "designer/settings/ui/OptimizePrjPage.h"

#include <string>
#include <vector>

#include <QListWidget>

#include "designer/app/MaskDocuments.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/base/TextResources.h"

COptimizePrjPage::COptimizePrjPage(CVantrelApp& app, QWidget* parent)
    : CProjectToolPage(app, "optimizeProject", kHelpContext, parent)
{
}

void COptimizePrjPage::OnStart()
{
    if (!m_app.SaveBeforeProjectRun())
        return;
    std::vector<std::string> removed;
    int count = 0;
    // text numbers: 367
    RunWithProgress(367, [&](platform::Progress& progress, std::vector<std::string>& lines) {
        count = m_app.GetMaskDocuments().SearchTagUsage(&progress, &lines, nullptr, &removed);
    });
    // A count of 0 adds nothing; otherwise an empty row sets the summary apart from the lines
    // above.
    if (count != 0) {
        Results()->addItem(QString());
        Results()->addItem(FromArchiveText(FormatResString(359, {count})));
    }
    // Deleted tags are a change of the project.
    if (!removed.empty())
        m_app.SetProjectModified(true);
}
