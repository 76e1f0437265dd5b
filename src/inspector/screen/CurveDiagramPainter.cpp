/*
 * Paints a curve diagram in separate parts, which the caller chooses and orders. ClearCurveArea
 * wipes a strip of the plot and puts the grids back, so it has to come before the curves of that
 * strip, and SetTimeGrid before it if time lines are wanted. DrawCurves walks the sample ring from
 * the oldest to the newest sample, asks each trace for a value and its predecessor, and hands both
 * to DrawSegment as plot positions. Scale and geometry do the conversion to pixels.
 */
#include "inspector/screen/CurveDiagramPainter.h"

#include <algorithm>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskManager.h"

namespace {

// Distances and mark lengths in pixels, measured outward from the plot.
constexpr int kTimeAxisGap = 4;
constexpr int kTimeMarkLength = 6;
constexpr int kTimeMarkLongLength = 9;
constexpr int kValueAxisGap = 5;
constexpr int kValueMarkLength = 5;
constexpr int kValueMarkLongLength = 8;

void Line(int x1, int y1, int x2, int y2, uint8_t color)
{
    g_graphic->SetColor(color);
    g_graphic->DrawLine(x1, y1, x2, y2);
}

void Fill(int x1, int y1, int x2, int y2, uint8_t color)
{
    g_graphic->SetFillColor(color);
    g_graphic->FillRect(x1, y1, x2, y2);
}

// Adding the capacity first keeps the unsigned result from wrapping: 5 back from index 2 in a ring
// of 10 is 12 - 5 = 7.
uint32_t IndexBack(uint32_t i, uint32_t k, uint32_t capacity)
{
    return (i < k ? i + capacity : i) - k;
}

uint32_t PrevIndex(uint32_t i, uint32_t capacity)
{
    return i == 0 ? capacity - 1 : i - 1;
}

}  // namespace

// The four arguments are kept as references and must outlive the painter.
CCurveDiagramPainter::CCurveDiagramPainter(const SObjectDraw& draw, const SCurveDiagramRecord& record,
                                           const SCurveGeometry& geometry, const SCurveScale& scale)
    : m_draw(draw), m_record(record), m_geometry(geometry), m_scale(scale)
{
}

std::vector<int64_t> CCurveDiagramPainter::Divisions(int64_t first, int64_t unit, int64_t span)
{
    std::vector<int64_t> offsets;
    // A unit of 0 or less would never reach the span. Otherwise first 5, unit 10 and span 30 give
    // 5, 15 and 25.
    if (unit <= 0)
        return offsets;
    for (int64_t k = first; k <= span; k += unit)
        offsets.push_back(k);
    return offsets;
}

void CCurveDiagramPainter::ClearPlotArea() const
{
    const PanelRect inner = m_draw.manager.DrawObjectFrame(m_draw.object.head, 0, m_draw.override, false);
    Fill(inner.x1, inner.y1, inner.x2, inner.y2, m_record.areaColor);
}

// An offset of 0 pixels lands one pixel left of the plot, so the grid leaves it out and the time
// marks move it to the plot's edge.
int CCurveDiagramPainter::DivisionX(int64_t offset) const
{
    return static_cast<int>(m_record.plot.x1 + m_geometry.SamplesToPixels(offset) - 1);
}

void CCurveDiagramPainter::ClearCurveArea(int fromX, int toX) const
{
    const PanelRect& p = m_record.plot;
    fromX = std::max<int>(fromX, p.x1);
    toX = std::min<int>(toX, p.x2);
    if (fromX > toX)
        return;
    // The plot's last row is y2 - 1; a grid line falling on y2 is therefore dropped below.
    Fill(fromX, p.y1, toX, p.y2 - 1, m_record.plotColor);
    if (m_record.Has(SCurveDiagramRecord::ValueGrid) && m_record.valueDivision != 0) {
        const int64_t d = m_record.valueDivision;
        // The lines lie on multiples of the division, not at steps from the lower end: with lower
        // 13 and division 10 the first is at 20.
        for (int64_t k = (m_scale.lower + d - 1) / d * d; k <= m_scale.upper; k += d) {
            const int y = p.y1 + m_scale.PercentY(k);
            if (y >= p.y1 && y < p.y2)
                Line(fromX, y, toX, y, m_record.valueGridColor);
        }
    }
    for (const int64_t offset : m_timeGrid) {
        const int x = DivisionX(offset);
        if (x >= fromX && x <= toX && x >= p.x1)
            Line(x, p.y1, x, p.y2 - 1, m_record.timeGridColor);
    }
}

void CCurveDiagramPainter::DrawTimeMarks(const std::vector<int64_t>& offsets) const
{
    const PanelRect& p = m_record.plot;
    const int top = p.y2 + kTimeAxisGap;
    Fill(p.x1 - 1, top, p.x2 + 1, top + kTimeMarkLongLength, m_record.areaColor);
    Line(p.x1, top, p.x2, top, m_record.timeAxisColor);
    for (size_t i = 0; i < offsets.size(); ++i) {
        const int x = std::max<int>(DivisionX(offsets[i]), p.x1);
        // The first and last marks are longer, and a single mark counts as both.
        const bool end = i == 0 || i + 1 == offsets.size();
        Line(x, top, x, top + (end ? kTimeMarkLongLength : kTimeMarkLength), m_record.timeAxisColor);
    }
}

