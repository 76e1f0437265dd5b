#include "designer/settings/ui/TouchPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "designer/app/InputClasses.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/PanelSettingsRules.h"

namespace Rules = PanelSettingsRules;

namespace {

CFilterEdit* TouchEdit(QWidget* page, int control)
{
    auto* edit = new CFilterEdit(page);
    edit->setObjectName(QString::number(control));
    edit->SetInputClass(InputClass::Digits);
    edit->setMaxLength(4);
    return edit;
}

}  // namespace

CTouchPage::CTouchPage(PanelSettingsContext context, QWidget* parent) : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("touchPage"));
    m_valueA = TouchEdit(this, 1219);
    m_valueB = TouchEdit(this, 1204);
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("1183"));
    for (int choice = 0; choice < Rules::kTouchChoices; ++choice)
        // text numbers: 339-343
        m_choice->addItem(ResText(339 + static_cast<unsigned>(choice)));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(344), this), 0, 0);
    grid->addWidget(m_valueA, 0, 1);
    grid->addWidget(new QLabel(ResText(46415), this), 0, 2);
    grid->addWidget(new QLabel(ResText(345), this), 1, 0);
    grid->addWidget(m_valueB, 1, 1);
    grid->addWidget(new QLabel(ResText(46415), this), 1, 2);
    grid->addWidget(new QLabel(ResText(347), this), 2, 0);
    grid->addWidget(m_choice, 2, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);

    connect(m_valueA, &QLineEdit::textChanged, this, [this] { OnTyped(m_valueA, m_nValueA); });
    connect(m_valueB, &QLineEdit::textChanged, this, [this] { OnTyped(m_valueB, m_nValueB); });
}

void CTouchPage::OnInitDialog()
{
    const CProjInfo& info = m_context.project->m_projInfo;
    m_nValueA = info.m_touchValue1;
    m_nValueB = info.m_touchValue2;
    SetEditNumber(m_valueA, m_nValueA, m_nUpdateGuard, false, false);
    SetEditNumber(m_valueB, m_nValueB, m_nUpdateGuard, false, false);
    // A stored signal the list lacks is kept: the list then shows none.
    m_choice->setCurrentIndex(info.m_touchChoice >= 0 && info.m_touchChoice < Rules::kTouchChoices
                                  ? info.m_touchChoice
                                  : -1);
    m_choice->setEnabled(GetPanelInputKind() == 0);
}

void CTouchPage::OnSetActive()
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
}

void CTouchPage::OnTyped(CFilterEdit* edit, int& value)
{
    GetEditNumber(edit, m_nUpdateGuard, 0, Rules::kTouchMaximum, value, 0);
}

bool CTouchPage::OnKillActive()
{
    if (!m_bInitialised)
        return true;
    const CProjInfo& info = m_context.project->m_projInfo;
    const int choice = m_choice->currentIndex() >= 0 ? m_choice->currentIndex() : info.m_touchChoice;
    // Values the user left as they were stay stored as they are, even outside the range.
    if (m_nValueA == info.m_touchValue1 && m_nValueB == info.m_touchValue2 && choice == info.m_touchChoice)
        return true;
    m_context.Changed(Rules::StoreTouch(m_context.project->m_projInfo, m_nValueA, m_nValueB, choice));
    return true;
}
