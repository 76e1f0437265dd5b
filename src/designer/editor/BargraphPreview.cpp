/*
 * Paints a schematic bar graph from a record: frame and background, a scale beside the bar, and
 * the bar as three bands. One area rectangle is handed from step to step and shrinks on the way:
 * PlaceScale insets it, cuts off the room for the scale and returns the scale line, and
 * DrawBarBands fills what remains. The scale must therefore be placed before the bands are drawn.
 */
#include "designer/editor/BargraphPreview.h"

#include <QColor>

#include <algorithm>

#include "designer/editor/FrameDrawing.h"
#include "designer/editor/MaskDC.h"
#include "designer/model/VfBargraph.h"

namespace {

constexpr int kScaleDistance = 10;
constexpr int kScaleRoom = 15;
constexpr int kEndTick = 8;
constexpr int kDivisionTick = 5;
constexpr int kTouchFrame = 4;
constexpr int kMaxDivisions = 100;

bool IsHorizontalBar(int direction)
{
    return direction == 2 || direction == 3;
}

// One tick of `length` units across the line at `position` along it.
void DrawTick(const MaskDC& dc, bool vertical, int across, int position, int length, bool negativeSide,
              const QColor& color)
{
    // Ticks stand at right angles to the scale line and start on it. With across 20 and length 5
    // the span is 20 to 25 on the positive side and 16 to 21 on the negative side.
    const int from = negativeSide ? across - length + 1 : across;
    if (vertical)
        dc.HorizontalLine(from, from + length, position, color);
    else
        dc.VerticalLine(position, from, from + length, color);
}

struct ScaleLine {
    MaskRect line;
    bool negativeSide = false;
    bool shown = false;
};

// Places the scale of the record in the bar area and takes its room from the area.
ScaleLine PlaceScale(MaskRect& area, const CVfBargraph& record)
{
    const bool hasFunction = record.m_inputSwitch != 0;
    const bool horizontal = IsHorizontalBar(record.m_styleByte);
    ScaleLine scale;
    // Switch A puts the scale left of an upright bar or at the larger-y side of a lying one,
    // switch B on the opposite side. With both set, A wins.
    if (record.m_positionSwitchA) {
        scale.shown = true;
        if (!horizontal) {
            // The inset comes first because the line is measured from the area's edges; the scale
            // side itself keeps its edge. With left at 100 the line stands at x 110, its end ticks
            // reach back to 103 and the bar begins at 115.
            InsetBarArea(area, hasFunction, kBarSideLeft);
            scale.line = MaskRect{area.left + kScaleDistance, area.top, area.left + kScaleDistance, area.bottom};
            area.left += kScaleRoom;
            scale.negativeSide = true;
        } else {
            InsetBarArea(area, hasFunction, kBarSideLargerY);
            // With bottom at 200 the line lies at y 190, its ticks point towards larger y and the
            // bar area ends at 185.
            scale.line = MaskRect{area.left, area.bottom - kScaleDistance, area.right, area.bottom - kScaleDistance};
            area.bottom -= kScaleRoom;
        }
    } else if (record.m_positionSwitchB) {
        scale.shown = true;
        if (!horizontal) {
            InsetBarArea(area, hasFunction, kBarSideRight);
            // With right at 300 the line stands at 290 with ticks towards larger x, and the bar
            // area ends at 285.
            scale.line = MaskRect{area.right - kScaleDistance, area.top, area.right - kScaleDistance, area.bottom};
            area.right -= kScaleRoom;
        } else {
            InsetBarArea(area, hasFunction, kBarSideSmallerY);
            scale.line = MaskRect{area.left, area.top + kScaleDistance, area.right, area.top + kScaleDistance};
            area.top += kScaleRoom;
            scale.negativeSide = true;
        }
    } else {
        InsetBarArea(area, hasFunction, kBarSideNone);
    }
    return scale;
}

}  // namespace

