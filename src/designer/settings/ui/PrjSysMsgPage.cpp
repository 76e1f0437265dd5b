/*
 * Edits the bit tag and the message numbers for the output of system messages. The first
 * activation loads the project's values into the widgets. User actions then only set m_bTouched
 * and m_strTag, and leaving the page hands everything to the rules in one call.
 */
#include "designer/settings/ui/PrjSysMsgPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "designer/app/InputClasses.h"
#include "designer/app/TagChoice.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TagProperties.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/PanelSettingsRules.h"
#include "designer/settings/ui/PswPageTools.h"

namespace Rules = PanelSettingsRules;

namespace {

// The combo box and the browse dialog are both given this value, so they have to agree on it.
constexpr int kBitTagList = 2;

}  // namespace

CPrjSysMsgPage::CPrjSysMsgPage(PanelSettingsContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("systemMessagePage"));
    m_output = new QCheckBox(ResText(46440), this);
    m_output->setObjectName(QStringLiteral("1925"));
    m_tags = new QComboBox(this);
    m_tags->setObjectName(QStringLiteral("1309"));
    m_browse = new QPushButton(this);
    m_browse->setObjectName(QStringLiteral("1771"));
    m_browse->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_browse->setToolTip(ResText(46443));
    m_browse->setAutoDefault(false);
    m_numbers = new CFilterEdit(this);
    m_numbers->setObjectName(QStringLiteral("1924"));
    m_numbers->SetInputClass(InputClass::NumberList);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_output, 0, 0, 1, 3);
    grid->addWidget(new QLabel(ResText(46441), this), 1, 0);
    grid->addWidget(m_tags, 1, 1);
    grid->addWidget(m_browse, 1, 2);
    grid->addWidget(new QLabel(ResText(46442), this), 2, 0);
    grid->addWidget(m_numbers, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    // The signals connected here come from user input, not from setChecked, setCurrentIndex or
    // setText. Loading the page therefore leaves m_bTouched false.
    connect(m_output, &QCheckBox::clicked, this, [this] {
        m_bTouched = true;
        UpdateEnabled();
    });
    connect(m_tags, &QComboBox::activated, this, [this] {
        m_bTouched = true;
        m_strTag = SelectedEntryName(*m_tags);
    });
    connect(m_numbers, &QLineEdit::textEdited, this, [this] { m_bTouched = true; });
    connect(m_browse, &QPushButton::clicked, this, &CPrjSysMsgPage::OnBrowse);
}

// Rebuilds the entries and selects by m_strTag again, because clear() drops the selection. The
// chosen name lives in m_strTag, which this method leaves as it is.
void CPrjSysMsgPage::FillTags()
{
    m_tags->clear();
    QtComboChoiceBox tags(*m_tags);
    FillTagCombo(*m_context.project, &tags, kBitTagList, false, false, true, true, nullptr);
    SelectEntryByName(*m_tags, m_strTag, true);
}

// The tag name doubles as the on/off state: an empty name shows the box unchecked. m_strTag has to
// be set before FillTags, which selects by it.
void CPrjSysMsgPage::OnInitDialog()
{
    const CProjInfo& info = m_context.project->m_projInfo;
    m_strTag = info.m_systemMessageTag;
    m_output->setChecked(!m_strTag.empty());
    FillTags();
    m_numbers->setText(QString::fromStdString(Rules::SystemMessageText(info.m_systemMessageSet)));
    UpdateEnabled();
}

void CPrjSysMsgPage::OnSetActive()
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
}

void CPrjSysMsgPage::UpdateEnabled()
{
    const bool on = m_output->isChecked();
    m_numbers->setEnabled(on);
    m_tags->setEnabled(on);
}

void CPrjSysMsgPage::OnBrowse()
{
    const std::string chosen = EditTagProperties(m_strTag, kBitTagList, this);
    // Only a different name counts as a change, but the list is rebuilt in either case.
    if (chosen != m_strTag)
        m_bTouched = true;
    m_strTag = chosen;
    FillTags();
}

// Leaving is never refused. m_bTouched is not reset, so after one change each later leave stores
// again, and the context is told the result of that call.
bool CPrjSysMsgPage::OnKillActive()
{
    if (!m_bInitialised || !m_bTouched)
        return true;
    m_context.Changed(Rules::StoreSystemMessages(m_context.project->m_projInfo, m_output->isChecked(), m_strTag,
                                                 m_numbers->text().toStdString()));
    return true;
}
