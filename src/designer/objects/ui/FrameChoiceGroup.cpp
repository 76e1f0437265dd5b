/*
 * Shows three exclusive radio buttons with the ids 0 to 2 and converts between the checked one and
 * its index.
 */
#include "designer/objects/ui/FrameChoiceGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"

CFrameChoiceGroup::CFrameChoiceGroup(QWidget* parent) : QGroupBox(ResText(45051), parent), m_group(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    // text numbers: 45052-45054
    const unsigned texts[3] = {TextId(45052), TextId(45053), TextId(45054)};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QRadioButton(ResText(texts[i]), this);
        m_group->addButton(m_buttons[i], i);
        layout->addWidget(m_buttons[i]);
    }
    m_buttons[0]->setChecked(true);
}

void CFrameChoiceGroup::SetIndex(int index)
{
    m_buttons[index >= 0 && index < 3 ? index : 0]->setChecked(true);
}

int CFrameChoiceGroup::Index() const
{
    // checkedId gives -1 when no button is checked; that is reported as 0, the same index SetIndex
    // falls back to.
    const int index = m_group->checkedId();
    return index < 0 ? 0 : index;
}
