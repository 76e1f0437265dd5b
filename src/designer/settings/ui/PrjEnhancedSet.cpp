/*
 * Shows one switch of the language table and writes it back on a click. The first activation reads
 * the state. A click goes through the rules, whose result tells whether anything changed, then to
 * the context and last to the callback.
 */
#include "designer/settings/ui/PrjEnhancedSet.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"
#include "designer/model/LanguageData.h"
#include "designer/settings/PanelSettingsRules.h"

namespace Rules = PanelSettingsRules;

CPrjEnhancedSet::CPrjEnhancedSet(PanelSettingsContext context, std::function<void()> languagesChanged,
                                 QWidget* parent)
    : QWidget(parent), m_context(std::move(context)), m_languagesChanged(std::move(languagesChanged))
{
    setObjectName(QStringLiteral("enhancedSettingsPage"));
    m_switch = new QCheckBox(ResText(46435), this);
    m_switch->setObjectName(QStringLiteral("1796"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_switch);
    column->addStretch(1);
    // clicked, unlike toggled, is not emitted by setChecked, so showing the stored state does not
    // run OnClicked.
    connect(m_switch, &QCheckBox::clicked, this, &CPrjEnhancedSet::OnClicked);
}

void CPrjEnhancedSet::OnSetActive()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    m_switch->setChecked(Rules::EnhancedSettings(*m_context.languages));
}

void CPrjEnhancedSet::OnClicked(bool checked)
{
    const bool changed = Rules::SetEnhancedSettings(*m_context.languages, checked);
    m_context.Changed(changed);
    if (changed && m_languagesChanged)
        m_languagesChanged();
}