void InsetBarArea(MaskRect& rect, bool hasFunction, int side)
{
    if (!hasFunction)
        return;
    // With side kBarSideLeft an area from 0 to 100 across and 0 to 50 down becomes 0 to 96 and 4
    // to 46; kBarSideNone matches no edge, so all four move.
    if (side != kBarSideLeft)
        rect.left += kTouchFrame;
    if (side != kBarSideRight)
        rect.right -= kTouchFrame;
    if (side != kBarSideLargerY)
        rect.bottom -= kTouchFrame;
    if (side != kBarSideSmallerY)
        rect.top += kTouchFrame;
}

void DrawBarScale(const MaskDC& dc, const MaskRect& line, int color, int divisions, bool negativeSide)
{
    const QColor pen = dc.PenColor(color);
    const bool vertical = line.left == line.right;
    const int across = vertical ? line.left : line.top;
    const int start = vertical ? line.top : line.left;
    // The rectangle's far edge lies one past the last position: a line from 0 to 100 ends at 99.
    const int farEnd = (vertical ? line.bottom : line.right) - 1;
    if (vertical)
        dc.VerticalLine(across, start, farEnd, pen);
    else
        dc.HorizontalLine(start, farEnd, across, pen);
    DrawTick(dc, vertical, across, start, kEndTick, negativeSide, pen);
    DrawTick(dc, vertical, across, farEnd, kEndTick, negativeSide, pen);
    int position = start;
    // A damaged record's count must not loop for long: the sheet allows 1 to 100.
    for (int remaining = std::clamp(divisions, 0, kMaxDivisions); remaining > 0; --remaining) {
        // Dividing the distance still left by the ticks still left spreads the rounding and puts
        // the last tick exactly on the far end. From 0 to 99 with 4 divisions the ticks fall on
        // 24, 49, 74 and 99.
        position += (farEnd - position) / remaining;
        DrawTick(dc, vertical, across, position, kDivisionTick, negativeSide, pen);
    }
}

void DrawBarBands(const MaskDC& dc, const MaskRect& area, int direction, int colorA, int colorB, int colorC)
{
    // The middle colour covers the whole area first, so units lost in dividing by three stay in
    // the middle band: a width of 100 gives 33, 34 and 33.
    dc.Fill(area, dc.PenColor(colorB));
    if (IsHorizontalBar(direction)) {
        const int third = area.Width() / 3;
        dc.Fill(MaskRect{area.left, area.top, area.left + third, area.bottom},
                dc.PenColor(direction == 3 ? colorC : colorA));
        dc.Fill(MaskRect{area.right - third, area.top, area.right, area.bottom},
                dc.PenColor(direction == 3 ? colorA : colorC));
        return;
    }
    const int third = area.Height() / 3;
    // Only direction 0 has colour A at the smaller y; any other direction that is not horizontal
    // swaps the outer bands.
    dc.Fill(MaskRect{area.left, area.top, area.right, area.top + third}, dc.PenColor(direction == 0 ? colorA : colorC));
    dc.Fill(MaskRect{area.left, area.bottom - third, area.right, area.bottom},
            dc.PenColor(direction == 0 ? colorC : colorA));
}

void DrawBargraphPreview(const MaskDC& dc, const MaskRect& rect, int option, const CVfBargraph& record)
{
    // The corners may come in any order, while the steps below need left before right and top
    // before bottom.
    MaskRect area = rect.Normalized();
    DrawObjectFrame(dc, area, option, record.m_headStyle, false);
    dc.Fill(area, dc.PenColor(record.m_backColor));
    const ScaleLine scale = PlaceScale(area, record);
    if (scale.shown)
        DrawBarScale(dc, scale.line, record.m_secondColor, record.m_countByte, scale.negativeSide);
    // A small object can have nothing left after the scale has taken its 15 units. The record's
    // bar colour 3 goes in as colour A and bar colour 1 as colour C.
    if (area.Width() > 0 && area.Height() > 0)
        DrawBarBands(dc, area, record.m_styleByte, record.m_barColor3, record.m_barColor2, record.m_barColor1);
}
