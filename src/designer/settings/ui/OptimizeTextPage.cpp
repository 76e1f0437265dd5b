#include "designer/settings/ui/OptimizeTextPage.h"

#include <string>
#include <vector>

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/MaskDocuments.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/base/TextResources.h"
#include "designer/settings/ui/ProjectToolButtons.h"

COptimizeTextPage::COptimizeTextPage(CVantrelApp& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_results(new QListWidget(this)), m_start(nullptr)
{
    setObjectName(QStringLiteral("optimizeTexts"));
    m_results->setObjectName(QStringLiteral("results"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_results, 1);
    m_start = AddToolButtons(*this, *layout, [this] { OnStart(); }, [this] { OnHelp(); });
}

void COptimizeTextPage::OnStart()
{
    if (!m_app.SaveBeforeProjectRun())
        return;
    if (MessageBoxById(805, "", platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion) !=
        platform::MessageResult::Yes)
        return;
    m_results->clear();
    std::vector<std::string> lines;
    // text numbers: 401
    CWorkProgressDlg progress(401);
    progress.Create(window());
    m_start->setEnabled(false);
    m_app.GetMaskDocuments().OptimizeProjectTexts(&progress, &lines);
    m_start->setEnabled(true);
    progress.DestroyWindow();
    for (const std::string& line : lines)
        m_results->addItem(FromArchiveText(line));
}

void COptimizeTextPage::OnHelp()
{
    m_app.WinHelp(kHelpContext, 1);
}
