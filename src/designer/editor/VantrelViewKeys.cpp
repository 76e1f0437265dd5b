#include "designer/editor/VantrelView.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "designer/base/MaskObjectGeometry.h"
#include "designer/base/TextResources.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/ObjectGeometry.h"
#include "designer/editor/UndoEntry.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ObjectKinds.h"

namespace {

// Coordinates from a file may lie near the ends of int: the key arithmetic runs wider.
using Wide = int64_t;

constexpr size_t kKeyUndoLimit = 50;

bool IsArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

int ClampToInt(Wide value)
{
    return static_cast<int>(
        std::clamp<Wide>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// "While edge + delta > limit, delta -= step", without stepping.
Wide StepBelow(Wide edge, Wide delta, Wide limit, Wide step)
{
    const Wide over = edge + delta - limit;
    return over > 0 ? delta - (over + step - 1) / step * step : delta;
}

// "While edge + delta < limit, delta += step", without stepping.
Wide StepAbove(Wide edge, Wide delta, Wide limit, Wide step)
{
    const Wide under = limit - (edge + delta);
    return under > 0 ? delta + (under + step - 1) / step * step : delta;
}

// The edges of an object's rectangle whichever way its corners were drawn; y runs
// upward, so the upper edge is the larger y.
struct Edges {
    Wide left;
    Wide right;
    Wide lower;
    Wide upper;
};

Edges EdgesOf(const MaskRect& r)
{
    return {std::min(r.left, r.right), std::max(r.left, r.right), std::min(r.top, r.bottom),
            std::max(r.top, r.bottom)};
}

// A move keeps the object inside the mask, right edge before left, lower before upper,
// so a later object of the selection can override an earlier one.
void BoundMove(const Edges& e, Wide width, Wide height, Wide step, Wide& dx, Wide& dy)
{
    dx = StepBelow(e.right, dx, width, step);
    dx = StepAbove(e.left, dx, 0, step);
    dy = StepAbove(e.lower, dy, -height, step);
    dy = StepBelow(e.upper, dy, 0, step);
}

// A resize moves the right edge by dx and the lower edge down by dy: both stay inside the
// mask, and neither extent falls below one step.
void BoundResize(const Edges& e, Wide width, Wide height, Wide step, Wide& dx, Wide& dy)
{
    if (e.right + dx > width)
        dx = width - e.right;
    if (e.lower - dy < -height)
        dy = e.lower + height;
    dx = std::max(dx, step - (e.right - e.left));
    dy = std::max(dy, step - (e.upper - e.lower));
}

// A line's end point (its second corner) moves by (dx, -dy) and stays inside the mask.
void BoundLineResize(const MaskRect& r, Wide width, Wide height, Wide& dx, Wide& dy)
{
    dx = std::min(dx, width - r.right);
    dx = std::max<Wide>(dx, -Wide{r.right});
    dy = std::min(dy, Wide{r.bottom} + height);
    dy = std::max<Wide>(dy, r.bottom);
}

// Moves of an edge at x and one at y, corrected so that each lands on the grid line next
// to where it would go, on the side it came from.
void SnapMoves(int grid, int x, int y, Wide& moveX, Wide& moveY)
{
    int mx = ClampToInt(moveX);
    int my = ClampToInt(moveY);
    int ox = 0;
    int oy = 0;
    GetGridOffsets(grid, x, y, &ox, &oy, false, &mx, &my, false);
    moveX = mx;
    moveY = my;
}

MaskRect MovedRect(MaskRect r, Wide dx, Wide dy)
{
    return {ClampToInt(r.left + dx), ClampToInt(r.top + dy), ClampToInt(r.right + dx), ClampToInt(r.bottom + dy)};
}

// The right edge moves by dx and the lower edge down by dy, the upper left corner stays;
// the raw corners keep the way the object was drawn.
MaskRect ResizedRect(MaskRect r, Wide dx, Wide dy, int grid)
{
    int& right = r.right >= r.left ? r.right : r.left;
    int& lower = r.top < r.bottom ? r.top : r.bottom;
    Wide moveX = dx;
    Wide moveY = -dy;
    if (grid > 0)
        SnapMoves(grid, right, lower, moveX, moveY);
    right = ClampToInt(right + moveX);
    lower = ClampToInt(lower + moveY);
    return r;
}

// A line's end point moves by (dx, -dy); its snap takes the x of the end point and the y
// of the start point, as its corners are never normalised.
MaskRect ResizedLine(MaskRect r, Wide dx, Wide dy, int grid)
{
    Wide moveX = dx;
    Wide moveY = -dy;
    if (grid > 0)
        SnapMoves(grid, r.right, r.top, moveX, moveY);
    r.right = ClampToInt(r.right + moveX);
    r.bottom = ClampToInt(r.bottom + moveY);
    return r;
}

// A selection spread far beyond both sides of the mask moves only as far as every corner
// stays a coordinate.
void KeepInIntRange(const std::vector<CDrawObj*>& objects, Wide& dx, Wide& dy)
{
    constexpr Wide kMin = std::numeric_limits<int>::min();
    constexpr Wide kMax = std::numeric_limits<int>::max();
    for (const CDrawObj* object : objects) {
        const Edges e = EdgesOf(object->m_rect);
        dx = std::clamp(dx, kMin - e.left, kMax - e.right);
        dy = std::clamp(dy, kMin - e.lower, kMax - e.upper);
    }
}

bool SkippedByResize(const CDrawObj& object, bool resize)
{
    return resize && object.m_nKind == ObjectKind::Polygon;
}

// The step of a key, kept so that every object of the selection stays inside the mask,
// in the selection's order.
void BoundKeyStep(const std::vector<CDrawObj*>& selection, Wide width, Wide height, bool resize, Wide step, Wide& dx,
                  Wide& dy)
{
    for (const CDrawObj* object : selection) {
        if (SkippedByResize(*object, resize))
            continue;
        if (!resize)
            BoundMove(EdgesOf(object->m_rect), width, height, step, dx, dy);
        else if (object->m_nKind == ObjectKind::Line)
            BoundLineResize(object->m_rect, width, height, dx, dy);
        else
            BoundResize(EdgesOf(object->m_rect), width, height, step, dx, dy);
    }
    if (!resize)
        KeepInIntRange(selection, dx, dy);
}

// The object Tab goes to from the reference: the next one after it in the document, or
// the one before it backward. A group counts as one stop, from its last member forward
// and its first member backward, so that stepping backward gets past a group.
CDrawObj* TabNeighbour(const CVantrelDoc& document, const CDrawObj& reference, bool backward)
{
    const auto& objects = document.Objects();
    size_t index = document.IndexOf(&reference);
    if (index == CVantrelDoc::npos)
        return nullptr;
    if (reference.m_nGroupId != CDrawObj::kNoGroup) {
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->m_nGroupId != reference.m_nGroupId)
                continue;
            index = backward ? std::min(index, i) : std::max(index, i);
        }
    }
    if (backward)
        return index > 0 ? objects[index - 1].get() : nullptr;
    return index + 1 < objects.size() ? objects[index + 1].get() : nullptr;
}

}  // namespace

