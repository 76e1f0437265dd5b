/*
 * Gives mask objects their shared behaviour: a rectangle, outline and fill as palette indexes, a
 * group id, and at most one property record chosen by kind. Y grows upward, so top is normally the
 * larger value, but dragging can swap edges; code that needs ordered edges normalises first.
 * Serialize reads the record before the rectangle and converts old curve records once both are
 * known. While an object is selected, HitTest names the handle under a point, and MoveHandleTo
 * turns a drag of that handle into a new rectangle for MoveTo, which marks the document modified.
 */
#include "designer/editor/DrawObj.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <QPainter>

#include "designer/editor/MaskDC.h"
#include "designer/editor/PanelCoordinates.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VersionGates.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfText.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfTimeDate.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"
#include "platform/Archive.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr int kHandleBoxSize = 6;
// Masks up to 1.58 held a count of values where the curve record now has pixels per value.
constexpr uint16_t kLastMinorWithCurveValueCount = 58;
constexpr int kCurveRaisedFrameWidth = 6;
constexpr int kCurveLineFrameWidth = 2;
constexpr int kCurveYScaleWidth = 14;
constexpr int32_t kCurveYScaleBit = 0x2;

// The cast is unchecked, so the caller must have matched Record to the record's Kind() first.
template <class Record>
std::unique_ptr<CVfObject> Copy(const CVfObject& record)
{
    auto copy = std::make_unique<Record>();
    copy->Assign(static_cast<const Record&>(record));
    return copy;
}

}  // namespace

// Null is a normal answer: Line, Polygon and RoundedRectangle have no case here, and their objects
// start with an empty m_properties. A kind that gains a record needs a case in CopyPropertyRecord
// as well, or copying its record yields null.
std::unique_ptr<CVfObject> CreatePropertyRecord(int kind)
{
    switch (kind) {
    case ObjectKind::Text: return std::make_unique<CVfText>(1);
    case ObjectKind::Bitmap: return std::make_unique<CVfBitmap>(1);
    case ObjectKind::MaskChange: return std::make_unique<CVfMaskChange>(1);
    case ObjectKind::Button: return std::make_unique<CVfBtn>(1);
    case ObjectKind::Switch: return std::make_unique<CVfSwitch>(1);
    case ObjectKind::FlagDisplay: return std::make_unique<CVfFlagDisplay>(1);
    case ObjectKind::ValueDisplay: return std::make_unique<CVfValueDisplay>(1);
    case ObjectKind::ValueEntry: return std::make_unique<CVfValueEntry>(1);
    case ObjectKind::Bargraph: return std::make_unique<CVfBargraph>();
    case ObjectKind::CurveDiagram: return std::make_unique<CVfCurveDiagram>(1);
    case ObjectKind::Recipe: return std::make_unique<CVfRecipe>(1);
    case ObjectKind::FunctionKey: return std::make_unique<CVfFctKey>(1);
    case ObjectKind::ErrorWindow: return std::make_unique<CVfErrWindow>();
    case ObjectKind::TextDisplay: return std::make_unique<CVfTextDisplay>(1);
    case ObjectKind::TimeDate: return std::make_unique<CVfTimeDate>(1);
    case ObjectKind::HelpButton: return std::make_unique<CVfHelpBtn>(1);
    case ObjectKind::HelpWindow: return std::make_unique<CVfHelpWnd>(1);
    default: return nullptr;
    }
}

// Chooses by the record's own Kind(), not by the kind of the object holding it, so it also works
// for a record that stands alone. The result is a separate object owned by the caller.
std::unique_ptr<CVfObject> CopyPropertyRecord(const CVfObject& record)
{
    switch (record.Kind()) {
    case ObjectKind::Text: return Copy<CVfText>(record);
    case ObjectKind::Bitmap: return Copy<CVfBitmap>(record);
    case ObjectKind::MaskChange: return Copy<CVfMaskChange>(record);
    case ObjectKind::Button: return Copy<CVfBtn>(record);
    case ObjectKind::Switch: return Copy<CVfSwitch>(record);
    case ObjectKind::FlagDisplay: return Copy<CVfFlagDisplay>(record);
    case ObjectKind::ValueDisplay: return Copy<CVfValueDisplay>(record);
    case ObjectKind::ValueEntry: return Copy<CVfValueEntry>(record);
    case ObjectKind::Bargraph: return Copy<CVfBargraph>(record);
    case ObjectKind::CurveDiagram: return Copy<CVfCurveDiagram>(record);
    case ObjectKind::Recipe: return Copy<CVfRecipe>(record);
    case ObjectKind::FunctionKey: return Copy<CVfFctKey>(record);
    case ObjectKind::ErrorWindow: return Copy<CVfErrWindow>(record);
    case ObjectKind::TextDisplay: return Copy<CVfTextDisplay>(record);
    case ObjectKind::TimeDate: return Copy<CVfTimeDate>(record);
    case ObjectKind::HelpButton: return Copy<CVfHelpBtn>(record);
    case ObjectKind::HelpWindow: return Copy<CVfHelpWnd>(record);
    default: return nullptr;
    }
}

