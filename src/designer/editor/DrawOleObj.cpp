/*
 * Stores, copies and paints an object that owns one embedded item. The item points back at its
 * object through m_pOwner, so the link is set anew whenever an item arrives, from the constructor
 * or from an archive. Without an item the object still paints its frame.
 */
#include "designer/editor/DrawOleObj.h"

#include <QPainter>

#include "designer/editor/MaskDC.h"
#include "designer/editor/PanelCoordinates.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CDrawOleObj)

CDrawOleObj::CDrawOleObj(const MaskRect& rect, int kind, std::unique_ptr<CDrawItem> item)
    : CDrawObj(rect, kind), m_pItem(std::move(item))
{
    // An embedded item carries no property record, whatever tool made it.
    SetProperties(nullptr);
    if (m_pItem)
        m_pItem->m_pOwner = this;
}

void CDrawOleObj::Serialize(platform::Archive& archive)
{
    CDrawObj::Serialize(archive);
    archive.Exchange(m_itemSize.x);
    archive.Exchange(m_itemSize.y);
    archive.ExchangeObject(m_pItem);
    if (m_pItem)
        m_pItem->m_pOwner = this;
}

std::unique_ptr<CDrawObj> CDrawOleObj::MakeCopy() const
{
    // Each object owns its item alone, so the copy gets a new item filled with the same content.
    std::unique_ptr<CDrawItem> item;
    if (m_pItem) {
        item = std::make_unique<CDrawItem>();
        item->CopyContentOf(*m_pItem);
    }
    auto copy = std::make_unique<CDrawOleObj>(m_rect, m_nKind, std::move(item));
    copy->CopyAttributes(*this);
    // CopyAttributes is the base's version here and does not know the item size.
    copy->m_itemSize = m_itemSize;
    return copy;
}

// The item's preview fills its place, inside a solid frame.
void CDrawOleObj::Draw(const MaskDC& dc, const MaskRect& clipRect, int, const MaskDrawView*)
{
    const MaskRect rect = dc.printing ? PrintShifted(m_rect.Normalized(), clipRect) : m_rect.Normalized();
    const QRect panel = ToPanelRect(rect);
    if (panel.isEmpty())
        return;
    QPainter& painter = *dc.painter;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    if (m_pItem && !m_pItem->PreviewImage().isNull())
        painter.drawImage(QRectF(panel), m_pItem->PreviewImage());
    // Drawn after the preview so that the picture cannot cover it. The half pixel inset puts the 1
    // wide pen on pixel centres, inside the panel rectangle.
    painter.drawRect(QRectF(panel).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}