// ---- Keys ----

bool CVantrelView::OnKeyDown(int key, int count, Qt::KeyboardModifiers keys)
{
    if (key == Qt::Key_Escape) {
        // One path for Escape, whether it comes as a key or as the cancel command.
        OnCancel();
        return true;
    }
    if (!IsArrowKey(key))
        return false;
    const int n = std::max(count, 1);
    const bool resize = keys.testFlag(Qt::ShiftModifier);
    int dx = 0;
    int dy = 0;
    switch (key) {
    case Qt::Key_Left:
        dx = -n;
        break;
    case Qt::Key_Right:
        dx = n;
        break;
    case Qt::Key_Up:
        dy = resize ? -n : n;
        break;
    default:
        dy = resize ? n : -n;
        break;
    }
    if (keys.testFlag(Qt::ControlModifier) && !keys.testFlag(Qt::AltModifier)) {
        dx *= 10;
        dy *= 10;
    }
    MoveSelectionByKey(dx, dy, resize, keys);
    return true;
}

void CVantrelView::MoveSelectionByKey(int keyDx, int keyDy, bool resize, Qt::KeyboardModifiers keys)
{
    if (m_selection.empty())
        return;
    Wide dx = keyDx;
    Wide dy = keyDy;
    Wide step = 1;
    int grid = 0;
    if (IsGridSnapActive(Settings(), keys, &grid)) {
        dx *= grid;
        dy *= grid;
        step = grid;
        if (!resize) {
            const MaskPoint corner = GetSelectionTopLeft();
            SnapMoves(grid, corner.x, corner.y, dx, dy);
        }
    }
    BoundKeyStep(m_selection, m_nMaskWidth, m_nMaskHeight, resize, step, dx, dy);
    // Nothing to do leaves no state, no undo entry and no change mark behind.
    if (dx == 0 && dy == 0)
        return;
    m_document.m_bRedrawAll = 0;
    const std::vector<CDrawObj*> selected = m_selection;
    for (CDrawObj* object : selected) {
        if (SkippedByResize(*object, resize))
            continue;
        const int before = object->m_nEditState;
        object->m_nEditState = resize ? 1 : 2;
        // A held key repeats: only the first step of the run gets an undo entry.
        if (before == 0)
            m_document.RecordUndo(*object, CUndoEntry::kMoved, kKeyUndoLimit);
        if (!resize)
            MoveObjectByKey(*object, MovedRect(object->m_rect, dx, dy));
        else if (object->m_nKind == ObjectKind::Line)
            MoveObjectByKey(*object, ResizedLine(object->m_rect, dx, dy, grid));
        else
            MoveObjectByKey(*object, ResizedRect(object->m_rect, dx, dy, grid));
    }
    ShowSelectionStatus();
}