void UnionObjectRect(const CDrawObj& object, MaskRect& rect)
{
    rect = MaskRect::Union(rect, object.m_rect.Normalized());
}

uint64_t CDrawObj::NextId()
{
    // Numbering starts at 1, and the atomic counter keeps ids distinct across threads. Serialize
    // does not store the id, so it identifies an object only within the running program.
    static std::atomic<uint64_t> next{1};
    return next++;
}

CDrawObj::CDrawObj() : m_id(NextId())
{
    // The colours are indexes into the current palette, not RGB values, so the model context must
    // be usable before an object is built.
    const ModelContext& context = GetModelContext();
    m_line.color = static_cast<uint32_t>(context.GetNearestPaletteColor(kBlack));
    m_fill.color = static_cast<uint32_t>(context.GetNearestPaletteColor(kLightGrey));
}

CDrawObj::CDrawObj(const MaskRect& rect, int kind) : CDrawObj()
{
    m_rect = rect;
    m_nKind = kind;
    if (auto record = CreatePropertyRecord(kind))
        m_properties.push_back(std::move(record));
}

CDrawObj::~CDrawObj() = default;

// Replaces the old record instead of adding to it, which keeps to the single record that Serialize
// accepts on loading. Null leaves the object without one.
void CDrawObj::SetProperties(std::unique_ptr<CVfObject> record)
{
    m_properties.clear();
    if (record)
        m_properties.push_back(std::move(record));
}

void CDrawObj::MarkModified()
{
    if (m_pDoc)
        m_pDoc->MarkModified(true);
}

// One sequence serves both directions, so the order and widths here are the stored format. The two
// flags travel as 16-bit words through locals; copying them back at the end matters for loading.
void CDrawObj::ExchangeOutlineAndFill(platform::Archive& archive)
{
    uint16_t hasLine = static_cast<uint16_t>(m_bHasLine);
    archive.Exchange(hasLine);
    archive.Exchange(m_line.style);
    archive.Exchange(m_line.widthX);
    archive.Exchange(m_line.widthY);
    archive.Exchange(m_line.color);
    uint16_t filled = static_cast<uint16_t>(m_bFilled);
    archive.Exchange(filled);
    archive.Exchange(m_fill.style);
    archive.Exchange(m_fill.color);
    archive.Exchange(m_fill.hatch);
    m_bHasLine = hasLine;
    m_bFilled = filled;
}

// Storing writes the class reference and id even for an ungrouped object, matching the format bit
// that Serialize sets each time. On loading, a clear bit means neither is in the archive, so
// reading them would consume the data that follows.
void CDrawObj::ExchangeGroupId(platform::Archive& archive, uint16_t kindWord)
{
    if (archive.IsStoring()) {
        archive.WriteClassReference("CDrawObj", kBaseSchema);
        archive.WriteI32(m_nGroupId);
        return;
    }
    m_nGroupId = kNoGroup;
    if (!(kindWord & kGroupedFormatBit))
        return;
    if (archive.ReadClassReference("CDrawObj") >= 1)
        m_nGroupId = archive.ReadI32();
    // Ids outside the table of groups would index beyond it later.
    if (m_nGroupId < 0 || m_nGroupId > kMaxGroupId)
        m_nGroupId = kNoGroup;
}