void CCurveDiagramPainter::DrawValueMarks() const
{
    const PanelRect& p = m_record.plot;
    const int axis = p.x1 - kValueAxisGap;
    Fill(axis - kValueMarkLength, p.y1, axis, p.y2, m_record.areaColor);
    Line(axis, p.y1, axis, p.y2 - 1, m_record.valueAxisColor);
    if (m_record.valueDivision == 0)
        return;
    const int64_t d = m_record.valueDivision;
    // The same start as for the value grid, so that marks and grid lines meet.
    const int64_t first = (m_scale.lower + d - 1) / d * d;
    for (int64_t k = first; k <= m_scale.upper; k += d) {
        const int y = p.y1 + m_scale.PercentY(k);
        // The last mark is the one whose successor would pass the upper end: from 0 to 100 by 25,
        // the marks at 0 and 100 are long.
        const bool end = k == first || k + d > m_scale.upper;
        Line(axis - (end ? kValueMarkLongLength : kValueMarkLength), y, axis, y, m_record.valueAxisColor);
    }
}

void CCurveDiagramPainter::Dot(int x, int y) const
{
    g_graphic->PutPixel(m_record.plot.x1 + x, m_record.plot.y1 + y);
}

// The dots of the mark bits around the previous and the current point, then the step or
// the line between them.
void CCurveDiagramPainter::DrawSegment(const SCurveDefinition& c, int64_t x64, int h, int yp, int yc,
                                       const SCurvePair& pair) const
{
    // The previous point lies h pixels left of the current one: with x 12 and h 4, its dots go to
    // 8, and those of the current point to 11 and 10.
    const int x = static_cast<int>(x64);
    g_graphic->SetColor(c.color);
    if (pair.hasPrevious) {
        if (c.marks1 & 0x20)
            Dot(x - h, yp);
        if (c.marks1 & 0x04)
            Dot(x - h, yp - 1);
        if (c.marks2 & 0x01)
            Dot(x - h, yp + 1);
    }
    if (pair.hasValue) {
        const struct {
            uint8_t bit;
            int dx;
            int dy;
        } dots[] = {{0x10, 1, 0}, {0x02, 1, -1}, {0x80, 1, 1}, {0x08, 2, 0}, {0x01, 2, -1}, {0x40, 2, 1}};
        for (const auto& d : dots)
            if (c.marks1 & d.bit)
                Dot(x - d.dx, yc + d.dy);
        // A step is level at the current value and needs no predecessor, whereas the line needs
        // both values, so a sample that is not stored leaves a gap in it.
        if (c.DrawsStep())
            Line(m_record.plot.x1 + x - h - 1, m_record.plot.y1 + yc, m_record.plot.x1 + x - 1, m_record.plot.y1 + yc,
                 c.color);
    }
    if (c.DrawsLine() && pair.hasValue && pair.hasPrevious)
        Line(m_record.plot.x1 + x - h, m_record.plot.y1 + yp, m_record.plot.x1 + x, m_record.plot.y1 + yc, c.color);
}

void CCurveDiagramPainter::DrawCurves(const std::vector<SCurveTrace>& traces, const SCurveRun& run) const
{
    if (run.count == 0 || run.capacity == 0)
        return;
    const int h = m_geometry.compressed ? 1 : static_cast<int>(m_geometry.step);
    for (const SCurveTrace& trace : traces) {
        // Calling an empty valueAt would throw.
        if (trace.curve == nullptr || trace.range == 0 || !trace.valueAt)
            continue;
        // With last 3, count 5 and capacity 10 the walk takes 9, 0, 1, 2, 3. A count above the
        // capacity would draw samples twice.
        uint32_t index = IndexBack(run.last, run.count - 1, run.capacity);
        for (uint32_t i = 0; i < run.count; ++i) {
            SCurvePair pair;
            pair.hasValue = trace.valueAt(index, pair.value);
            // The first sample is joined to the one before the run only on request; without that
            // it starts unconnected.
            if (i > 0 || run.connectFirst)
                pair.hasPrevious = trace.valueAt(PrevIndex(index, run.capacity), pair.previous);
            int64_t column = run.firstColumn + i;
            // With wrap 100, columns 99, 100, 101 and 102 become 99, 100, 1 and 2. Wrap is taken
            // off once, so columns must stay within twice its value.
            if (run.wrap > 0 && column > run.wrap)
                column -= run.wrap;
            // Both heights are computed even for values not stored; DrawSegment checks the flags
            // before using them.
            const int yp = m_scale.ValueY(pair.previous, trace.low, trace.range);
            const int yc = m_scale.ValueY(pair.value, trace.low, trace.range);
            DrawSegment(*trace.curve, m_geometry.ColumnX(column), h, yp, yc, pair);
            index = index + 1 >= run.capacity ? 0 : index + 1;
        }
    }
}

void CCurveDiagramPainter::DrawRuler(int64_t position) const
{
    const PanelRect& p = m_record.plot;
    // A position past the right edge is held at the edge.
    const int x = static_cast<int>(std::min<int64_t>(p.x1 + m_geometry.SamplesToPixels(position), p.x2));
    Line(x, p.y1, x, p.y2 - 1, m_record.rulerColor);
}

void CCurveDiagramPainter::DrawPlainCursor(int64_t column) const
{
    // In the plot's own colour the cursor could not be seen, so that setting turns it off.
    if (m_record.rulerColor == m_record.plotColor)
        return;
    const PanelRect& p = m_record.plot;
    const auto step = static_cast<int64_t>(m_geometry.step);
    // A column under 3 pixels wide gets a line on its last pixel: step 2 and column 4 give x1 + 9.
    // Wider ones get an outline: step 5 and column 4 give x1 + 20 to x1 + 25.
    if (step < 3) {
        const int x = static_cast<int>(p.x1 + step * (column + 1) - 1);
        Line(x, p.y1, x, p.y2 - 1, m_record.rulerColor);
        return;
    }
    g_graphic->SetColor(m_record.rulerColor);
    g_graphic->DrawRect(static_cast<int>(p.x1 + step * column), p.y1, static_cast<int>(p.x1 + step * (column + 1)),
                        p.y2);
}
