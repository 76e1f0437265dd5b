// Copy, cut and paste of mask objects through the clipboard's object format.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "designer/base/TextResources.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/DrawPoly.h"
#include "designer/editor/ObjectClipboard.h"
#include "designer/editor/ObjectGeometry.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/VantrelView.h"
#include "designer/model/ModelContext.h"

namespace {

// Each paste moves on from the last by this much.
constexpr int64_t kPasteStep = 10;

MaskPoint g_pasteOffset;

int ClampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A rectangle in 64 bits, normalised, so coordinates read from the clipboard cannot
// overflow its extents.
struct Span {
    int64_t left = 0;
    int64_t lower = 0;
    int64_t right = 0;
    int64_t upper = 0;

    static Span Of(const MaskRect& r)
    {
        return {std::min<int64_t>(r.left, r.right), std::min<int64_t>(r.top, r.bottom),
                std::max<int64_t>(r.left, r.right), std::max<int64_t>(r.top, r.bottom)};
    }
    int64_t Width() const { return right - left; }
    int64_t Height() const { return upper - lower; }
    bool IsEmpty() const { return right <= left || upper <= lower; }

    // An empty one adds nothing, as rectangle unions do.
    static Span Union(const Span& a, const Span& b)
    {
        if (a.IsEmpty())
            return b;
        if (b.IsEmpty())
            return a;
        return {std::min(a.left, b.left), std::min(a.lower, b.lower), std::max(a.right, b.right),
                std::max(a.upper, b.upper)};
    }
};

// An object wider or taller than the mask loses the excess at its right and lower side.
// A polygon's bounds follow its points, so it keeps its size.
void ShrinkToMask(CDrawObj& object, int64_t width, int64_t height)
{
    if (dynamic_cast<CDrawPoly*>(&object))
        return;
    MaskRect& r = object.m_rect;
    const Span span = Span::Of(r);
    if (span.Width() > width) {
        if (r.left <= r.right)
            r.right = ClampToInt(r.left + width);
        else
            r.left = ClampToInt(r.right + width);
    }
    if (span.Height() > height) {
        if (r.top >= r.bottom)
            r.bottom = ClampToInt(r.top - height);
        else
            r.top = ClampToInt(r.bottom - height);
    }
}

void MoveObject(CDrawObj& object, int64_t dx, int64_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    MaskRect r = object.m_rect;
    r.left = ClampToInt(r.left + dx);
    r.right = ClampToInt(r.right + dx);
    r.top = ClampToInt(r.top + dy);
    r.bottom = ClampToInt(r.bottom + dy);
    object.MoveTo(r);
}

// How far an object must move so that the block of the pasted objects so far and the object
// together are no wider than the mask: towards the block, by the whole overshoot. That is
// where steps of at most 10, and never more than what is still over, end; steps of a fixed
// 10 could pass the place and swing back and forth for ever.
int64_t FitShift(int64_t overshoot, bool objectStartsFirst)
{
    if (overshoot <= 0)
        return 0;
    return objectStartsFirst ? overshoot : -overshoot;
}

// Shrinks and moves the pasted objects so that, together, they fit the mask; their union.
Span FitPastedObjects(std::vector<std::unique_ptr<CDrawObj>>& objects, int width, int height)
{
    Span block;
    for (auto& object : objects) {
        ShrinkToMask(*object, width, height);
        const Span own = Span::Of(object->m_rect);
        const Span both = Span::Union(block, own);
        // A polygon larger than the mask (or a block holding one) cannot get smaller.
        const int64_t fitWidth = std::max({int64_t{width}, own.Width(), block.Width()});
        const int64_t fitHeight = std::max({int64_t{height}, own.Height(), block.Height()});
        const int64_t dx = FitShift(both.Width() - fitWidth, own.left <= block.left);
        const int64_t dy = FitShift(both.Height() - fitHeight, own.lower <= block.lower);
        MoveObject(*object, dx, dy);
        block = Span::Union(block, Span::Of(object->m_rect));
    }
    return block;
}

// The offset of this paste from the last one: 10 lower while the block stays on the mask,
// else 10 further right, else back to the top edge, else back to the left edge.
MaskPoint NextPasteOffset(const Span& block, MaskPoint last, int width, int height)
{
    const int64_t ox = last.x;
    const int64_t oy = last.y;
    if (block.lower + oy - kPasteStep > -height && block.upper + oy - kPasteStep <= 0)
        return {0, ClampToInt(oy - kPasteStep)};
    if (block.right + ox + kPasteStep < width && block.left + ox + kPasteStep >= 0)
        return {ClampToInt(ox + kPasteStep), 0};
    if (block.upper + oy + kPasteStep <= 0 && block.lower + oy + kPasteStep > -height)
        return {0, ClampToInt(block.upper < 0 ? -block.upper : block.upper)};
    if (block.right + ox - kPasteStep >= 0 && block.left + ox - kPasteStep < width)
        return {ClampToInt(block.left < 0 ? block.left : -block.left), 0};
    return {0, 0};
}

// Steps of 10 back until the block's right edge is inside the mask and its lower edge
// above the mask's bottom.
MaskPoint KeepOnMask(const Span& block, MaskPoint offset, int width, int height)
{
    int64_t ox = offset.x;
    int64_t oy = offset.y;
    const int64_t overRight = block.right + ox - width;
    if (overRight > 0)
        ox -= kPasteStep * ((overRight + kPasteStep - 1) / kPasteStep);
    const int64_t belowBottom = -height - (block.lower + oy);
    if (belowBottom > 0)
        oy += kPasteStep * ((belowBottom + kPasteStep - 1) / kPasteStep);
    return {ClampToInt(ox), ClampToInt(oy)};
}

void OffsetPastedObject(CDrawObj& object, const MaskPoint& offset)
{
    if (auto* polygon = dynamic_cast<CDrawPoly*>(&object)) {
        std::vector<MaskPoint> points = polygon->Points();
        for (MaskPoint& point : points) {
            point.x = ClampToInt(int64_t{point.x} + offset.x);
            point.y = ClampToInt(int64_t{point.y} + offset.y);
        }
        polygon->SetPoints(std::move(points));
        polygon->RecalcBounds();
        return;
    }
    MaskRect& r = object.m_rect;
    r.left = ClampToInt(int64_t{r.left} + offset.x);
    r.right = ClampToInt(int64_t{r.right} + offset.x);
    r.top = ClampToInt(int64_t{r.top} + offset.y);
    r.bottom = ClampToInt(int64_t{r.bottom} + offset.y);
}

}  // namespace

