/*
 * Shows three radio buttons and converts between the checked one and its position in m_buttons,
 * which is also its id in the button group.
 */
#include "designer/objects/ui/FrameChoiceBox.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"

CFrameChoiceBox::CFrameChoiceBox(QWidget* parent) : QGroupBox(ResText(45154), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* group = new QButtonGroup(this);
    for (size_t choice = 0; choice < m_buttons.size(); ++choice) {
        // text numbers: 45155-45157
        m_buttons[choice] = new QRadioButton(ResText(45155 + static_cast<unsigned>(choice)), this);
        group->addButton(m_buttons[choice], static_cast<int>(choice));
        layout->addWidget(m_buttons[choice]);
    }
    // One button is checked from the start, and the exclusive group clears it when another is
    // checked, so the 0 at the end of Choice is a fallback.
    m_buttons[0]->setChecked(true);
}

int CFrameChoiceBox::Choice() const
{
    for (size_t choice = 0; choice < m_buttons.size(); ++choice)
        if (m_buttons[choice]->isChecked())
            return static_cast<int>(choice);
    return 0;
}

void CFrameChoiceBox::SetChoice(int choice)
{
    const bool valid = choice >= 0 && choice < static_cast<int>(m_buttons.size());
    m_buttons[valid ? static_cast<size_t>(choice) : 0]->setChecked(true);
}
