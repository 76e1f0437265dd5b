#include "designer/app/ui/BackColorComboBox.h"

#include <QLineEdit>

#include "designer/app/ui/FilterEdit.h"

CBackColorComboBox::CBackColorComboBox(QWidget* parent) : QComboBox(parent)
{
    ApplyColors();
}

void CBackColorComboBox::SetColorMode(int mode)
{
    m_nColorMode = mode;
    ApplyColors();
}

void CBackColorComboBox::SetFlag(int value)
{
    m_nGreyText = value;
    ApplyColors();
}

void CBackColorComboBox::ApplyColors()
{
    // The edit part is the base of an editable box and the button face of a drop list.
    QPalette colors = palette();
    const QColor background = ControlBackgroundOfMode(m_nColorMode);
    const QColor text = ControlTextOfFlag(m_nGreyText);
    colors.setColor(QPalette::Base, background);
    colors.setColor(QPalette::Button, background);
    colors.setColor(QPalette::Text, text);
    colors.setColor(QPalette::ButtonText, text);
    setPalette(colors);
    if (QLineEdit* edit = lineEdit())
        edit->setPalette(colors);
}
