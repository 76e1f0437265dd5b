/*
 * Paints a bargraph from the bytes of its object record and the current value of its tag. Draw
 * widens the value, picks the range it lies in, and sets the start, origin and end members before
 * anything is placed. It then paints the scale when the frame is due, cuts the scale band off the
 * area, turns value and origin into pixel distances, and fills bar and background. Positions count
 * from the edge the bar's direction starts at, so one calculation serves all four directions.
 */
#include "inspector/screen/BargraphObject.h"

#include <algorithm>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/ObjectPainter.h"

namespace {

// Byte offsets into the object's record.
constexpr size_t kTagIndex = 28;
constexpr size_t kTagType = 30;
constexpr size_t kDirection = 31;
constexpr size_t kScalePosition = 32;
constexpr size_t kDivisions = 33;
constexpr size_t kScaleColor = 34;
constexpr size_t kBackColor = 35;
constexpr size_t kBarColors = 36;  // above, between, below
constexpr size_t kKeyCode = 39;
constexpr size_t kBlinkBits = 40;
constexpr size_t kFlags = 41;
// Each reference takes four bytes: a constant in the tag's format, or a tag index in the first two
// bytes and the tag type in the third.
constexpr size_t kStartReference = 42;
constexpr size_t kOriginReference = 46;
constexpr size_t kEndReference = 50;
constexpr uint8_t kReferenceLine = 0x08;
constexpr uint8_t kBoundsFromReferences = 0x80;
constexpr int kScaleBand = 15;

enum Direction { Up = 0, Down = 1, Right = 2, Left = 3 };
enum ScaleSide { NoScale = 0, LeftSide = 1, Below = 2 };

bool IsVertical(const SObjectView& o)
{
    return o.Byte(kDirection) == Up || o.Byte(kDirection) == Down;
}

int16_t S16(int64_t v)
{
    return static_cast<int16_t>(v);
}

void Line(int x1, int y1, int x2, int y2)
{
    g_graphic->DrawLine(x1, y1, x2, y2);
}

// The n - 1 inner tick places dividing the length into n parts, each the remaining length
// over the remaining parts.
template <typename Tick>
void InnerTicks(int from, int length, int parts, Tick tick)
{
    // Dividing what is left anew each time spreads the rounding: a length of 10 in 4 parts gives
    // ticks at 2, 4 and 7. With 0 or 1 parts there are no ticks.
    int at = from;
    int left = length;
    for (int remaining = parts; remaining > 1; --remaining) {
        const int step = left / remaining;
        at += step;
        left -= step;
        tick(at);
    }
}

// A reference is a tag (widened by its format) when its flag bit is set, else a constant
// of the bargraph tag's format.
int64_t ReferenceValue(const SObjectView& o, size_t at, int bit, const STagFormat& own)
{
    if (!((o.Byte(kFlags) >> bit) & 1u))
        return own.Widen(o.Long(at));
    const int type = o.Byte(at + 2);
    const uint16_t index = o.Word(at);
    return TagFormatOf(type, index).Widen(g_tagImage->GetValue(type, index));
}

}  // namespace

// Flag bits 0, 1 and 2 tell for start, origin and end in turn whether the reference is a tag.
void CBargraphObject::ReadBounds(const SObjectView& o, const STagFormat& own)
{
    m_start = ReferenceValue(o, kStartReference, 0, own);
    m_origin = ReferenceValue(o, kOriginReference, 1, own);
    m_end = ReferenceValue(o, kEndReference, 2, own);
}

// Only backgrounds go through this; the bar and the scale keep their own colours when the override
// fills with the disabled colour.
int CBargraphObject::FillColor(const SObjectDraw& d, int color) const
{
    return d.override.FillsWithColor() ? d.override.disabledColor : color;
}

void CBargraphObject::FillBackground(const SObjectDraw& d, const PanelRect& rect) const
{
    g_graphic->SetFillColor(FillColor(d, d.object.Byte(kBackColor)));
    g_graphic->FillRectR(rect);
}