void CDrawObj::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteObjectArray(m_properties);
    } else {
        const size_t start = archive.Position();
        auto records = archive.ReadObjectArray<CVfObject>();
        if (records.size() > 1)
            throw platform::ArchiveError("object at offset " + std::to_string(start) + " with more than one record");
        // Both checks come before the assignment, so a refused archive leaves the object's present
        // record in place.
        platform::RequireEveryObject(records, "object with a null record at offset " + std::to_string(start));
        m_properties = std::move(records);
        m_pDoc = archive.DocumentAs<CVantrelDoc>();
    }
    archive.Exchange(m_rect.left);
    archive.Exchange(m_rect.top);
    archive.Exchange(m_rect.right);
    archive.Exchange(m_rect.bottom);
    // The kind shares its word with the format bit. Loading overwrites this starting value;
    // m_nKind then takes the masked kind, while kindWord keeps the bit that ExchangeGroupId needs.
    uint16_t kindWord = static_cast<uint16_t>((m_nKind & kKindMask) | kGroupedFormatBit);
    archive.Exchange(kindWord);
    m_nKind = kindWord & kKindMask;
    ExchangeOutlineAndFill(archive);
    ExchangeGroupId(archive, kindWord);
    // Runs last because the conversion needs both the record and the rectangle's width.
    if (gates::UpTo(archive, kLastMinorWithCurveValueCount))
        ConvertOldCurveRecord();
}

// In these masks the record held the number of values shown across the plot; it becomes
// the pixels per value of the plot's inner width. Keyed on the record's class, since the
// oldest masks number their kinds one lower.
void CDrawObj::ConvertOldCurveRecord()
{
    auto* curve = PropertiesAs<CVfCurveDiagram>();
    if (!curve)
        return;
    // Any stored coordinates give a width: it is taken in 64 bits, and the result fits the
    // record's 32-bit field.
    int64_t width = std::llabs(int64_t{m_rect.right} - m_rect.left);
    // Head styles other than 0 and 1 take nothing off the width.
    if (curve->m_headStyle == 0)
        width -= kCurveRaisedFrameWidth;
    else if (curve->m_headStyle == 1)
        width -= kCurveLineFrameWidth;
    if (curve->m_axisByte & kCurveYScaleBit)
        width -= kCurveYScaleWidth;
    const int valueCount = curve->m_timeDivider;
    // With head style 0, a y scale, a width of 320 and 50 values, 320 - 6 - 14 = 300 leaves 6
    // pixels per value. A count of 0 or less gives 1, and the clamp raises a quotient below 1, as
    // from a plot narrower than its count, to 1 as well.
    const int64_t pixelsPerValue = valueCount > 0 ? width / valueCount : 1;
    curve->m_timeDivider = static_cast<int>(std::clamp<int64_t>(pixelsPerValue, 1, std::numeric_limits<int32_t>::max()));
    curve->m_timeFactor = 1;
}

// Handles count clockwise from 1 at the upper left of an unmirrored rectangle; other numbers give
// that corner too. HandleBox, GetHandleCursor and MoveHandleTo rely on the same numbering, so it
// has to change in all of them together.
MaskPoint CDrawObj::GetHandle(int handle) const
{
    const int centerX = m_rect.left + (m_rect.right - m_rect.left) / 2;
    const int centerY = m_rect.top + (m_rect.bottom - m_rect.top) / 2;
    switch (handle) {
    case 2: return {centerX, m_rect.top};
    case 3: return {m_rect.right, m_rect.top};
    case 4: return {m_rect.right, centerY};
    case 5: return {m_rect.right, m_rect.bottom};
    case 6: return {centerX, m_rect.bottom};
    case 7: return {m_rect.left, m_rect.bottom};
    case 8: return {m_rect.left, centerY};
    default: return {m_rect.left, m_rect.top};
    }
}

// Corner and edge boxes lie inside the rectangle, flush with its edges, whichever way round the
// edges are stored. The box returned has the smaller y in top, unlike an ordinary mask rectangle.
MaskRect CDrawObj::HandleBox(int handle) const
{
    const MaskRect& r = m_rect;
    const int centerX = std::min(r.left, r.right) + std::abs(r.Width()) / 2;
    const int centerY = std::min(r.top, r.bottom) + std::abs(r.Height()) / 2;
    const bool onLeft = handle == 1 || handle == 7 || handle == 8;
    const bool onRight = handle == 3 || handle == 4 || handle == 5;
    const bool onTop = handle == 1 || handle == 2 || handle == 3;
    const bool onBottom = handle == 5 || handle == 6 || handle == 7;
    MaskRect box;
    if (onLeft) {
        box.left = r.left < r.right ? r.left : r.left - kHandleBoxSize;
    } else if (onRight) {
        box.left = r.left < r.right ? r.right - kHandleBoxSize : r.right;
    } else {
        box.left = centerX - kHandleBoxSize / 2;
    }
    box.right = box.left + kHandleBoxSize;
    if (onTop) {
        // For top 100 and bottom 40 the upper box runs from 94 to 100 and the lower one from 40 to
        // 46.
        box.top = r.top < r.bottom ? r.top : r.top - kHandleBoxSize;
    } else if (onBottom) {
        box.top = r.top < r.bottom ? r.bottom - kHandleBoxSize : r.bottom;
    } else {
        box.top = centerY - kHandleBoxSize / 2;
    }
    box.bottom = box.top + kHandleBoxSize;
    return box;
}

