/*
 * Offers a choice between no default project folder and one that is typed or browsed for. The text
 * field alone carries the result: the first activation fills it from the application's setting,
 * the no-folder radio button empties it, and OK stores its text. The radio buttons only decide
 * whether the field and the browse button can be used.
 */
#include "designer/settings/ui/DefDirectoriesPage.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"

namespace {

std::string ChooseFolderInDialog(QWidget* parent, const std::string& start)
{
    // Without a start folder the dialog opens in the user's home folder. Cancel makes Qt return an
    // empty string, which OnBrowse takes as no choice.
    const QString from = start.empty() ? QDir::homePath() : QString::fromStdString(start);
    return QFileDialog::getExistingDirectory(parent, ResText(46548), from).toStdString();
}

}  // namespace

CDefDirectoriesPage::CDefDirectoriesPage(CVantrelApp& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_chooser(ChooseFolderInDialog)
{
    setObjectName(QStringLiteral("defaultDirectoriesPage"));
    auto* layout = new QVBoxLayout(this);
    m_none = new QRadioButton(ResText(46545), this);
    m_none->setObjectName(QStringLiteral("1835"));
    m_use = new QRadioButton(ResText(46546), this);
    m_use->setObjectName(QStringLiteral("1834"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_none, 0);
    group->addButton(m_use, 1);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("1823"));
    m_browse = new QPushButton(ResText(46547), this);
    m_browse->setObjectName(QStringLiteral("1824"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_folder, 1);
    row->addWidget(m_browse);
    layout->addWidget(m_none);
    layout->addWidget(m_use);
    layout->addLayout(row);
    layout->addStretch();
    connect(m_use, &QRadioButton::clicked, this, &CDefDirectoriesPage::UpdateEnabled);
    connect(m_none, &QRadioButton::clicked, this, &CDefDirectoriesPage::OnNoFolder);
    connect(m_browse, &QPushButton::clicked, this, &CDefDirectoriesPage::OnBrowse);
}

void CDefDirectoriesPage::OnSetActive()
{
    // Filled once only, so text typed before a change of page is still there on return.
    if (!m_bInitialised)
        OnInitDialog();
    m_bInitialised = true;
}

void CDefDirectoriesPage::OnInitDialog()
{
    const std::string& folder = m_app.m_strDefaultProjectDir;
    m_folder->setText(QString::fromStdString(folder));
    (folder.empty() ? m_none : m_use)->setChecked(true);
    // Needed here because setChecked does not emit clicked, the signal the radio buttons are
    // connected by.
    UpdateEnabled();
}

void CDefDirectoriesPage::UpdateEnabled()
{
    const bool use = m_use->isChecked();
    m_folder->setEnabled(use);
    m_browse->setEnabled(use);
}

void CDefDirectoriesPage::OnNoFolder()
{
    // OnOK reads the field and not the radio buttons, so emptying it is what stores "no folder".
    m_folder->clear();
    UpdateEnabled();
}

void CDefDirectoriesPage::OnBrowse()
{
    const std::string chosen = m_chooser(this, m_folder->text().toStdString());
    if (!chosen.empty())
        m_folder->setText(QString::fromStdString(chosen));
}

void CDefDirectoriesPage::OnOK()
{
    const std::string typed = m_folder->text().toStdString();
    if (typed != m_app.m_strDefaultProjectDir)
        m_app.m_strDefaultProjectDir = typed;
}
