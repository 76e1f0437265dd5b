/*
 * Shows the project's two touch times and its touch choice for editing, and hands back only what
 * the user altered. The constructor builds the widgets without reading the project; the first
 * OnSetActive fills them from it. From then on edits only raise flags, and OnKillActive uses those
 * flags to pick, value by value, between the widget and the stored number.
 */
#include "designer/settings/ui/TouchPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/PanelSettingsRules.h"
#include "designer/settings/ui/PswNumberField.h"
#include "designer/settings/ui/PswPageTools.h"

namespace Rules = PanelSettingsRules;

CTouchPage::CTouchPage(PanelSettingsContext context, QWidget* parent) : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("touchPage"));
    m_valueA = new CPswNumberField(this, 0, Rules::kTouchMaximum);
    m_valueA->Edit()->setObjectName(QStringLiteral("1219"));
    m_valueA->Spin()->setObjectName(QStringLiteral("1220"));
    m_valueB = new CPswNumberField(this, 0, Rules::kTouchMaximum);
    m_valueB->Edit()->setObjectName(QStringLiteral("1204"));
    m_valueB->Spin()->setObjectName(QStringLiteral("1205"));
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("1183"));
    for (int choice = 0; choice < Rules::kTouchChoices; ++choice)
        // text numbers: 339-343
        m_choice->addItem(ResText(339 + static_cast<unsigned>(choice)));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(344), this), 0, 0);
    grid->addLayout(NumberRow(*m_valueA), 0, 1);
    grid->addWidget(new QLabel(ResText(46415), this), 0, 2);
    grid->addWidget(new QLabel(ResText(345), this), 1, 0);
    grid->addLayout(NumberRow(*m_valueB), 1, 1);
    grid->addWidget(new QLabel(ResText(46415), this), 1, 2);
    grid->addWidget(new QLabel(ResText(347), this), 2, 0);
    grid->addWidget(m_choice, 2, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);

    connect(m_valueA, &CPswNumberField::valueChanged, this, [this] { m_bTypedA = true; });
    connect(m_valueB, &CPswNumberField::valueChanged, this, [this] { m_bTypedB = true; });
    // QComboBox emits activated only for a choice by the user, so setting the index in
    // OnInitDialog does not count as one.
    connect(m_choice, &QComboBox::activated, this, [this] { m_bChosen = true; });
}

CFilterEdit* CTouchPage::ValueA() const
{
    return m_valueA->Edit();
}

CFilterEdit* CTouchPage::ValueB() const
{
    return m_valueB->Edit();
}

void CTouchPage::OnInitDialog()
{
    const CProjInfo& info = m_context.project->m_projInfo;
    m_valueA->SetValue(info.m_touchValue1);
    m_valueB->SetValue(info.m_touchValue2);
    // A stored signal the list lacks is kept: the list then shows none.
    m_choice->setCurrentIndex(info.m_touchChoice >= 0 && info.m_touchChoice < Rules::kTouchChoices
                                  ? info.m_touchChoice
                                  : -1);
    m_choice->setEnabled(GetPanelInputKind() == 0);
}

void CTouchPage::OnSetActive()
{
    // Loads once only: on a later visit the widgets still show what the user left in them, and a
    // reload would replace that.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
}

bool CTouchPage::OnKillActive()
{
    // Values the user left alone stay as stored, even outside the range the fields show.
    if (!m_bInitialised || !(m_bTypedA || m_bTypedB || m_bChosen))
        return true;
    CProjInfo& info = m_context.project->m_projInfo;
    // StoreTouch takes all three values together, so an untouched one is passed on from the
    // project. If only the choice was picked, a stored time of 150 goes in as 150, not as the
    // field shows it. The flags stay raised, so each later leaving stores the widget's value
    // again.
    m_context.Changed(Rules::StoreTouch(info, m_bTypedA ? m_valueA->Value() : info.m_touchValue1,
                                        m_bTypedB ? m_valueB->Value() : info.m_touchValue2,
                                        m_bChosen ? m_choice->currentIndex() : info.m_touchChoice));
    // Leaving is never refused.
    return true;
}
