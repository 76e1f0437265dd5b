/*
 * Maps the three Qt check states to the numbers 0, 1 and 2 and lets MaskSetRules choose the state
 * that follows a click.
 */
#include "designer/settings/ui/SwitchCheckBox.h"

#include "designer/settings/MaskSetRules.h"

CSwitchCheckBox::CSwitchCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    setTristate(true);
}

void CSwitchCheckBox::SetState(int state)
{
    // Values other than 1 and 2 show as off.
    setCheckState(state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked);
}

int CSwitchCheckBox::State() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void CSwitchCheckBox::nextCheckState() { SetState(MaskSetRules::NextSwitchState(State())); }
