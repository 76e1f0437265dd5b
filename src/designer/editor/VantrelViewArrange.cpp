// The drawing order of the selected objects, their alignment and their common size.
#include <algorithm>

#include "designer/editor/DrawObj.h"
#include "designer/editor/ObjectGeometry.h"
#include "designer/editor/UndoEntry.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/model/ObjectKinds.h"

namespace {

// The first object that is not static; static objects are always drawn before it.
CDrawObj* FirstDynamicObject(const CVantrelDoc& document)
{
    const size_t index = document.FindFirstDynamicObject();
    return index == CVantrelDoc::npos ? nullptr : document.Objects()[index].get();
}

CDrawObj* ObjectAt(const CVantrelDoc& document, size_t index)
{
    return index < document.Objects().size() ? document.Objects()[index].get() : nullptr;
}

bool SameGroup(const CDrawObj& a, const CDrawObj& b)
{
    return a.m_nGroupId != CDrawObj::kNoGroup && a.m_nGroupId == b.m_nGroupId;
}

// The nearest object before it outside its group; nullptr at the head.
CDrawObj* PredecessorOutsideGroup(const CVantrelDoc& document, const CDrawObj& object)
{
    for (size_t i = document.IndexOf(&object); i-- > 0;) {
        CDrawObj* other = document.Objects()[i].get();
        if (!SameGroup(*other, object))
            return other;
    }
    return nullptr;
}

// The nearest object after it outside its group; nullptr at the tail.
CDrawObj* SuccessorOutsideGroup(const CVantrelDoc& document, const CDrawObj& object)
{
    const auto& objects = document.Objects();
    for (size_t i = document.IndexOf(&object) + 1; i < objects.size(); ++i)
        if (!SameGroup(*objects[i], object))
            return objects[i].get();
    return nullptr;
}

// A normalised rectangle in the orientation of the object's own corners, so a line keeps
// its direction and a drawn object its corner order.
MaskRect InOrientationOf(const MaskRect& raw, const MaskRect& normalised)
{
    MaskRect r = normalised;
    if (raw.left > raw.right)
        std::swap(r.left, r.right);
    if (raw.top > raw.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

}  // namespace

// ---- Drawing order ----

void CVantrelView::OnObjectToFront()
{
    const std::vector<CDrawObj*> selected = m_selection;
    for (CDrawObj* object : selected) {
        // Static objects go to the frontmost place a static object may have.
        CDrawObj* before = nullptr;
        if (ObjectKind::IsStatic(object->m_nKind)) {
            before = FirstDynamicObject(m_document);
            if (before == object)
                before = nullptr;
        }
        m_document.MoveObjectBefore(object, before);
        InvalidateObject(object);
        m_document.MarkModified(true);
    }
}

void CVantrelView::OnObjectToBack()
{
    // The object itself, not its place: places move as objects are taken out before it.
    CDrawObj* const firstDynamic = FirstDynamicObject(m_document);
    const std::vector<CDrawObj*> selected = m_selection;
    for (CDrawObj* object : selected) {
        if (object == firstDynamic)
            continue;
        if (ObjectKind::IsStatic(object->m_nKind))
            m_document.MoveObjectBefore(object, ObjectAt(m_document, 0));
        else
            m_document.MoveObjectBefore(object, firstDynamic);
        InvalidateObject(object);
        m_document.MarkModified(true);
    }
}

void CVantrelView::OnObjectBackward()
{
    const std::vector<CDrawObj*> selected = m_selection;
    for (CDrawObj* object : selected) {
        // A dynamic object never passes behind a static one.
        if (object == FirstDynamicObject(m_document))
            return;
        CDrawObj* predecessor = PredecessorOutsideGroup(m_document, *object);
        if (!predecessor)
            continue;
        m_document.MoveObjectBefore(object, predecessor);
        InvalidateObject(object);
        m_document.MarkModified(true);
    }
}

void CVantrelView::OnObjectForward()
{
    const std::vector<CDrawObj*> selected = m_selection;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        CDrawObj* object = *it;
        CDrawObj* successor = SuccessorOutsideGroup(m_document, *object);
        if (!successor)
            return;
        // A static object never passes before a dynamic one.
        if (ObjectKind::IsStatic(object->m_nKind) && successor == FirstDynamicObject(m_document))
            continue;
        m_document.MoveObjectBefore(object, ObjectAt(m_document, m_document.IndexOf(successor) + 1));
        InvalidateObject(object);
        m_document.MarkModified(true);
    }
}

// ---- Alignment and size ----

void CVantrelView::MoveObjectBy(CDrawObj& object, int dx, int dy)
{
    m_document.RecordUndo(object, CUndoEntry::kMoved);
    InvalidateObject(&object);
    MaskRect r = object.m_rect;
    r.Offset(dx, dy);
    object.MoveTo(r);
    InvalidateObject(&object);
    m_host.ShowObjectStatus(object.m_rect, object.m_nKind);
}

void CVantrelView::OnAlign(int mode)
{
    const MaskPoint edge = mode == 0 || mode == 2 ? GetSelectionTopLeft() : GetSelectionBottomRight();
    AlignSelection(edge.x, edge.y, mode);
}

void CVantrelView::AlignSelection(int x, int y, int mode)
{
    const bool towardsTopLeft = mode == 0 || mode == 2;
    int lastGroup = CDrawObj::kNoGroup;
    bool grouped = false;
    MaskPoint groupCorner;
    const std::vector<CDrawObj*> selected = m_selection;
    for (CDrawObj* object : selected) {
        const MaskRect r = object->m_rect.Normalized();
        // A group moves as one block: its corner is taken once, before any member moved.
        grouped = object->m_nGroupId != CDrawObj::kNoGroup;
        if (grouped && object->m_nGroupId != lastGroup) {
            groupCorner = towardsTopLeft ? GetSelectionTopLeft(object->m_nGroupId)
                                         : GetSelectionBottomRight(object->m_nGroupId);
            lastGroup = object->m_nGroupId;
        }
        int dx = 0;
        int dy = 0;
        switch (mode) {
        case 0: dx = x - (grouped ? groupCorner.x : r.left); break;
        case 1: dx = x - (grouped ? groupCorner.x : r.right); break;
        case 2: dy = y - (grouped ? groupCorner.y : r.bottom); break;
        case 3: dy = y - (grouped ? groupCorner.y : r.top); break;
        default: return;
        }
        if (dx != 0 || dy != 0)
            MoveObjectBy(*object, dx, dy);
    }
    m_document.MarkModified(true);
}

void CVantrelView::MakeSameSize(int mode)
{
    if (m_selection.empty() || (mode != 0 && mode != 1))
        return;
    const MaskRect first = m_selection.front()->m_rect.Normalized();
    const std::vector<CDrawObj*> selected = m_selection;
    for (size_t i = 1; i < selected.size(); ++i) {
        CDrawObj& object = *selected[i];
        MaskRect r = object.m_rect.Normalized();
        const int dw = mode == 0 ? first.Width() - r.Width() : 0;
        const int dh = mode == 1 ? first.Height() - r.Height() : 0;
        if (dw == 0 && dh == 0)
            continue;
        m_document.RecordUndo(object, CUndoEntry::kMoved);
        InvalidateObject(&object);
        // The upper left corner stays; the right and the lower edge end on the mask.
        r.right = std::min(r.right + dw, m_nMaskWidth);
        r.top = std::max(r.top - dh, -m_nMaskHeight);
        object.MoveTo(InOrientationOf(object.m_rect, r));
        NormalizeObjectRect(object, true, m_nMaskWidth, m_nMaskHeight);
        InvalidateObject(&object);
        m_host.ShowObjectStatus(object.m_rect, object.m_nKind);
    }
    m_document.MarkModified(true);
}