// The result depends on selected: a handle number or 0 for a selected object, whose interior does
// not count, and otherwise 1 inside the rectangle and 0 outside. Where the boxes of a small object
// overlap, the lowest handle number wins.
int CDrawObj::HitTest(MaskPoint point, bool selected) const
{
    if (selected) {
        for (int handle = 1; handle <= GetHandleCount(); ++handle) {
            const MaskRect box = HandleBox(handle);
            // The y comparisons look reversed against the object test below because HandleBox
            // stores the smaller y in top. Both tests count the upper and left edges and leave out
            // the lower and right ones.
            if (point.x >= box.left && point.x < box.right && point.y > box.top && point.y <= box.bottom)
                return handle;
        }
        return 0;
    }
    return point.x >= m_rect.left && point.x < m_rect.right && point.y > m_rect.bottom && point.y <= m_rect.top;
}

MaskRect CDrawObj::DrawnBounds() const
{
    return WidenedForDrawing(m_rect.Normalized(), m_line.widthX);
}

MaskRect CDrawObj::WidenedForDrawing(MaskRect bounds, int lineWidth)
{
    // Half the pen of a line lies outside its end points, and frames and bevels reach a
    // unit past the rectangle: a margin of the whole pen and a few units holds both.
    constexpr int kFrameMargin = 4;
    constexpr int kWidestPen = 1 << 16;
    // A width of 3 gives a margin of 7. The clamp keeps a negative width from eating into the
    // frame margin and a huge one from overflowing the sum.
    const int margin = std::clamp(lineWidth, 0, kWidestPen) + kFrameMargin;
    bounds.Inflate(margin, margin);
    return bounds;
}

bool CDrawObj::Intersects(const MaskRect& rect) const
{
    // Either rectangle may have swapped edges, such as a selection frame dragged upward, so both
    // are ordered before they are intersected.
    return !MaskRect::Intersection(m_rect.Normalized(), rect.Normalized()).IsEmpty();
}

Qt::CursorShape CDrawObj::GetHandleCursor(int handle) const
{
    // Dragging a line's end can turn it in any direction, so no resize arrow would fit.
    if (m_nKind == ObjectKind::Line)
        return Qt::SizeAllCursor;
    // Mirroring in one axis swaps the diagonals, while mirroring in both cancels out. With only
    // top and bottom swapped, handle 1 sits at the lower left and needs the arrow that rises to
    // the right.
    const bool mirrored = (m_rect.bottom > m_rect.top) != (m_rect.left > m_rect.right);
    switch (handle) {
    case 2:
    case 6: return Qt::SizeVerCursor;
    case 4:
    case 8: return Qt::SizeHorCursor;
    case 3:
    case 7: return mirrored ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    default: return mirrored ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor;
    }
}

// An index kept across a palette change could show a different colour, so both are translated from
// the old palette to the new one. They pass through signed locals because the remapping rewrites
// them through int32_t pointers.
void CDrawObj::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    int32_t line = static_cast<int32_t>(m_line.color);
    int32_t fill = static_cast<int32_t>(m_fill.color);
    int32_t* const indexes[] = {&line, &fill};
    GetModelContext().RemapPaletteIndexes(oldPalette, newPalette, indexes);
    m_line.color = static_cast<uint32_t>(line);
    m_fill.color = static_cast<uint32_t>(fill);
}

void CDrawObj::SetLineColor(uint32_t index)
{
    m_line.color = index;
    MarkModified();
}

void CDrawObj::SetFillColor(uint32_t index)
{
    m_fill.color = index;
    MarkModified();
}

void CDrawObj::SetLineWidth(int width)
{
    // An object without an outline keeps its old width. DrawnBounds derives its margin from
    // widthX, so a new width also changes the area the object is taken to cover.
    if (m_bHasLine)
        m_line.widthX = width;
}

void CDrawObj::MoveTo(const MaskRect& rect)
{
    // A drag that ends where it began must not mark the document modified.
    if (rect == m_rect)
        return;
    m_rect = rect;
    MarkModified();
}

