/*
 * Lays out a tools page and runs its work: a click on Start calls the derived page's OnStart,
 * which can hand a function to RunWithProgress and have the lines it collects listed.
 */
#include "designer/settings/ui/ProjectToolPage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WorkProgressDlg.h"

CProjectToolPage::CProjectToolPage(CVantrelApp& app, const char* objectName, unsigned helpContext,
                                   QWidget* parent)
    : QWidget(parent), m_app(app), m_helpContext(helpContext), m_results(new QListWidget(this)),
      m_start(nullptr)
{
    setObjectName(QString::fromLatin1(objectName));
    m_results->setObjectName(QStringLiteral("results"));
    m_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_results, 1);
    auto* row = new QHBoxLayout;
    // text numbers: 46663, 46664
    m_start = new QPushButton(ResText(46663), this);
    m_start->setObjectName(QStringLiteral("start"));
    auto* help = new QPushButton(ResText(46664), this);
    help->setObjectName(QStringLiteral("help"));
    for (QPushButton* button : {m_start, help}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->addLayout(row);
    // OnStart is pure virtual here; it is looked up at the click, when the derived page is
    // complete.
    connect(m_start, &QPushButton::clicked, this, [this] { OnStart(); });
    connect(help, &QPushButton::clicked, this, &CProjectToolPage::OnHelp);
}

void CProjectToolPage::OnHelp()
{
    m_app.WinHelp(m_helpContext, 1);
}

// The run fills a local vector, so the list stays empty until the run has ended. Start is disabled
// meanwhile, so that a click handled during the run cannot begin a second one inside it.
void CProjectToolPage::RunWithProgress(int progressText, const Run& run)
{
    m_results->clear();
    std::vector<std::string> lines;
    CWorkProgressDlg progress(progressText);
    progress.Create(window());
    m_start->setEnabled(false);
    run(progress, lines);
    m_start->setEnabled(true);
    progress.DestroyWindow();
    for (const std::string& line : lines)
        m_results->addItem(FromArchiveText(line));
}
