#include "designer/settings/ui/PswNumberField.h"

#include <QSignalBlocker>
#include <QSpinBox>

#include "designer/app/EditNumber.h"
#include "designer/app/InputClasses.h"
#include "designer/app/ui/FilterEdit.h"

namespace {

constexpr int kSpinWidth = 18;

}  // namespace

CPswNumberField::CPswNumberField(QWidget* page, int minimum, int maximum)
    : QObject(page), m_edit(new CFilterEdit(page)), m_spin(new QSpinBox(page)), m_minimum(minimum), m_maximum(maximum)
{
    m_edit->SetInputClass(InputClass::Digits);
    // The spin is only its arrows: the edit shows the number.
    m_spin->setRange(minimum, maximum);
    m_spin->setAccelerated(true);
    m_spin->setFixedWidth(kSpinWidth);
    m_spin->setFocusPolicy(Qt::NoFocus);
    connect(m_edit, &CFilterEdit::textChanged, this, &CPswNumberField::OnTyped);
    connect(m_spin, &QSpinBox::valueChanged, this, &CPswNumberField::OnStepped);
}

void CPswNumberField::SetValue(int value, bool select)
{
    m_value = ClampToLimits(value, m_minimum, m_maximum);
    m_bShowing = true;
    {
        const QSignalBlocker blocker(m_spin);
        m_spin->setValue(m_value);
    }
    SetEditNumber(m_edit, m_value, m_guard, select, select);
    m_bShowing = false;
}

void CPswNumberField::SetEnabled(bool enabled)
{
    m_edit->setEnabled(enabled);
    m_spin->setEnabled(enabled);
}

void CPswNumberField::OnTyped()
{
    if (m_bShowing)
        return;
    int value = m_value;
    if (!GetEditNumber(m_edit, m_guard, m_minimum, m_maximum, value, EditNumberMode::EmptyIsZero))
        return;
    m_value = value;
    {
        const QSignalBlocker blocker(m_spin);
        m_spin->setValue(m_value);
    }
    emit valueChanged(m_value);
}

void CPswNumberField::OnStepped(int value)
{
    SetValue(value);
    emit valueChanged(m_value);
}