namespace {

// One edge moved by a handle kept at least `minimum` from the opposite edge, on the side
// the moved edge lay before.
void KeepMinimum(int& moved, int opposite, int oldMoved, int oldOpposite, int minimum)
{
    if (std::abs(moved - opposite) >= minimum)
        return;
    // With left 10, right 50 and a minimum of 8, a left edge dragged to 47 or 55 lands on 42.
    // Dragged to 60 it is far enough away to stay there, which leaves the rectangle mirrored.
    moved = oldMoved < oldOpposite ? oldOpposite - minimum : oldOpposite + minimum;
}

}  // namespace

// Works on a copy and hands it to MoveTo once, so the comparison with the old rectangle sees the
// final result after the minimum is applied. A corner handle moves two edges, the middle handles
// one, and unlisted numbers act as handle 1.
void CDrawObj::MoveHandleTo(int handle, int x, int y, int minimumSize)
{
    MaskRect rect = m_rect;
    const MaskRect old = m_rect;
    bool movedLeft = false, movedRight = false, movedTop = false, movedBottom = false;
    switch (handle) {
    case 2: rect.top = y; movedTop = true; break;
    case 3: rect.right = x; rect.top = y; movedRight = movedTop = true; break;
    case 4: rect.right = x; movedRight = true; break;
    case 5: rect.right = x; rect.bottom = y; movedRight = movedBottom = true; break;
    case 6: rect.bottom = y; movedBottom = true; break;
    case 7: rect.left = x; rect.bottom = y; movedLeft = movedBottom = true; break;
    case 8: rect.left = x; movedLeft = true; break;
    default: rect.left = x; rect.top = y; movedLeft = movedTop = true; break;
    }
    // Lines are exempt because a horizontal or vertical one has no extent along one axis. A
    // minimum of 0 or less switches the limit off for other kinds too.
    if (minimumSize > 0 && m_nKind != ObjectKind::Line) {
        if (movedLeft)
            KeepMinimum(rect.left, rect.right, old.left, old.right, minimumSize);
        if (movedRight)
            KeepMinimum(rect.right, rect.left, old.right, old.left, minimumSize);
        if (movedTop)
            KeepMinimum(rect.top, rect.bottom, old.top, old.bottom, minimumSize);
        if (movedBottom)
            KeepMinimum(rect.bottom, rect.top, old.bottom, old.top, minimumSize);
    }
    MoveTo(rect);
}

CDrawObj* CDrawObj::Clone(CVantrelDoc& doc) const
{
    return doc.AddCopy(MakeCopy());
}

// Takes over only the look and the rectangle. Kind, property record, group, document and id stay
// those of this object, so a full copy has to set what it needs of them separately.
void CDrawObj::CopyAttributes(const CDrawObj& source)
{
    m_bHasLine = source.m_bHasLine;
    m_line = source.m_line;
    m_bFilled = source.m_bFilled;
    m_fill = source.m_fill;
    m_rect = source.m_rect;
}

namespace {

constexpr int kTrackerSelected = 1;
constexpr int kTrackerActive = 2;
constexpr int kGroupedInset = 2;

void InvertBox(QPainter& painter, const MaskRect& box)
{
    // The colour has no effect under the inverting mode that DrawTracker sets: the result depends
    // only on the pixels already there. Without that mode this would paint plain white boxes.
    painter.fillRect(ToPanelRect(box), Qt::white);
}

}  // namespace

void CDrawObj::DrawTracker(const MaskDC& dc, int state) const
{
    if (state != kTrackerSelected && state != kTrackerActive)
        return;
    QPainter& painter = *dc.painter;
    painter.save();
    // Inverted handles show up against light and dark pictures alike, and drawing them a second
    // time in the same place restores the pixels. The surrounding save and restore keep the mode
    // from leaking into later drawing.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (int handle = 1; handle <= GetHandleCount(); ++handle) {
        MaskRect box;
        // Points of polygons and the corner of a rounded rectangle get a box centred on them.
        if (m_nKind == ObjectKind::Polygon || (m_nKind == ObjectKind::RoundedRectangle && handle == 9)) {
            const MaskPoint point = GetHandle(handle);
            // Three units on either side plus the point's own unit make a box of 7, so the point
            // lies exactly in the middle.
            box = {point.x - 3, point.y - 3, point.x + 4, point.y + 4};
        } else {
            box = HandleBox(handle).Normalized();
        }
        InvertBox(painter, box);
        if (m_nGroupId != kNoGroup) {
            // Inverting the inner part again restores it, so handles of grouped objects appear
            // hollow: a box of 6 keeps a frame 2 units wide around an untouched 2 by 2 centre.
            box.Inflate(-kGroupedInset, -kGroupedInset);
            if (!box.IsEmpty())
                InvertBox(painter, box);
        }
    }
    painter.restore();
}
