/*
 * Paints the list's background through the palette's Base role and swallows mouse presses, moves
 * and double clicks, so that QListWidget does not act on them.
 */
#include "designer/app/ui/BackColorListBox.h"

#include <QMouseEvent>

CBackColorListBox::CBackColorListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    ApplyColorMode();
}

// The numbers differ from those of ControlBackgroundOfMode: here mode 1 is white, there it is
// light grey.
QColor CBackColorListBox::BackgroundOfMode(int colorMode)
{
    switch (colorMode) {
    case 1:
        return QColor(0xFF, 0xFF, 0xFF);
    case 2:
        return QColor(0xE1, 0xE1, 0xE1);
    default:
        return QColor(0xC0, 0xC0, 0xC0);
    }
}

void CBackColorListBox::ApplyColorMode()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, BackgroundOfMode(m_nColorMode));
    setPalette(colors);
}

void CBackColorListBox::showEvent(QShowEvent* event)
{
    // The constructor coloured for mode 0; this picks up a mode written to the field since.
    ApplyColorMode();
    QListWidget::showEvent(event);
}

void CBackColorListBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void CBackColorListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void CBackColorListBox::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}