void CVantrelView::MoveObjectByKey(CDrawObj& object, const MaskRect& rect)
{
    if (rect == object.m_rect)
        return;
    // The old place and the new one are repainted in every view of the mask.
    const std::vector<CDrawObj*> one{&object};
    UpdateThisMasksViews(1, &one);
    object.MoveTo(rect);
    UpdateThisMasksViews(1, &one);
}

bool CVantrelView::OnKeyUp(int key, bool autoRepeat, Qt::KeyboardModifiers keys)
{
    (void)keys;
    const bool taken = IsArrowKey(key) || key == Qt::Key_Escape;
    // The releases between the repeats of a held key do not end its run.
    if (autoRepeat)
        return taken;
    const std::vector<CDrawObj*> selected = m_selection;
    for (CDrawObj* object : selected) {
        if (object->m_nEditState == 0)
            continue;
        object->m_nEditState = 0;
        // Normalising may move or grow it: both places are repainted.
        InvalidateObject(object);
        NormalizeObjectRect(*object, true, m_nMaskWidth, m_nMaskHeight);
        m_document.MarkModified(true);
        InvalidateObject(object);
    }
    return taken;
}

void CVantrelView::OnTab(bool backward)
{
    CDrawObj* next = nullptr;
    if (!m_selection.empty()) {
        // The most recently added object is where the step starts.
        CDrawObj* reference = m_selection.back();
        Select(nullptr, false);
        next = TabNeighbour(m_document, *reference, backward);
    } else if (!m_document.Objects().empty()) {
        next = backward ? m_document.Objects().back().get() : m_document.Objects().front().get();
    }
    if (next)
        Select(next, false);
}

// ---- Context menu ----

void CVantrelView::OnContextMenu(std::optional<ClientPoint> point)
{
    // The polygon tool with its one polygon selected is drawing it.
    if (CDrawTool::CurrentKind() == ObjectKind::Polygon && m_selection.size() == 1)
        return;
    CDrawTool::SetCurrentKind(0);
    if (!point) {
        m_host.ShowContextMenu(KeyboardMenuPoint());
        return;
    }
    CDrawObj* object = m_document.ObjectAt(ClientToDoc(*point), Settings().render.helpWindowBackground);
    if (object && !IsSelected(*object))
        Select(object, false);
    m_host.UpdateNow();
    m_host.ShowContextMenu(*point);
}

ClientPoint CVantrelView::KeyboardMenuPoint() const
{
    // From the keyboard there is no mouse point: the menu opens at the selection.
    if (m_selection.empty())
        return {0, 0};
    const ClientPoint corner = DocToClient(GetSelectionTopLeft());
    return {std::clamp(corner.x, 0, std::max(0, m_host.ClientWidth() - 1)),
            std::clamp(corner.y, 0, std::max(0, m_host.ClientHeight() - 1))};
}

// ---- Paging ----

int CVantrelView::PageHeight() const
{
    int width = 0;
    int height = 0;
    int pages = 1;
    m_document.GetMaskSize(&width, &height, &pages);
    return std::max(1, m_nMaskHeight / std::max(1, pages));
}

bool CVantrelView::CanPreviousPage() const
{
    return m_document.m_nPages > 1 && m_host.ScrollPosition().y > 0;
}

bool CVantrelView::CanNextPage() const
{
    // The scroll position is in pixels of the zoomed view, the mask height is not.
    return m_document.m_nPages > 1 && m_host.ScrollPosition().y + m_host.ClientHeight() < m_nMaskHeight;
}

void CVantrelView::OnPreviousPage()
{
    if (!CanPreviousPage())
        return;
    const int page = PageHeight();
    const ClientPoint scroll = m_host.ScrollPosition();
    const int y = scroll.y / page * page;
    m_host.ScrollTo({scroll.x, std::max(0, y - page)});
}

void CVantrelView::OnNextPage()
{
    if (!CanNextPage())
        return;
    const int page = PageHeight();
    const ClientPoint scroll = m_host.ScrollPosition();
    const int y = scroll.y / page * page;
    m_host.ScrollTo({scroll.x, y + page});
}

// ---- Cancel and embedded items ----

bool CVantrelView::IsDrawingPolygon() const
{
    return CDrawTool::CurrentKind() == ObjectKind::Polygon && m_selection.size() == 1 &&
           m_selection.front()->m_nKind == ObjectKind::Polygon;
}

void CVantrelView::OnCancel()
{
    if (IsDrawingPolygon())
        EndPolygon();
    m_host.SetCapture(false);
    if (CDrawTool* tool = FindDrawTool(CDrawTool::CurrentKind()))
        tool->OnCancel();
    CDrawTool::SetCurrentKind(0);
}
