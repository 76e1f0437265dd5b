#include <algorithm>
#include <vector>

#include "designer/editor/DrawObj.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/ObjectGeometry.h"
#include "designer/editor/PolygonTool.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/model/ObjectKinds.h"

namespace {

// Where the zoomed mask lies in the window, scrolled as the mapping is.
ClientRect ZoomedMaskRect(const CVantrelView& view)
{
    const double zoom = view.Settings().zoom;
    ClientRect rect{0, 0, static_cast<int>(view.MaskWidth() * zoom), static_cast<int>(view.MaskHeight() * zoom)};
    const ClientPoint scroll = view.Host().ScrollPosition();
    rect.Offset(-scroll.x, -scroll.y);
    return rect;
}

bool Contains(const ClientRect& rect, const ClientPoint& point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// A moving mouse beyond the mask counts as on its edge.
ClientPoint ClampToMask(const CVantrelView& view, const ClientPoint& point)
{
    const ClientRect rect = ZoomedMaskRect(view);
    return {std::clamp(point.x, rect.left, std::max(rect.left, rect.right)),
            std::clamp(point.y, rect.top, std::max(rect.top, rect.bottom))};
}

CDrawTool* CurrentTool()
{
    return FindDrawTool(CDrawTool::CurrentKind());
}

// The objects a drag moved or resized become idle and valid in the mask again, and the
// current tool hears of the release.
void ReleaseButton(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    CVantrelDoc& doc = view.GetDocument();
    const std::vector<CDrawObj*> selection = view.Selection();
    for (CDrawObj* object : selection) {
        if (object->m_nEditState == 0)
            continue;
        object->m_nEditState = 0;
        view.InvalidateObject(object);
        if (NormalizeObjectRect(*object, true, view.MaskWidth(), view.MaskHeight()) == 0)
            doc.MarkModified(true);
        view.InvalidateObject(object);
    }
    if (CDrawTool* tool = CurrentTool())
        tool->OnLButtonUp(view, keys, point);
}

}  // namespace

void CVantrelView::OnLButtonDown(Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    const int kind = CDrawTool::CurrentKind();
    const bool onMask = Contains(ZoomedMaskRect(*this), point);
    if (onMask && kind != ObjectKind::Select && kind != ObjectKind::AreaSelect)
        m_document.m_bRedrawAll = 0;
    if (m_bActive && onMask) {
        if (CDrawTool* tool = CurrentTool())
            tool->OnLButtonDown(*this, keys, point);
        return;
    }
    // A press beside the mask ends a polygon as Escape does, and any tool gives way to select.
    if (kind == ObjectKind::Polygon && m_host.HasCapture())
        EndPolygon();
    CDrawTool::SetCurrentKind(ObjectKind::Select);
}

void CVantrelView::OnLButtonUp(Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    if (m_bActive)
        ReleaseButton(*this, keys, point);
}

void CVantrelView::OnMouseMove(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons, const ClientPoint& point)
{
    if (!m_bActive)
        return;
    if (CDrawTool* tool = CurrentTool())
        tool->OnMouseMove(*this, keys, buttons, ClampToMask(*this, point));
}

void CVantrelView::OnLButtonDblClk(Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    if (!m_bActive)
        return;
    if (CDrawTool* tool = CurrentTool())
        tool->OnLButtonDblClk(*this, keys, point);
}

void CVantrelView::OnCaptureLost()
{
    if (!m_host.HasCapture())
        return;
    // The release happened where the view could not see it: a polygon ends as on a press
    // beside the mask, any other drag ends where the mouse was seen last.
    if (CDrawTool::CurrentKind() == ObjectKind::Polygon) {
        EndPolygon();
        return;
    }
    ReleaseButton(*this, CDrawTool::c_downFlags, CDrawTool::c_lastPoint);
}

void CVantrelView::EndPolygon()
{
    ThePolygonTool().EndPolygon(*this);
}
