/*
 * Ties a combo of panel functions to the touch options beside it. Load fills m_items and the combo
 * in the same order, so a combo index can later be turned back into a function number through
 * m_items.
 */
#include "designer/objects/ui/FunctionField.h"

#include <QCheckBox>
#include <QComboBox>

#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/objects/ui/TouchOptionBoxes.h"

namespace {
constexpr int kFunctionCategory = 1;
}  // namespace

CFunctionField::CFunctionField(QWidget* page)
    : QObject(page), m_combo(new QComboBox(page)), m_touch(new CTouchOptionBoxes(page))
{
    connect(m_combo, &QComboBox::activated, this, [this] {
        Refresh();
        emit functionChanged();
    });
}

QCheckBox* CFunctionField::DelayedBox() const
{
    return m_touch->Delayed();
}

QCheckBox* CFunctionField::DoubleBox() const
{
    return m_touch->Double();
}

void CFunctionField::Load(int mode, int& function, int delayedTouch, int doubleTouch)
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    m_items.clear();
    if (funcs)
        funcs->FillFunctionCombo(m_items, mode);
    // The search works on a 16-bit copy, and the caller's value is written just when an entry was
    // found; without a catalogue or a match it stays as it was.
    auto number = static_cast<uint16_t>(function);
    const int index = funcs ? funcs->FindFunctionInCombo(kFunctionCategory, number, m_items) : -1;
    if (index >= 0)
        function = number;
    FillItemCombo(*m_combo, m_items, index);
    m_touch->SetValues(delayedTouch, doubleTouch);
    Refresh();
}

int CFunctionField::SelectedFunction() const
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    const int index = m_combo->currentIndex();
    // Without a catalogue or a selected entry the result is 0, which makes Refresh disable the
    // touch options.
    return funcs && index >= 0 ? funcs->GetFunctionByComboText(kFunctionCategory, index, m_items) : 0;
}

int CFunctionField::DelayedTouch() const
{
    return m_touch->DelayedTouch();
}

int CFunctionField::DoubleTouch() const
{
    return m_touch->DoubleTouch();
}

void CFunctionField::Refresh()
{
    m_touch->SetEnabled(SelectedFunction() != 0);
}
