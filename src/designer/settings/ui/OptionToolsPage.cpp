/*
 * Shows one path field with a browse button and moves its text between the page and the
 * application settings. The setting is read on the first activation, edited freely in the field,
 * by hand or through the chooser, and written back by OnOK(). The chooser is a replaceable
 * function, with the file dialog as its default.
 */
#include "designer/settings/ui/OptionToolsPage.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"

namespace {

// A cancelled dialog gives a null string, which becomes "" here, the chooser's sign for Cancel.
std::string ChooseProgramInDialog(QWidget* parent, const std::string& start)
{
    // Programs have no extension of their own here: any existing file may be chosen.
    return QFileDialog::getOpenFileName(parent, ResText(46549), QString::fromStdString(start), ResText(46550))
        .toStdString();
}

}  // namespace

COptionToolsPage::COptionToolsPage(CVantrelApp& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_chooser(ChooseProgramInDialog)
{
    setObjectName(QStringLiteral("optionToolsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ResText(46549), this));
    m_program = new QLineEdit(this);
    m_program->setObjectName(QStringLiteral("1909"));
    m_browse = new QPushButton(ResText(46547), this);
    m_browse->setObjectName(QStringLiteral("1908"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_program, 1);
    row->addWidget(m_browse);
    layout->addLayout(row);
    layout->addStretch();
    connect(m_browse, &QPushButton::clicked, this, &COptionToolsPage::OnBrowse);
}

void COptionToolsPage::OnSetActive()
{
    // Later activations must not reload the setting, or text typed before switching pages would be
    // lost.
    if (!m_bInitialised)
        m_program->setText(QString::fromStdString(m_app.Settings().m_strBitmapTool));
    m_bInitialised = true;
}

void COptionToolsPage::OnBrowse()
{
    const std::string chosen = m_chooser(this, m_app.GetProjectDir());
    if (!chosen.empty())
        m_program->setText(QString::fromStdString(chosen));
}

void COptionToolsPage::OnOK()
{
    m_app.Settings().m_strBitmapTool = m_program->text().toStdString();
}
