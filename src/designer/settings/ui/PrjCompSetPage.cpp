/*
 * Offers the compile setting as a combo box whose entry index is the choice given to the rules.
 * The constructor only builds the widgets; the first activation shows the stored value. After that
 * a pick is stored at once and the result goes to the context.
 */
#include "designer/settings/ui/PrjCompSetPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "designer/app/ui/ResText.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/PanelSettingsRules.h"

namespace Rules = PanelSettingsRules;

CPrjCompSetPage::CPrjCompSetPage(PanelSettingsContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("compileSettingPage"));
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("1293"));
    for (int choice = 0; choice < Rules::kCompileChoices; ++choice)
        // text numbers: 46431, 46432
        m_choice->addItem(ResText(46431 + static_cast<unsigned>(choice)));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(46430), this), 0, 0);
    grid->addWidget(m_choice, 0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
    // activated comes only from a pick by the user. The setCurrentIndex in OnSetActive therefore
    // does not write entry 0 over a stored word beyond the list.
    connect(m_choice, &QComboBox::activated, this, [this](int index) {
        m_context.Changed(Rules::StoreCompileChoice(m_context.project->m_projInfo, index));
    });
}

// A stored word beyond the list shows entry 0 and stays until another entry is chosen.
void CPrjCompSetPage::OnSetActive()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    m_choice->setCurrentIndex(Rules::CompileChoiceShown(m_context.project->m_projInfo.m_compileOption));
}
