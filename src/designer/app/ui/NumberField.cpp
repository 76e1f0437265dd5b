/*
 * Keeps an edit, a spin and m_value in step. Typed text is checked by GetEditNumber and copied to
 * the spin; a spin step goes through SetValue into the edit. Both paths then emit valueChanged,
 * while SetValue alone does not. The spin is updated with its signals blocked, so that an update
 * does not come back as a step.
 */
#include "designer/app/ui/NumberField.h"

#include <algorithm>

#include <QSignalBlocker>
#include <QSpinBox>

#include "designer/app/InputClasses.h"
#include "designer/app/ui/FilterEdit.h"

CNumberField::CNumberField(QWidget* page, int emptyMode)
    : QObject(page), m_edit(new CFilterEdit(page)), m_spin(new QSpinBox(page)), m_emptyMode(emptyMode)
{
    m_edit->SetInputClass(InputClass::Digits);
    m_spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    m_spin->setAccelerated(true);
    connect(m_edit, &QLineEdit::textChanged, this, &CNumberField::OnTyped);
    connect(m_spin, &QSpinBox::valueChanged, this, &CNumberField::OnStepped);
}

void CNumberField::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void CNumberField::SetSpinRange(int minimum, int maximum)
{
    // Narrowing the range can change the spin's number; unblocked, that would reach OnStepped and
    // overwrite m_value. With m_value 50 and a range of 0 to 10 the spin shows 10 while the field
    // keeps 50.
    const QSignalBlocker blocker(m_spin);
    m_spin->setRange(minimum, maximum);
    m_spin->setValue(std::clamp(m_value, minimum, maximum));
}

void CNumberField::SetValue(int value, bool select)
{
    m_value = value;
    SetEditNumber(m_edit, value, m_guard, select, select);
    const QSignalBlocker blocker(m_spin);
    m_spin->setValue(value);
}

void CNumberField::SetEnabled(bool enabled)
{
    m_edit->setEnabled(enabled);
    m_spin->setEnabled(enabled);
}

void CNumberField::OnTyped()
{
    int value = m_value;
    if (!GetEditNumber(m_edit, m_guard, m_minimum, m_maximum, value, m_emptyMode))
        return;
    m_value = value;
    {
        const QSignalBlocker blocker(m_spin);
        m_spin->setValue(value);
    }
    emit valueChanged(value);
}

void CNumberField::OnStepped(int value)
{
    SetValue(value);
    emit valueChanged(value);
}
