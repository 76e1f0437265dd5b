/*
 * Paints a schematic curve diagram in panel coordinates. The layout helper gives the plot
 * rectangle, the scale helper the spacings of ticks and grid lines, and DrawCurveDiagramPreview
 * paints from back to front: background, axes, plot area, grids, ruler, legend. Each step paints
 * over the earlier ones, so the order matters. The lines of axes, grids and ruler are rectangles
 * one unit thick, filled by FillPanel.
 */
#include "designer/editor/CurvePreview.h"

#include <QColor>
#include <QPainter>

#include "designer/editor/FrameDrawing.h"
#include "designer/editor/MaskDC.h"
#include "designer/editor/PanelCoordinates.h"
#include "designer/model/CurveHelpers.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/VfCurveDiagram.h"

namespace {

constexpr uint32_t kSilver = 0xC0C0C0;
constexpr int kAxisDistance = 9;
constexpr int kTick = 5;
constexpr int kLongTick = 8;
// A damaged record's tiny spacing must not draw a line per unit for ever.
constexpr int kMaxLines = 10000;

// The cast cuts towards zero, so adding a half rounds to the nearest number only for values from 0
// on: 49.5 becomes 50 and 74.25 becomes 74.
int Round(double value)
{
    return static_cast<int>(value + 0.5);
}

void FillPanel(const MaskDC& dc, const QRect& rect, const QColor& color)
{
    // A rectangle without area is skipped, so callers may shrink one below zero size without
    // checking.
    if (!rect.isEmpty())
        dc.painter->fillRect(rect, color);
}

QRect PlotQRect(const CurvePlotRect& plot)
{
    // The plot's right and bottom lie one past its last unit, whereas QRect's own right and bottom
    // are the last unit itself, hence the sizes by subtraction.
    return QRect(plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
}

void DrawRuler(const MaskDC& dc, const QRect& plot, int width, const QColor& color)
{
    // The ruler stands a third of the way across the plot. Up to width 2 it is a single line; a
    // wider one becomes a hollow box, so width 6 in a plot of 300 from x 0 spans 100 to 105.
    const int x = plot.left() + plot.width() / 3;
    FillPanel(dc, QRect(x, plot.top(), 1, plot.height()), color);
    if (width <= 2)
        return;
    FillPanel(dc, QRect(x, plot.top(), width, 1), color);
    FillPanel(dc, QRect(x, plot.bottom(), width, 1), color);
    FillPanel(dc, QRect(x + width - 1, plot.top(), 1, plot.height()), color);
}

void DrawLegend(const MaskDC& dc, const QRect& plot, const CVfCurveDiagram& record, const CGraphBlock& block, int count)
{
    const int right = plot.left() + plot.width();
    // Three curves give a box 48 wide and 35 high that ends 8 units before the plot's right edge.
    // The count must equal the number of curves the loop below accepts, or the rows would not fit
    // the box.
    const QRect box(right - 56, plot.top() + 10, 48, count * 10 + 5);
    FillPanel(dc, box, dc.PenColor(dc.colors.frame));
    FillPanel(dc, box.adjusted(1, 1, -1, -1), dc.PenColor(record.m_color5));
    int row = 0;
    for (const auto& curve : record.m_states) {
        // A curve the block does not know takes no row, so the rows follow each other without
        // gaps.
        if (block.FindTagName(curve->m_name) < 0)
            continue;
        const QColor color = dc.PenColor(curve->m_foreColor);
        const int y = plot.top() + 10 + row * 10;
        FillPanel(dc, QRect(right - 52, y + 2, 6, 6), color);
        FillPanel(dc, QRect(right - 42, y + 5, 30, 1), color);
        ++row;
    }
}

}  // namespace

void DrawCurveAxis(const MaskDC& dc, const QRect& inside, const QRect& plot, bool vertical, double spacing,
                   double offset, int color)
{
    // With spacing 0 the position would never advance, and the loop would repeat one tick until
    // kMaxLines.
    if (spacing <= 0.0)
        return;
    const QColor pen = dc.PenColor(color);
    if (!vertical) {
        const int y = inside.top() + inside.height() - 1 - kAxisDistance;
        const int start = plot.left() - 1;
        const int last = plot.left() + plot.width() - 2;
        FillPanel(dc, QRect(start, y, last - start + 1, 1), pen);
        // Each position is calculated from i and not added up, so rounding errors do not grow.
        // With plot left 10, width 100 and spacing 24.75 the ticks stand at 9, 34, 59, 83 and 108;
        // the first and the last are long.
        for (int i = 0; i <= kMaxLines && Round(i * spacing) <= plot.width(); ++i) {
            const int x = start + Round(i * spacing);
            const int length = i == 0 || x == last ? kLongTick : kTick;
            FillPanel(dc, QRect(x, y, 1, length), pen);
        }
        return;
    }
    const int x = inside.left() + kAxisDistance;
    const int lower = plot.top() + plot.height() - 1;
    FillPanel(dc, QRect(x, plot.top(), 1, plot.height()), pen);
    // The limit is strict here, so no tick rises above the plot. With top 0, height 100, spacing
    // 33 and no offset the ticks lie at y 99, 66, 33 and 0.
    for (int i = 0; i <= kMaxLines && Round(i * spacing + offset) < plot.height(); ++i) {
        const int y = lower - Round(i * spacing + offset);
        // An offset shifts the ticks away from the ends of the axis, so long end ticks are drawn
        // only without one.
        const bool endTick = offset == 0.0 && (i == 0 || y == plot.top());
        const int length = endTick ? kLongTick : kTick;
        FillPanel(dc, QRect(x - length + 1, y, length, 1), pen);
    }
}

void DrawCurveGrid(const MaskDC& dc, const QRect& plot, bool vertical, double spacing, double offset, int color,
                   bool inset)
{
    if (spacing <= 0.0)
        return;
    const QColor pen = dc.PenColor(color);
    const int shorten = inset ? 2 : 0;
    const int in = inset ? 1 : 0;
    if (vertical) {
        const int farEdge = plot.left() + plot.width() - 1;
        // Counting starts at 1 because the left edge gets no grid line.
        for (int i = 1; i <= kMaxLines && Round(i * spacing) <= plot.width(); ++i) {
            int x = plot.left() - 1 + Round(i * spacing);
            // A line on or past the far edge moves to the last column but one: with left 10, width
            // 100 and spacing 50 the second line goes from 109 to 108.
            if (inset && x >= farEdge)
                x = farEdge - 1;
            FillPanel(dc, QRect(x, plot.top() + in, 1, plot.height() - shorten), pen);
        }
        return;
    }
    const int lower = plot.top() + plot.height() - 1;
    // Counting starts at 0, so without an offset there is a line along the lower edge. With top 0,
    // height 100, spacing 50 and inset the rows are 98, 48 and, moved in from -2, 1.
    for (int i = 0; i <= kMaxLines && Round(i * spacing + offset) <= plot.height(); ++i) {
        int y = lower - Round(i * spacing + offset) - in;
        if (inset && y <= plot.top())
            y = plot.top() + 1;
        FillPanel(dc, QRect(plot.left() + in, y, plot.width() - shorten, 1), pen);
    }
}

void DrawCurveDiagramPreview(const MaskDC& dc, const MaskRect& rect, int option, const CVfCurveDiagram& record,
                             const CGraphBlock* block, int minSpacing)
{
    const MaskRect whole = rect.Normalized();
    const QRect panel = ToPanelRect(whole);
    MaskRect inside = whole;
    DrawObjectFrame(dc, inside, option, record.m_headStyle, dc.printing);
    // Right and bottom are built from the size because QRect's right and bottom would be one less.
    const CurvePlotRect object{panel.left(), panel.top(), panel.left() + panel.width(), panel.top() + panel.height()};
    CurvePlotRect plotRect;
    // The plot comes back through the last argument; the return value serves below as the ruler
    // width for blocks that are not archives.
    const int pixelsPerValue = CalcCurveDiagramLayout(record.m_headStyle, record.m_axisByte, block,
                                                      record.m_timeDivider, record.m_timeFactor, object, &plotRect);
    const QRect plot = PlotQRect(plotRect);
    const bool archive = block && block->GetOptionBit1();
    if (plot.width() > 0 && plot.height() > 0) {
        const CurveAxisScales scales = CalcCurveAxisScales(plotRect, archive ? minSpacing : 0, record);
        const bool scaled = (record.m_axisByte & 3) != 0;
        // Without frame and scales the background is not filled and the plot stays one unit inside
        // its rectangle, which keeps the border free.
        const bool inset = record.m_headStyle == kFrameNone && !scaled;
        const QRect insideFrame = ToPanelRect(record.m_headStyle == kFrameNone && option ? whole : inside);
        if (!inset)
            FillPanel(dc, insideFrame, dc.FaceColor(record.m_color6, kSilver));
        // The low bits 1 and 2 of the axis byte switch the X and Y scales, the bits 0x10 and 0x20
        // the X and Y grids.
        if (record.m_axisByte & 1)
            DrawCurveAxis(dc, insideFrame, plot, false, scales.xScale, 0.0, record.m_color1);
        if (record.m_axisByte & 2)
            DrawCurveAxis(dc, insideFrame, plot, true, scales.yScale, scales.yScaleOffset, record.m_color2);
        // This fill must come before the grids, the ruler and the legend, which it would otherwise
        // cover.
        FillPanel(dc, inset ? plot.adjusted(1, 1, -1, -1) : plot, dc.PenColor(record.m_color5));
        if (record.m_axisByte & 0x10)
            DrawCurveGrid(dc, plot, true, scales.xGrid, 0.0, record.m_color3, inset);
        if (record.m_axisByte & 0x20)
            DrawCurveGrid(dc, plot, false, scales.yGrid, scales.yGridOffset, record.m_color4, inset);
        const int rulerMode = record.m_curveMode & 0xF;
        // An archive block gets a ruler one unit wide when the low four bits of the curve mode are
        // not 0. A ruler in the plot's own colour would not be seen and is left out.
        const int rulerWidth = archive ? (rulerMode != 0 ? 1 : 0) : pixelsPerValue;
        if (rulerWidth > 0 && record.m_color7 != record.m_color5)
            DrawRuler(dc, plot, rulerWidth, dc.PenColor(record.m_color7));
        const int curves = CountCurvesInBlock(record, block);
        // The legend is drawn only where it fits: three curves need a plot higher than 50 and
        // wider than 60. The test for block also protects the dereference.
        if (block && curves > 0 && curves * 10 + 20 < plot.height() && plot.width() > 60)
            DrawLegend(dc, plot, record, *block, curves);
    }
    if (record.m_headStyle == kFrameNone && !option) {
        MaskRect outline = whole;
        DrawObjectFrame(dc, outline, option, kFrameNone, true, true, record.m_color6);
    }
}