MaskPoint CVantrelView::PasteOffset()
{
    return g_pasteOffset;
}

void CVantrelView::SetPasteOffset(const MaskPoint& offset)
{
    g_pasteOffset = offset;
}

bool CVantrelView::OnEditCopy()
{
    m_copyScrollPos = m_host.ScrollPosition();
    const std::vector<const CDrawObj*> objects(m_selection.begin(), m_selection.end());
    if (!m_host.SetClipboardObjects(ObjectClipboard::WriteObjects(objects))) {
        m_host.ShowMessage(LoadResString(43402), false);
        return false;
    }
    g_pasteOffset = {0, 0};
    return true;
}

void CVantrelView::OnEditCut()
{
    if (m_selection.empty() || !OnEditCopy())
        return;
    OnEditClear();
    // The next paste then puts the objects back where they were.
    g_pasteOffset.x -= static_cast<int>(kPasteStep);
    g_pasteOffset.y += static_cast<int>(kPasteStep);
}

bool CVantrelView::ReadClipboardObjects(const std::vector<uint8_t>& bytes, int version,
                                        std::vector<std::unique_ptr<CDrawObj>>& objects)
{
    objects.clear();
    const char* format = version == 140 ? ObjectClipboard::kOldFormat
                         : version == 300 ? ObjectClipboard::kCurrentFormat
                                          : nullptr;
    return format && ObjectClipboard::ReadObjects(format, bytes, m_document, &objects);
}

void CVantrelView::RenumberPastedGroups(const std::vector<std::unique_ptr<CDrawObj>>& objects)
{
    std::map<int, int> newIds;
    std::vector<int> taken;
    int start = 1;
    for (const auto& object : objects) {
        const int old = object->m_nGroupId;
        if (old == CDrawObj::kNoGroup || newIds.count(old))
            continue;
        int id = m_document.GetNextGroupId(start);
        // The search comes round to an id given to an earlier group only when no other is free.
        if (id > CDrawObj::kMaxGroupId || std::find(taken.begin(), taken.end(), id) != taken.end()) {
            id = CDrawObj::kNoGroup;
        } else {
            taken.push_back(id);
            start = id + 1;
        }
        newIds[old] = id;
    }
    for (const auto& object : objects)
        if (object->m_nGroupId != CDrawObj::kNoGroup)
            object->m_nGroupId = newIds[object->m_nGroupId];
}

void CVantrelView::OnEditPaste()
{
    const ClientPoint scroll = m_host.ScrollPosition();
    InvalidateSelection();
    m_selection.clear();
    std::vector<uint8_t> bytes;
    int version = 0;
    if (!m_host.GetClipboardObjects(&bytes, &version)) {
        m_host.ShowMessage(LoadResString(840), true);
        ShowSelectionStatus();
        return;
    }
    std::vector<std::unique_ptr<CDrawObj>> objects;
    if (!ReadClipboardObjects(bytes, version, objects)) {
        m_host.ShowMessage(LoadResString(43403), false);
        ShowSelectionStatus();
        return;
    }
    RenumberPastedGroups(objects);
    const Span block = FitPastedObjects(objects, m_nMaskWidth, m_nMaskHeight);
    MaskPoint offset = NextPasteOffset(block, g_pasteOffset, m_nMaskWidth, m_nMaskHeight);
    if (scroll != m_copyScrollPos) {
        // Scrolled since the copy: the window's pixels taken as mask units, as ever.
        offset = {scroll.x, -scroll.y};
        m_copyScrollPos = scroll;
    }
    offset = KeepOnMask(block, offset, m_nMaskWidth, m_nMaskHeight);
    g_pasteOffset = offset;
    PlacePastedObjects(objects, offset);
    ShowSelectionStatus();
    m_document.MarkModified(true);
    UpdateThisMasksViews(2, &m_selection);
}

void CVantrelView::PlacePastedObjects(std::vector<std::unique_ptr<CDrawObj>>& objects, const MaskPoint& offset)
{
    for (auto& object : objects) {
        std::string refusal;
        if (!CheckObjectReference(m_document.m_nMaskMode, *object, GetModelContext().GetFuncs(), &refusal)) {
            m_host.ShowMessage(refusal.empty() ? LoadResString(43400) : refusal, true);
            continue;
        }
        OffsetPastedObject(*object, offset);
        CDrawObj* placed = object.get();
        // A refused object (the document said why) stays in the list and goes with it.
        if (!m_document.AddObject(object))
            continue;
        m_document.RegisterObjectTagUses(*placed);
        m_selection.push_back(placed);
    }
}
