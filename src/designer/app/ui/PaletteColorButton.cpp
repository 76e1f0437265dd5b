/*
 * Paints a colour index as swatch, number and arrow, and runs the popup for it when the owner
 * calls PickColor. SetPalette and SetColorIndex store a value and request a repaint; paintEvent
 * works out the whole layout from the button's rectangle. The palette is held as a raw pointer, so
 * it must stay alive while it is set here.
 */
#include "designer/app/ui/PaletteColorButton.h"

#include <QPainter>

#include <algorithm>

#include "designer/app/ui/PreviewStatic.h"
#include "designer/model/PaletteColors.h"
#include "designer/app/ui/PaletteColorPopup.h"

namespace {

const QColor kFace(0xC0, 0xC0, 0xC0);
const QColor kShadow(0x80, 0x80, 0x80);

}  // namespace

CPaletteColorButton::CPaletteColorButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CPaletteColorButton::SetPalette(const CPalette* palette)
{
    m_pPalette = palette;
    update();
}

void CPaletteColorButton::SetColorIndex(int index)
{
    m_nColorIndex = index;
    update();
}

bool CPaletteColorButton::PickColor(int* index, const CPalette* palette)
{
    // Pick returns false for a null index, so the dereference below needs no check of its own.
    if (!CPaletteColorPopup::Pick(this, index, palette, m_bPanelColors))
        return false;
    SetColorIndex(*index);
    return true;
}

QSize CPaletteColorButton::sizeHint() const
{
    // Frames, the digits' line and the arrow below them.
    constexpr int kFramesAndArrow = 4 + 7;
    // The number's box in paintEvent is 11 pixels shorter than the button, up to its limit of 18.
    // A font height of 16 gives 27, where the digits just fit; a height of 8 gives the minimum of
    // 22.
    return {60, std::max(22, fontMetrics().height() + kFramesAndArrow)};
}

void CPaletteColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool enabled = isEnabled();
    // The outer frames need two pixels around the item.
    const QRect item = rect().adjusted(2, 2, -2, -2);
    painter.fillRect(item, kFace);
    Draw3dRect(painter, item.adjusted(-1, -1, 1, 1), Qt::white, Qt::black);
    Draw3dRect(painter, item.adjusted(-2, -2, 2, 2), kFace, kShadow);
    const QRect swatch = item.adjusted(2, 2, -22, -2);
    painter.setPen(enabled ? Qt::black : kShadow);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    if (enabled) {
        const int shown = ClampPanelColor(m_nColorIndex, 0);
        const QRgb rgb = ColorRefToQRgb(PaletteEntryColorRef(shown, m_pPalette), m_pPalette);
        painter.fillRect(swatch.adjusted(1, 1, -1, -1), QColor(rgb));
    }
    const QColor ink = enabled ? Qt::black : kShadow;
    // The number keeps above the arrow below it, so no digit is hidden under the arrow.
    const int arrowTop = swatch.bottom() + 1 - 5;
    // At a height of 27 the item spans rows 2 to 24 and arrowTop is 18, so the box takes rows 2 to
    // 17. It overlaps the swatch's right end and therefore has to be filled after it.
    const QRect number(item.right() - 25, item.top(), 26, std::min(18, arrowTop - item.top()));
    painter.fillRect(number, kFace);
    painter.setPen(ink);
    painter.drawText(number, Qt::AlignCenter, QString::number(m_nColorIndex));
    const int right = item.right();
    const int bottom = swatch.bottom() + 1;
    const QPoint arrow[] = {{right - 17, bottom - 5}, {right - 8, bottom - 5}, {right - 13, bottom}};
    painter.setBrush(ink);
    painter.drawPolygon(arrow, 3);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
