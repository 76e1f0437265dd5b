/*
 * Builds a digit edit with two small step buttons, both of which end in Step. There the range
 * decides whether the field changes its own text or emits stepped for the page to act on.
 */
#include "designer/objects/ui/NumberSpinField.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "designer/app/InputClasses.h"
#include "designer/app/ui/FilterEdit.h"

namespace {

QToolButton* MakeStepButton(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Holding the button down repeats clicked, and so repeats the step.
    button->setAutoRepeat(true);
    button->setFixedSize(16, 11);
    return button;
}

}  // namespace

CNumberSpinField::CNumberSpinField(QWidget* parent) : QWidget(parent), m_edit(new CFilterEdit(this))
{
    m_edit->SetInputClass(InputClass::Digits);
    m_up = MakeStepButton(this, Qt::UpArrow);
    m_down = MakeStepButton(this, Qt::DownArrow);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_edit, 1);
    layout->addLayout(buttons);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(1); });
}

void CNumberSpinField::SetRange(int minimum, int maximum)
{
    m_nMinimum = minimum;
    m_nMaximum = maximum;
}

void CNumberSpinField::Step(int delta)
{
    // This return also guarantees the clamp below a minimum no greater than its maximum.
    if (m_nMinimum > m_nMaximum) {
        emit stepped(delta);
        return;
    }
    bool ok = false;
    const long long value = m_edit->text().toLongLong(&ok);
    // With range 0 to 10 and text 5, the upper button gives 5 - (-1) = 6; at 10 it stays 10. Text
    // that is no number counts as the minimum.
    const long long stepped = std::clamp<long long>((ok ? value : m_nMinimum) - delta, m_nMinimum, m_nMaximum);
    m_edit->setText(QString::number(stepped));
}
