/*
 * Turns mouse presses, moves and releases into selecting, moving and resizing. A press chooses the
 * mode in c_selectMode: Size on a handle of the single selected object, Move on an object,
 * NetSelect for a rubber band. Captured mouse moves then follow that mode, and the release
 * finishes it. The mode, handle and last point are shared with the drawing tools, which set them
 * on their own press and pass later moves here. Mask coordinates have y running from 0 down to
 * -height.
 */
#include "designer/editor/SelectTool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "designer/base/MaskObjectGeometry.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/MaskViewGroup.h"
#include "designer/editor/ObjectGeometry.h"
#include "designer/editor/UndoEntry.h"
#include "designer/editor/MaskViewSettings.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/model/ObjectKinds.h"

namespace {

using Wide = int64_t;

// Saturates instead of wrapping: 2147483647 + 10, summed as Wide, comes back as 2147483647.
int ToInt(Wide value)
{
    return static_cast<int>(std::clamp<Wide>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsSelectKind(int kind)
{
    return kind == ObjectKind::Select || kind == ObjectKind::AreaSelect;
}

// Normalised, so a band pulled up or to the left is still a proper rectangle.
ClientRect BandRect(const ClientPoint& from, const ClientPoint& to)
{
    return ClientRect{from.x, from.y, to.x, to.y}.Normalized();
}

// The move kept so that the object's corners stay in x 0..width and y -height..0; the
// upper bound wins over the lower one for an object larger than the mask.
void KeepInsideMask(const MaskRect& r, int width, int height, Wide& dx, Wide& dy)
{
    // Min and max of both edges are used because a rectangle may have its sides swapped. With left
    // 10, right 60 and width 100, a dx of 50 becomes 40 and a dx of -30 becomes -10.
    dx = std::max(dx, -static_cast<Wide>(std::min(r.left, r.right)));
    dx = std::min(dx, static_cast<Wide>(width) - std::max(r.left, r.right));
    // With top -20 and bottom -50, a dy of 30 is cut to 20, which brings the top edge to 0.
    dy = std::min(dy, -static_cast<Wide>(std::max(r.top, r.bottom)));
    dy = std::max(dy, -static_cast<Wide>(height) - std::min(r.top, r.bottom));
}

// A move of the selection whose corner lies `offset` past a grid line (x to the right)
// goes to the next line in the move's direction, or nowhere until the mouse gets there.
int SnapMoveX(int delta, int offset, int grid)
{
    // For a corner at 23 and grid 10 the offset is 3: a delta of 5 gives 0, and 9 gives 7, which
    // lands on 30.
    if (delta > 0)
        return delta < grid - offset ? 0 : grid - offset;
    // With the same corner, -2 gives 0 and -5 gives -3, which lands on 20.
    if (delta < 0)
        return std::abs(delta) < offset ? 0 : -offset;
    return 0;
}

// The same for y, whose grid runs downward from 0, so the offset lies in -grid+1..0.
int SnapMoveY(int delta, int offset, int grid)
{
    // For a corner at -23 and grid 10 the offset is -3: a delta of 5 gives 3, which lands on -20,
    // while -5 gives 0 and -8 gives -7, which lands on -30.
    if (delta > 0)
        return delta < std::abs(offset) ? 0 : -offset;
    if (delta < 0)
        return std::abs(delta) < grid + offset ? 0 : -grid - offset;
    return 0;
}

// The selection's upper left corner keys the grid of a move.
void SnapMoveToGrid(const MaskPoint& corner, int grid, MaskPoint& local, int& dx, int& dy)
{
    // The grid must not be 0. The remainder takes the sign of the coordinate, so -23 % 10 is -3,
    // the negative offset SnapMoveY expects.
    const int ox = corner.x % grid;
    const int oy = corner.y % grid;
    // On a grid line the move goes by whole steps and the rest is taken off the mouse point, so it
    // counts again in the next drag step: a dx of 27 with grid 10 moves 20 and sets local back by
    // 7.
    if (ox == 0) {
        const int r = dx % grid;
        dx -= r;
        local.x -= r;
    } else {
        dx = SnapMoveX(dx, ox, grid);
    }
    if (oy == 0) {
        const int r = dy % grid;
        dy -= r;
        local.y -= r;
    } else {
        dy = SnapMoveY(dy, oy, grid);
    }
}

// The sums are formed in 64 bits, since adding in int could overflow before ToInt gets to clamp.
MaskRect Shifted(const MaskRect& r, int dx, int dy)
{
    return {ToInt(static_cast<Wide>(r.left) + dx), ToInt(static_cast<Wide>(r.top) + dy),
            ToInt(static_cast<Wide>(r.right) + dx), ToInt(static_cast<Wide>(r.bottom) + dy)};
}

bool HasGroupedObject(const CVantrelView& view)
{
    const auto& selection = view.Selection();
    return std::any_of(selection.begin(), selection.end(),
                       [](const CDrawObj* object) { return object->m_nGroupId != CDrawObj::kNoGroup; });
}

}  // namespace

void CSelectTool::OnLButtonDown(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    const MaskPoint local = view.ClientToDoc(point);
    c_selectMode = SelectMode::None;
    // Handles are tried before objects, so a handle that lies over another object still resizes
    // the selected one.
    if (view.Selection().size() == 1) {
        c_nDragHandle = view.Selection().front()->HitTest(local, true);
        if (c_nDragHandle != 0)
            c_selectMode = SelectMode::Size;
    }
    if (c_selectMode == SelectMode::None) {
        CVantrelDoc& doc = view.GetDocument();
        if (CDrawObj* object = doc.ObjectAt(local, view.Settings().render.helpWindowBackground))
            GrabObject(view, *object, keys);
    }
    // Reached on empty ground and also on an object under area selection, where GrabObject leaves
    // the mode at None. Shift keeps the present selection, so the band can add to it.
    if (c_selectMode == SelectMode::None) {
        if (!keys.testFlag(Qt::ShiftModifier))
            view.Select(nullptr, false);
        c_selectMode = SelectMode::NetSelect;
        view.Host().ShowFocusRect(BandRect(point, point));
    }
    // The first drag step measures its distance from this point.
    c_lastDocPoint = local;
    CDrawTool::OnLButtonDown(view, keys, point);
}

void CSelectTool::GrabObject(CVantrelView& view, CDrawObj& object, Qt::KeyboardModifiers keys)
{
    // Area selection never grabs: its press starts a rubber band even over an object.
    if (c_nCurrentKind == ObjectKind::AreaSelect)
        return;
    c_selectMode = SelectMode::Move;
    const bool shift = keys.testFlag(Qt::ShiftModifier);
    // A press on an object that is already selected leaves a multiple selection whole, so that it
    // can be dragged together. With Shift the object drops out, but the mode stays Move and a drag
    // takes the remaining ones.
    if (!view.IsSelected(object))
        view.Select(&object, shift);
    else if (shift)
        view.Deselect(&object);
    // The copies stay where the originals were; the drag takes the originals away.
    if (keys.testFlag(Qt::ControlModifier))
        view.CloneSelection();
}

void CSelectTool::OnLButtonDblClk(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    if (keys.testFlag(Qt::ShiftModifier))
        return;
    // A multiple selection is first narrowed to the object under the mouse, because
    // OnEditProperties opens an object only when exactly one is selected. On empty ground nothing
    // remains selected and nothing opens.
    if (view.Selection().size() > 1) {
        view.Select(nullptr, false);
        CVantrelDoc& doc = view.GetDocument();
        if (CDrawObj* object = doc.ObjectAt(view.ClientToDoc(point), view.Settings().render.helpWindowBackground)) {
            view.Select(object, false);
            c_selectMode = SelectMode::Move;
        }
        if (HasGroupedObject(view))
            view.ShowGroupList();
    }
    OnEditProperties(view);
}

void CSelectTool::OnLButtonUp(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    if (view.Host().HasCapture()) {
        // The band runs to the last recorded mouse point, not to the point of release, and its
        // frame is taken off the screen before the selection changes.
        if (c_selectMode == SelectMode::NetSelect) {
            view.Host().ShowFocusRect(ClientRect{});
            view.SelectInRect(BandRect(c_downPoint, c_lastPoint), true);
        } else if (c_selectMode != SelectMode::None && view.Group()) {
            view.Group()->UpdateAllViews(&view, 0, nullptr);
        }
    }
    CDrawTool::OnLButtonUp(view, keys, point);
}

void CSelectTool::OnMouseMove(CVantrelView& view, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                              const ClientPoint& point)
{
    // Without capture no drag is running, so the move can only affect the cursor.
    if (!view.Host().HasCapture()) {
        Hover(view, keys, buttons, point);
        return;
    }
    if (c_selectMode == SelectMode::NetSelect) {
        view.Host().ShowFocusRect(BandRect(c_downPoint, point));
        CDrawTool::OnMouseMove(view, keys, buttons, point);
        return;
    }
    // Mode None is ignored, as after a drawing tool's object was refused by the document.
    if (c_selectMode == SelectMode::Move || c_selectMode == SelectMode::Size)
        Drag(view, keys, point);
}

void CSelectTool::OnEditProperties(CVantrelView& view)
{
    if (view.Selection().size() == 1)
        view.OpenObject(*view.Selection().front());
}

void CSelectTool::Hover(CVantrelView& view, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                        const ClientPoint& point)
{
    // A drawing tool sets its own cursor before passing the move on; returning here keeps it.
    if (c_nCurrentKind != ObjectKind::Select)
        return;
    if (view.Selection().size() == 1) {
        const CDrawObj& object = *view.Selection().front();
        const int handle = object.HitTest(view.ClientToDoc(point), true);
        if (handle != 0) {
            view.Host().SetCursor(object.GetHandleCursor(handle));
            return;
        }
    }
    CDrawTool::OnMouseMove(view, keys, buttons, point);
}

void CSelectTool::Drag(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point)
{
    MaskPoint local = view.ClientToDoc(point);
    // Distances count from the last accepted point, not from the press, so each step adds just the
    // new part.
    int dx = ToInt(static_cast<Wide>(local.x) - c_lastDocPoint.x);
    int dy = ToInt(static_cast<Wide>(local.y) - c_lastDocPoint.y);
    const bool moving = c_selectMode == SelectMode::Move;
    if (moving && !LimitMove(view, keys, local, dx, dy))
        return;
    if (!moving && dx == 0 && dy == 0)
        return;
    if (moving)
        MoveSelection(view, dx, dy);
    else if (c_nDragHandle != 0 && !SizeSelection(view, keys, local))
        return;
    // Takes the point as snapping may have changed it. The returns above leave the old point in
    // place, so small mouse steps add up until they reach a grid line.
    c_lastDocPoint = local;
    c_lastPoint = point;
    if (c_nCurrentKind != ObjectKind::Select)
        return;
    if (!moving && view.Selection().size() == 1 && c_nDragHandle != 0)
        view.Host().SetCursor(view.Selection().front()->GetHandleCursor(c_nDragHandle));
    else
        view.Host().SetCursor(Qt::ArrowCursor);
}

bool CSelectTool::LimitMove(CVantrelView& view, Qt::KeyboardModifiers keys, MaskPoint& local, int& dx,
                            int& dy) const
{
    int width = 0;
    int height = 0;
    view.GetDocument().GetMaskSize(&width, &height);
    // Kept wide while the limits are applied, since negating or subtracting extreme coordinates
    // could overflow an int.
    Wide wideX = dx;
    Wide wideY = dy;
    // Each object in selection order may narrow the move further, so the farthest one
    // stops the whole selection at the edge.
    for (const CDrawObj* object : view.Selection())
        KeepInsideMask(object->m_rect, width, height, wideX, wideY);
    dx = ToInt(wideX);
    dy = ToInt(wideY);
    int grid = 0;
    // Snapping comes after the limits: it shortens a move or drops it, so it does not carry an
    // object past the edge the limits just kept.
    if (IsGridSnapActive(view.Settings(), keys, &grid))
        SnapMoveToGrid(view.GetSelectionTopLeft(), grid, local, dx, dy);
    // Nothing moved: the last point stays, so the mouse distance builds up to the next line.
    return dx != 0 || dy != 0;
}

void CSelectTool::MoveSelection(CVantrelView& view, int dx, int dy)
{
    CVantrelDoc& doc = view.GetDocument();
    // The loop runs over a copy, so a change to the view's selection during the calls cannot upset
    // the iteration.
    const std::vector<CDrawObj*> selection = view.Selection();
    for (CDrawObj* object : selection) {
        // An entry is recorded just for an idle object and before it moves; the state set next
        // keeps the later steps of the drag from adding more.
        if (object->m_nEditState == 0)
            doc.RecordUndo(*object, CUndoEntry::kMoved);
        object->m_nEditState = 2;
        // Invalidated before and after the move, so both the old and the new place are repainted.
        view.InvalidateObject(object);
        object->MoveTo(Shifted(object->m_rect, dx, dy));
        view.InvalidateObject(object);
        view.Host().ShowObjectStatus(object->m_rect, object->m_nKind);
    }
}

bool CSelectTool::SizeSelection(CVantrelView& view, Qt::KeyboardModifiers keys, MaskPoint& local)
{
    CVantrelDoc& doc = view.GetDocument();
    int width = 0;
    int height = 0;
    doc.GetMaskSize(&width, &height);
    // The inner max keeps the bounds in order for a negative mask size, as std::clamp requires low
    // not to exceed high.
    local.x = std::clamp(local.x, 0, std::max(width, 0));
    local.y = std::clamp(local.y, -std::max(height, 0), 0);
    int grid = 0;
    const bool snapping = IsGridSnapActive(view.Settings(), keys, &grid);
    if (snapping) {
        SnapSizeToGrid(grid, &local.x, &local.y);
        // Checked before the edit state is set, so the first step that really resizes
        // still records the undo entry.
        if (local == c_lastDocPoint)
            return false;
    }
    const std::vector<CDrawObj*> selection = view.Selection();
    for (CDrawObj* object : selection) {
        // Read before the state is overwritten, because it decides whether this step records the
        // undo entry.
        const bool first = object->m_nEditState == 0;
        object->m_nEditState = 1;
        // New objects are drawn with their addition recorded; only the select tool's
        // resizes get entries of their own.
        if (first && c_nCurrentKind == ObjectKind::Select)
            doc.RecordUndo(*object, CUndoEntry::kMoved);
        // Drawing tools keep a minimum of 0, so a new object can grow out of its empty starting
        // rectangle. For the select kinds the smallest size is one grid step when snapping,
        // otherwise the object's border width.
        int minimum = 0;
        if (IsSelectKind(c_nCurrentKind))
            minimum = snapping ? grid : GetObjectBorderWidth(*object, true);
        view.InvalidateObject(object);
        object->MoveHandleTo(c_nDragHandle, local.x, local.y, minimum);
        view.InvalidateObject(object);
        view.Host().ShowObjectStatus(object->m_rect, object->m_nKind);
    }
    return true;
}
