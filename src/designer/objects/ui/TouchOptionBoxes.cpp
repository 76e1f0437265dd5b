/*
 * Keeps two check boxes exclusive by reading both after a click, clearing the other one and
 * writing both back.
 */
#include "designer/objects/ui/TouchOptionBoxes.h"

#include <QCheckBox>

#include "designer/app/ui/ResText.h"
#include "designer/objects/FrameChoice.h"

CTouchOptionBoxes::CTouchOptionBoxes(QWidget* page)
    : QObject(page), m_delayed(new QCheckBox(ResText(45166), page)), m_double(new QCheckBox(ResText(45167), page))
{
    connect(m_delayed, &QCheckBox::clicked, this, [this] { OnClicked(true); });
    connect(m_double, &QCheckBox::clicked, this, [this] { OnClicked(false); });
}

void CTouchOptionBoxes::SetValues(int delayedTouch, int doubleTouch)
{
    // No exclusion is applied here: the pair 1, 1 checks both boxes until the next click.
    m_delayed->setChecked(delayedTouch != 0);
    m_double->setChecked(doubleTouch != 0);
}

int CTouchOptionBoxes::DelayedTouch() const
{
    return m_delayed->isChecked() ? 1 : 0;
}

int CTouchOptionBoxes::DoubleTouch() const
{
    return m_double->isChecked() ? 1 : 0;
}

void CTouchOptionBoxes::SetEnabled(bool enabled)
{
    m_delayed->setEnabled(enabled);
    m_double->setEnabled(enabled);
}

void CTouchOptionBoxes::OnClicked(bool delayedClicked)
{
    int delayed = DelayedTouch();
    int doubled = DoubleTouch();
    if (delayedClicked)
        ExcludeTouch(delayed, &doubled);
    else
        ExcludeTouch(doubled, &delayed);
    // setChecked does not emit clicked, so writing the boxes back from the click handler does not
    // call it again.
    SetValues(delayed, doubled);
}
