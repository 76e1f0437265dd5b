/*
 * A combo box whose background follows a colour mode and whose text colour follows a flag. Both
 * setters store their value and call ApplyColors, which recomputes the whole palette from the two
 * fields, so the order of the calls does not matter.
 */
#include "designer/app/ui/BackColorComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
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
    // Only an editable box has a line edit; for a drop list the pointer is null.
    if (QLineEdit* edit = lineEdit())
        edit->setPalette(colors);
    // The drop-down list keeps the ordinary colours.
    if (QAbstractItemView* list = view()) {
        const QPalette ordinary = QApplication::palette(list);
        // Starting from the list's own palette leaves the other roles alone. The four roles are
        // set explicitly because a child widget otherwise inherits the colours just given to the
        // box.
        QPalette own = list->palette();
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Button, QPalette::ButtonText})
            own.setColor(role, ordinary.color(role));
        list->setPalette(own);
    }
}