// The rectangle is the inner one. The scale is placed with the inset added back, so it lies at a
// fixed distance from the edge before the inset, while the ticks along the axis divide the inner
// length.
void CBargraphObject::DrawScale(const SObjectDraw& d, const PanelRect& r, int inset) const
{
    const SObjectView& o = d.object;
    FillBackground(d, r);
    const int side = o.Byte(kScalePosition);
    if (side == NoScale)
        return;
    const int parts = o.Byte(kDivisions);
    g_graphic->SetLineSize(1, 1);
    g_graphic->SetColor(o.Byte(kScaleColor));
    if (IsVertical(o)) {
        const bool left = side == LeftSide;
        // With r.x1 - inset at 100, a left scale has its axis at 110, end ticks from 102 to 111
        // and inner ones from 105 to 111. With r.x2 - 1 + inset at 200, a right scale has its axis
        // at 190, end ticks to 199 and inner ones to 196.
        const int axis = left ? r.x1 - inset + 10 : r.x2 - 1 + inset - 10;
        const int endFrom = left ? r.x1 - inset + 2 : axis;
        const int endTo = left ? r.x1 - inset + 11 : r.x2 - 1 + inset - 1;
        const int innerFrom = left ? r.x1 - inset + 5 : axis;
        const int innerTo = left ? endTo : r.x2 - 1 + inset - 4;
        Line(axis, r.y1, axis, r.y2);
        Line(endFrom, r.y1, endTo, r.y1);
        Line(endFrom, r.y2 - 1, endTo, r.y2 - 1);
        InnerTicks(r.y1, r.y2 - r.y1, parts, [&](int y) { Line(innerFrom, y, innerTo, y); });
        return;
    }
    const bool below = side == Below;
    // The same distances turned by a quarter: the scale below is laid out like the right one, the
    // scale above like the left one.
    const int axis = below ? r.y2 - 1 + inset - 10 : r.y1 - inset + 10;
    const int endFrom = below ? axis : r.y1 - inset + 2;
    const int endTo = below ? r.y2 - 1 + inset - 1 : r.y1 - inset + 11;
    const int innerFrom = below ? axis : r.y1 - inset + 5;
    const int innerTo = below ? r.y2 - 1 + inset - 4 : endTo;
    Line(r.x1, axis, r.x2, axis);
    Line(r.x1, endFrom, r.x1, endTo);
    Line(r.x2 - 1, endFrom, r.x2 - 1, endTo);
    InnerTicks(r.x1, r.x2 - r.x1, parts, [&](int x) { Line(x, innerFrom, x, innerTo); });
}

// The side is chosen by the same tests as in DrawScale; the two must agree, or the bar is painted
// over the scale.
CBargraphObject::SBarArea CBargraphObject::GetBarArea(const SObjectView& o, const PanelRect& rect, int inset)
{
    SBarArea area{rect, 0};
    const int side = o.Byte(kScalePosition);
    PanelRect& a = area.rect;
    if (side != NoScale) {
        if (IsVertical(o) && side == LeftSide)
            a.x1 = S16(a.x1 - inset + kScaleBand);
        else if (IsVertical(o))
            a.x2 = S16(a.x2 - inset - kScaleBand);
        else if (side == Below)
            a.y2 = S16(a.y2 - inset - kScaleBand);
        else
            a.y1 = S16(a.y1 - inset + kScaleBand);
    }
    // The length in pixels: x2 and y2 belong to the area.
    area.length = std::max(0, IsVertical(o) ? a.y2 - a.y1 + 1 : a.x2 - a.x1 + 1);
    // An area smaller than the band gets length 0, never a negative one, so every position in it
    // is 0.
    return area;
}

void CBargraphObject::GetBarPositions(int length, int64_t raw, int& origin, int& value) const
{
    origin = 0;
    value = 0;
    // An empty or reversed scale leaves both positions at 0, which shows no bar and keeps the
    // division below from dividing by zero.
    if (m_start >= m_end)
        return;
    // Values outside the scale stop at its ends. With start 0, end 200 and length 100, a value of
    // 50 is placed at 25, 250 at 100 and -5 at 0.
    const auto place = [&](int64_t v) -> int {
        if (v > m_end)
            return length;
        if (v < m_start)
            return 0;
        return static_cast<int>((v - m_start) * length / (m_end - m_start));
    };
    origin = place(m_origin);
    value = place(raw);
}

// The area's x2 and y2 are its last pixels, and a bar from B to A covers A - B pixels: so
// a value at the origin shows no bar, and one at the end fills the whole length.
void CBargraphObject::DrawBar(const SObjectDraw& d, const SBarArea& area, int origin, int value, int color) const
{
    const PanelRect& r = area.rect;
    // Ordering the two positions lets a value below the origin draw its bar on the other side of
    // it.
    const int a = std::max(origin, value);
    const int b = std::min(origin, value);
    // Spans of pixels from the first up to before the second.
    const auto fill = [](int x1, int y1, int x2, int y2) {
        // An empty span must be skipped, since taking 1 from its end would hand over a reversed
        // rectangle.
        if (x2 > x1 && y2 > y1)
            g_graphic->FillRect(x1, y1, x2 - 1, y2 - 1);
    };
    const int right = r.x2 + 1;
    const int bottom = r.y2 + 1;
    // The background on both sides of the bar is painted every time, because a redraw without the
    // frame has not cleared a longer bar left from before.
    g_graphic->SetFillColor(FillColor(d, d.object.Byte(kBackColor)));
    switch (d.object.Byte(kDirection)) {
    // For y1 0, y2 99, origin 20 and value 70, the background takes rows 80 to 99 and 0 to 29, and
    // the bar the 50 rows 30 to 79.
    case Up:
        fill(r.x1, bottom - b, right, bottom);
        fill(r.x1, r.y1, right, bottom - a);
        g_graphic->SetFillColor(color);
        fill(r.x1, bottom - a, right, bottom - b);
        break;
    case Down:
        fill(r.x1, r.y1 + a, right, bottom);
        fill(r.x1, r.y1, right, r.y1 + b);
        g_graphic->SetFillColor(color);
        fill(r.x1, r.y1 + b, right, r.y1 + a);
        break;
    case Right:
        fill(r.x1, r.y1, r.x1 + b, bottom);
        fill(r.x1 + a, r.y1, right, bottom);
        g_graphic->SetFillColor(color);
        fill(r.x1 + b, r.y1, r.x1 + a, bottom);
        break;
    // Left, and any other direction byte, grows from the right edge.
    default:
        fill(right - b, r.y1, right, bottom);
        fill(r.x1, r.y1, right - a, bottom);
        g_graphic->SetFillColor(color);
        fill(right - a, r.y1, right - b, bottom);
        break;
    }
}

