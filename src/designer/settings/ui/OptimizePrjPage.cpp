#include "designer/settings/ui/OptimizePrjPage.h"

#include <string>
#include <vector>

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/MaskDocuments.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/base/TextResources.h"
#include "designer/settings/ui/ProjectToolButtons.h"

COptimizePrjPage::COptimizePrjPage(CVantrelApp& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_results(new QListWidget(this)), m_start(nullptr)
{
    setObjectName(QStringLiteral("optimizeProject"));
    m_results->setObjectName(QStringLiteral("results"));
    m_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_results, 1);
    m_start = AddToolButtons(*this, *layout, [this] { OnStart(); }, [this] { OnHelp(); });
}

void COptimizePrjPage::OnStart()
{
    if (!m_app.SaveBeforeProjectRun())
        return;
    m_results->clear();
    std::vector<std::string> lines;
    std::vector<std::string> removed;
    // text numbers: 367
    CWorkProgressDlg progress(367);
    progress.Create(window());
    const int count = m_app.GetMaskDocuments().SearchTagUsage(&progress, &lines, nullptr, &removed);
    progress.DestroyWindow();
    for (const std::string& line : lines)
        m_results->addItem(FromArchiveText(line));
    if (count != 0) {
        m_results->addItem(QString());
        m_results->addItem(FromArchiveText(FormatResString(359, {count})));
    }
    // Deleted tags are a change of the project.
    if (!removed.empty())
        m_app.SetProjectModified(true);
}

void COptimizePrjPage::OnHelp()
{
    m_app.WinHelp(kHelpContext, 1);
}
