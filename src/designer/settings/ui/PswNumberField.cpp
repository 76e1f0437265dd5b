#include "designer/settings/ui/PswNumberField.h"

#include <QSpinBox>

#include "designer/app/EditNumber.h"

namespace {

constexpr int kSpinWidth = 18;

}  // namespace

CPswNumberField::CPswNumberField(QWidget* page, int minimum, int maximum)
    : CNumberField(page, EditNumberMode::EmptyIsZero)
{
    SetRange(minimum, maximum);
    SetSpinRange(minimum, maximum);
    // The spin is only its arrows: the edit shows the number.
    Spin()->setFixedWidth(kSpinWidth);
    Spin()->setFocusPolicy(Qt::NoFocus);
}

void CPswNumberField::SetValue(int value, bool select)
{
    CNumberField::SetValue(ClampToLimits(value, Minimum(), Maximum()), select);
}
