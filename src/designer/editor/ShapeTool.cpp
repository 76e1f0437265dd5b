/*
 * Draws a new object by dragging out its rectangle. The press adds an object of zero size to the
 * document and sets the shared mode and handle, so that the select tool does the resizing on the
 * following moves. The release keeps the object or, if the drag was too short, removes it and
 * treats the click as a selection.
 */
#include "designer/editor/ShapeTool.h"

#include <cstdlib>
#include <memory>

#include "designer/base/MaskObjectGeometry.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/MaskViewGroup.h"
#include "designer/editor/SelectTool.h"
#include "designer/editor/UndoEntry.h"
#include "designer/editor/MaskViewSettings.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/model/ObjectKinds.h"

namespace {

// Measured in client coordinates, so it does not depend on how the view maps to the mask.
constexpr int kShortestDrag = 10;

}  // namespace

void DropAdditionEntry(CVantrelDoc& doc, uint64_t objectId)
{
    // Just the newest entry is looked at, and it goes only if it records the addition of this very
    // object; other undo steps stay.
    const CUndoEntry* newest = doc.NewestUndoEntry();
    if (newest && newest->m_nAction == CUndoEntry::kAdded && newest->m_objectId == objectId)
        doc.RemoveUndoEntry(true);
}

bool CShapeTool::KeepsObject(int kind, int dx, int dy)
{
    // A 12 by 3 drag keeps a rectangle, while 5 by 5 and 12 by 0 do not. A line survives 12 by 0,
    // and a polygon is kept at any size.
    const bool longEnough = std::abs(dx) >= kShortestDrag || std::abs(dy) >= kShortestDrag;
    if (longEnough && dx != 0 && dy != 0)
        return true;
    if (kind == ObjectKind::Line)
        return dx != 0 || dy != 0;
    return kind == ObjectKind::Polygon;
}

void CShapeTool::OnLButtonDown(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    CDrawTool::OnLButtonDown(view, keys, point);
    m_createdId = 0;
    MaskPoint local = view.ClientToDoc(point);
    int grid = 0;
    const bool selecting = c_nCurrentKind == ObjectKind::Select || c_nCurrentKind == ObjectKind::AreaSelect;
    if (!selecting && IsGridSnapActive(view.Settings(), keys, &grid))
        SnapSizeToGrid(grid, &local.x, &local.y);
    std::unique_ptr<CDrawObj> object =
        std::make_unique<CDrawRect>(MaskRect{local.x, local.y, local.x, local.y}, c_nCurrentKind);
    // Taken before AddObject, which may empty the unique_ptr when it accepts the object.
    CDrawObj* created = object.get();
    CVantrelDoc& doc = view.GetDocument();
    c_lastDocPoint = local;
    if (!doc.AddObject(object)) {
        // The refused object is still ours and goes when `object` does.
        view.Select(nullptr, false);
        doc.m_bRedrawAll = 1;
        c_selectMode = SelectMode::None;
        return;
    }
    m_createdId = created->Id();
    view.Select(created, false);
    c_selectMode = SelectMode::Size;
    c_nDragHandle = 1;
}

void CShapeTool::OnMouseMove(CVantrelView& view, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                             const ClientPoint& point)
{
    view.Host().SetCursor(kDrawingCursor);
    TheSelectTool().OnMouseMove(view, keys, buttons, point);
}

void CShapeTool::OnLButtonUp(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    const int dx = point.x - c_downPoint.x;
    const int dy = point.y - c_downPoint.y;
    // Looked up by id, so an object deleted during the drag is simply not found.
    CDrawObj* created = m_createdId ? view.GetDocument().FindObject(m_createdId) : nullptr;
    m_createdId = 0;
    if (created && !KeepsObject(created->m_nKind, dx, dy))
        Discard(view, *created, keys, point);
    TheSelectTool().OnLButtonUp(view, keys, point);
}

void CShapeTool::Discard(CVantrelView& view, CDrawObj& object, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    CVantrelDoc& doc = view.GetDocument();
    view.InvalidateObject(&object);
    // The id is read while the object surely exists, as the undo entry is matched by it after the
    // removal.
    const uint64_t id = object.Id();
    std::unique_ptr<CDrawObj> removed = doc.RemoveObject(&object, true);
    DropAdditionEntry(doc, id);
    removed.reset();
    // The object is gone by now, so this press finds what lay beneath it; the caller's release
    // then completes the click.
    TheSelectTool().OnLButtonDown(view, keys, point);
    if (view.Group())
        view.Group()->UpdateAllViews(nullptr, 0, nullptr);
    else
        view.OnUpdate(nullptr, 0, nullptr);
}
