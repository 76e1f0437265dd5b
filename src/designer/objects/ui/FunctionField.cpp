#include "designer/objects/ui/FunctionField.h"

#include <QCheckBox>
#include <QComboBox>

#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/ui/ComboItems.h"

namespace {
constexpr int kFunctionCategory = 1;
}  // namespace

CFunctionField::CFunctionField(QWidget* page)
    : QObject(page), m_combo(new QComboBox(page)), m_delayed(new QCheckBox(ResText(45061), page)),
      m_double(new QCheckBox(ResText(45062), page))
{
    connect(m_combo, &QComboBox::activated, this, [this] {
        Refresh();
        emit functionChanged();
    });
    connect(m_delayed, &QCheckBox::clicked, this, [this](bool on) {
        int other = m_double->isChecked() ? 1 : 0;
        FrameChoice::ExcludeOther(on ? 1 : 0, other);
        m_double->setChecked(other != 0);
    });
    connect(m_double, &QCheckBox::clicked, this, [this](bool on) {
        int other = m_delayed->isChecked() ? 1 : 0;
        FrameChoice::ExcludeOther(on ? 1 : 0, other);
        m_delayed->setChecked(other != 0);
    });
}

void CFunctionField::Load(int mode, int& function, int delayedTouch, int doubleTouch)
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    m_items.clear();
    if (funcs)
        funcs->FillFunctionCombo(m_items, mode);
    auto number = static_cast<uint16_t>(function);
    const int index = funcs ? funcs->FindFunctionInCombo(kFunctionCategory, number, m_items) : -1;
    if (index >= 0)
        function = number;
    FillItemCombo(*m_combo, m_items, index);
    m_delayed->setChecked(delayedTouch != 0);
    m_double->setChecked(doubleTouch != 0);
    Refresh();
}

int CFunctionField::SelectedFunction() const
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    const int index = m_combo->currentIndex();
    return funcs && index >= 0 ? funcs->GetFunctionByComboText(kFunctionCategory, index, m_items) : 0;
}

int CFunctionField::DelayedTouch() const
{
    return m_delayed->isChecked() ? 1 : 0;
}

int CFunctionField::DoubleTouch() const
{
    return m_double->isChecked() ? 1 : 0;
}

void CFunctionField::Refresh()
{
    const bool offered = SelectedFunction() != 0;
    m_delayed->setEnabled(offered);
    m_double->setEnabled(offered);
}
