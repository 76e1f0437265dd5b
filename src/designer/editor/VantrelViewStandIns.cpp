// Stand-ins for two view operations whose real versions come with the selection commands
// and the polygon tool; this file goes once those are built.
#include "designer/editor/VantrelView.h"

#include <algorithm>

#include "designer/editor/DrawPoly.h"
#include "designer/editor/DrawTool.h"

MaskPoint CVantrelView::GetSelectionTopLeft(int groupId) const
{
    MaskPoint corner{m_nMaskWidth, -m_nMaskHeight};
    for (const CDrawObj* object : m_selection) {
        if (groupId != -1 && object->m_nGroupId != groupId)
            continue;
        const MaskRect r = object->m_rect.Normalized();
        corner.x = std::min(corner.x, r.left);
        corner.y = std::max(corner.y, r.bottom);
    }
    return corner;
}

void CVantrelView::EndPolygon()
{
    m_host.SetCapture(false);
    if (m_selection.size() == 1) {
        if (auto* polygon = dynamic_cast<CDrawPoly*>(m_selection.front())) {
            polygon->RecalcBounds();
            InvalidateObject(polygon);
        }
    }
    CDrawTool::SetCurrentKind(0);
}
