// A stand-in for ending a polygon until the polygon tool is built; this file goes then.
#include "designer/editor/VantrelView.h"

#include "designer/editor/DrawPoly.h"
#include "designer/editor/DrawTool.h"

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
