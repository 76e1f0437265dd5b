#include "designer/editor/PolygonTool.h"

#include <memory>
#include <vector>

#include "designer/base/MaskObjectGeometry.h"
#include "designer/editor/DrawPoly.h"
#include "designer/editor/SelectTool.h"
#include "designer/editor/ShapeTool.h"
#include "designer/editor/MaskViewSettings.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/model/ObjectKinds.h"

namespace {

// The last point is the one a double click placed over the corner it ends on.
bool EndsOnItsCorner(const std::vector<MaskPoint>& points)
{
    const MaskPoint& last = points[points.size() - 1];
    const MaskPoint& before = points[points.size() - 2];
    return last == before || (last.y == before.y && last.x == before.x + 1);
}

void RecalcAndRedraw(CVantrelView& view, CDrawPoly& polygon)
{
    view.InvalidateObject(&polygon);
    polygon.RecalcBounds();
    view.InvalidateObject(&polygon);
}

}  // namespace

CDrawPoly* CPolygonTool::DrawObj(const CVantrelDoc& doc) const
{
    return m_polygonId ? dynamic_cast<CDrawPoly*>(doc.FindObject(m_polygonId)) : nullptr;
}

void CPolygonTool::OnLButtonDown(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    CDrawTool::OnLButtonDown(view, keys, point);
    MaskPoint local = view.ClientToDoc(point);
    CDrawPoly* polygon = DrawObj(view.GetDocument());
    if (!polygon) {
        polygon = StartPolygon(view, keys, local);
        if (!polygon)
            return;
    } else if (local == polygon->Points().front()) {
        // The first point is compared with the press as it is, unsnapped.
        ClosePolygon(view, *polygon);
        return;
    }
    AddMovingPoint(view, *polygon, local);
}

CDrawPoly* CPolygonTool::StartPolygon(CVantrelView& view, Qt::KeyboardModifiers keys, MaskPoint& local)
{
    CVantrelDoc& doc = view.GetDocument();
    view.Host().SetCapture(true);
    auto made = std::make_unique<CDrawPoly>(MaskRect{local.x, local.y, local.x, local.y}, ObjectKind::Polygon);
    CDrawPoly* polygon = made.get();
    std::unique_ptr<CDrawObj> object = std::move(made);
    if (!doc.AddObject(object)) {
        // The refused polygon is still ours and goes when `object` does.
        view.Select(nullptr, false);
        doc.m_bRedrawAll = 1;
        c_selectMode = SelectMode::None;
        c_lastDocPoint = local;
        view.Host().SetCapture(false);
        Finish();
        return nullptr;
    }
    m_polygonId = polygon->Id();
    view.Select(polygon, false);
    int grid = 0;
    if (IsGridSnapActive(view.Settings(), keys, &grid))
        SnapSizeToGrid(grid, &local.x, &local.y);
    polygon->AddPoint(local);
    return polygon;
}

void CPolygonTool::ClosePolygon(CVantrelView& view, CDrawPoly& polygon)
{
    view.Host().SetCapture(false);
    std::vector<MaskPoint> points = polygon.Points();
    points.pop_back();
    view.InvalidateObject(&polygon);
    if (points.size() >= 2) {
        polygon.SetPoints(std::move(points));
        RecalcAndRedraw(view, polygon);
    } else {
        CVantrelDoc& doc = view.GetDocument();
        const uint64_t id = polygon.Id();
        std::unique_ptr<CDrawObj> removed = doc.RemoveObject(&polygon, true);
        DropAdditionEntry(doc, id);
    }
    Finish();
}

void CPolygonTool::AddMovingPoint(CVantrelView& view, CDrawPoly& polygon, const MaskPoint& local)
{
    view.InvalidateObject(&polygon);
    // The point that followed the mouse to the press stays as a corner.
    if (!polygon.AddPoint(MaskPoint{local.x + 1, local.y})) {
        // The polygon is full: it ends with the points it has.
        view.Host().SetCapture(false);
        view.GetDocument().m_bRedrawAll = 1;
        c_selectMode = SelectMode::None;
        Finish();
        return;
    }
    view.InvalidateObject(&polygon);
    c_selectMode = SelectMode::Size;
    c_nDragHandle = polygon.GetHandleCount();
    c_lastDocPoint = polygon.GetHandle(c_nDragHandle);
}

void CPolygonTool::OnMouseMove(CVantrelView& view, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                               const ClientPoint& point)
{
    // While the button is held over a polygon in progress the new point stays put.
    if (DrawObj(view.GetDocument()) && buttons.testFlag(Qt::LeftButton))
        return;
    view.Host().SetCursor(kDrawingCursor);
    TheSelectTool().OnMouseMove(view, keys, buttons, point);
}

void CPolygonTool::OnLButtonDblClk(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    (void)keys;
    (void)point;
    view.Host().SetCapture(false);
    CDrawPoly* polygon = DrawObj(view.GetDocument());
    if (polygon && polygon->Points().size() > 2 && EndsOnItsCorner(polygon->Points())) {
        std::vector<MaskPoint> points = polygon->Points();
        points.pop_back();
        view.InvalidateObject(polygon);
        polygon->SetPoints(std::move(points));
        RecalcAndRedraw(view, *polygon);
    }
    Finish();
}

void CPolygonTool::EndPolygon(CVantrelView& view)
{
    view.Host().SetCapture(false);
    CDrawPoly* polygon = DrawObj(view.GetDocument());
    // A view without this tool's polygon ends the one polygon it has selected.
    if (!polygon && view.Selection().size() == 1)
        polygon = dynamic_cast<CDrawPoly*>(view.Selection().front());
    if (polygon) {
        // The drawing is over: the polygon is idle, so its next move records its undo entry.
        polygon->m_nEditState = 0;
        RecalcAndRedraw(view, *polygon);
    }
    Finish();
}

void CPolygonTool::OnCancel()
{
    Finish();
}

void CPolygonTool::Finish()
{
    Forget();
    c_nCurrentKind = ObjectKind::Select;
}