// The line lies on the origin's first pixel away from where the bar grows from, kept
// inside the area at the far end.
void CBargraphObject::DrawReferenceLine(const SObjectView& o, const SBarArea& area, int origin)
{
    const PanelRect& r = area.rect;
    g_graphic->SetLineSize(1, 1);
    g_graphic->SetColor(o.Byte(kScaleColor));
    const auto across = [&](int y) {
        // An origin at the full length needs this: with y1 0, y2 99 and origin 100, Up gives -1,
        // which becomes 0.
        y = std::clamp<int>(y, r.y1, r.y2);
        Line(r.x1, y, r.x2 + 1, y);
    };
    const auto along = [&](int x) {
        x = std::clamp<int>(x, r.x1, r.x2);
        Line(x, r.y1, x, r.y2 + 1);
    };
    switch (o.Byte(kDirection)) {
    case Up: across(r.y2 - origin); break;
    case Down: across(r.y1 + origin); break;
    case Right: along(r.x1 + origin); break;
    default: along(r.x2 - origin); break;
    }
}

void CBargraphObject::Draw(const SObjectDraw& d)
{
    const SObjectView& o = d.object;
    CObjectPainter& painter = d.manager.Painter();
    const PanelRect rect = painter.GetObjectInnerRect(o.head, d.redrawFrame, d.otherMask, d.override);
    const int type = o.Byte(kTagType);
    const uint16_t index = o.Word(kTagIndex);
    if (!g_tagImage || ShowsInvalidValue(d.manager, type, index, rect))
        return;
    // When the frame is not due, only the bar area is repainted and the scale stays as it is.
    const bool frameDue = !d.manager.IsFullRedrawFlagSet() || d.redrawFrame;
    if (frameDue)
        FillBackground(d, rect);
    PanelRect inner = rect;
    const int inset = CObjectPainter::InsetRect(inner, o.head.TouchMode() != 0);
    const STagFormat tag = TagFormatOf(type, index);
    const SEntryValues values = g_tagImage->GetEntryValue(nullptr, d.otherMask, o.head.position, type, index);
    const int64_t raw = tag.Widen(values.raw);
    // The index of the bar colour and of the blink bit: 0 above the first limit, 2 below the
    // second, else 1. With limits 80 and 20, 81 gives 0, 80 and 20 give 1, and 19 gives 2.
    const int range = raw > tag.Widen(values.first) ? 0 : (raw < tag.Widen(values.second) ? 2 : 1);
    const uint8_t blink = static_cast<uint8_t>((o.Byte(kBlinkBits) >> range) & 1u);
    // Drawing for another mask leaves the stored flags alone, and further down it does not blink
    // either.
    if (!d.otherMask)
        d.manager.SetObjectFlags(o.head.position, blink);
    if (o.Byte(kFlags) & kBoundsFromReferences) {
        ReadBounds(o, tag);
    } else {
        // Without references the scale is the tag's own minimum to maximum, and the bar grows from
        // the minimum.
        m_start = m_origin = tag.Widen(values.minimum);
        m_end = tag.Widen(values.maximum);
    }
    if (frameDue)
        DrawScale(d, inner, inset);
    const SBarArea area = GetBarArea(o, inner, inset);
    // In the blink phase the bar and its reference line vanish under the background, but the scale
    // stays.
    if (d.manager.GetBlinkPhase() && blink && !d.otherMask) {
        FillBackground(d, area.rect);
    } else {
        int origin = 0;
        int value = 0;
        GetBarPositions(area.length, raw, origin, value);
        DrawBar(d, area, origin, value, o.Byte(kBarColors + static_cast<size_t>(range)));
        if (o.Byte(kFlags) & kReferenceLine)
            DrawReferenceLine(o, area, origin);
    }
    // This comes last so that it lies over the finished bar and scale.
    painter.DrawDisabledOverlay(rect, d.override);
}

void BargraphInput(CMaskManager& manager, const SObjectView& o)
{
    StartEntryInput(manager, o, kKeyCode);
}
