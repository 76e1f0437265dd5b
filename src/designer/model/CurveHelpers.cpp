/*
 * Works out where a curve diagram's plot lies inside its object and how far apart its grid lines
 * and scale ticks are, counts the curves a block records, and gives archive size limits. Control
 * starts in the layout function, which takes frame and scale room off the object rectangle; the
 * width function only normalises a logical rectangle and runs the same layout. The axis function
 * expects a finished plot rectangle, so the layout has to come first. No state is kept between
 * calls.
 */
#include "designer/model/CurveHelpers.h"

#include <cstdlib>
#include <utility>

#include "designer/base/TextResources.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/OnePanel.h"
#include "designer/model/ProjectGraphBlocks.h"
#include "designer/model/VfCurveDiagram.h"

namespace {

constexpr int kYScaleRoom = 14;
constexpr int kXScaleRoom = 14;
constexpr int kSmallRoom = 4;
constexpr int kTopRoom = 3;

// Negative edges become 0 and larger ones keep their low 16 bits, so 65540 is stored as 4.
int StoredEdge(int value)
{
    return value < 0 ? 0 : value & 0xFFFF;
}

int FrameWidth(int frameStyle)
{
    if (frameStyle == 0)
        return 3;
    return frameStyle == 2 ? 0 : 1;
}

// The offset of the first line above the plot's lower edge for a range starting at lo.
double FirstLineOffset(int lo, int hi, int distance, double spacing)
{
    // A line falls on the lower edge itself, so there is nothing to add.
    if (lo == 0 || lo == distance)
        return 0.0;
    // With lo above 0 the range is then smaller than the distance, so the spacing already exceeds
    // the plot and the offset puts the line past the top.
    if (distance > hi)
        return spacing + 1.0;
    // Has to come before the modulo and the division below, which a zero distance would break.
    if (distance == 0)
        return 0.0;
    // The units from lo up to the next multiple of the distance: lo 25 with distance 10 gives 10 -
    // 5 = 5, half a spacing; lo 5 with distance 20 gives 15.
    const int units = lo > distance ? distance - (lo % distance) : distance - lo;
    return static_cast<double>(static_cast<long double>(units) * spacing / distance);
}

double Raised(double spacing, int minimum)
{
    // Doubling reaches any int minimum long before the bound; a negative spacing (a
    // damaged distance) would only grow away from it.
    for (int i = 0; i < 64 && spacing < minimum && spacing >= 0.0; ++i)
        spacing = spacing == 0.0 ? 1.0 : spacing * 2.0;
    return spacing;
}

int Magnitude16(int value)
{
    // Widened first because the magnitude of the lowest int does not fit in an int.
    return static_cast<int>(std::llabs(static_cast<long long>(value)) & 0xFFFF);
}

double Spacing(long long pixels, long long distance, long long count)
{
    if (count == 0)
        return 0.0;
    return static_cast<double>(static_cast<long double>(pixels * distance) / count);
}

}  // namespace

int CalcCurveDiagramLayout(int frameStyle, int axisFlags, const CGraphBlock* block, int pixelsPerValue,
                           int valuesPerPixel, const CurvePlotRect& objectRect, CurvePlotRect* plotRect,
                           int* plotWidth, int* plotHeight)
{
    // Worked example: object 0 to 200 by 0 to 100, frame style 0 and both scales give left 17, top
    // 6, bottom 83, a width of 194 - 14 - 4 = 176 and a height of 77.
    const int w = FrameWidth(frameStyle);
    int left = objectRect.left + w;
    int right = objectRect.right - w;
    int top = objectRect.top + w;
    int bottom = objectRect.bottom - w;
    int width = right - left;
    const bool xScale = axisFlags & 1;
    const bool yScale = axisFlags & 2;
    if (yScale) {
        width -= kYScaleRoom;
        left += kYScaleRoom;
    } else if (xScale) {
        width -= kSmallRoom;
        left += kSmallRoom;
    }
    if (xScale || yScale)
        width -= kSmallRoom;
    // A damaged record's zero counts fit as one.
    const int perValue = pixelsPerValue > 0 ? pixelsPerValue : 1;
    const int perPixel = valuesPerPixel > 0 ? valuesPerPixel : 1;
    if (block && !block->GetOptionBit1()) {
        const long long values = block->m_sampleCount > 0 ? block->m_sampleCount : 1;
        // Width 203 at 2 pixels per value: 50 values leave 4 pixels each and take the whole width,
        // while 100 values leave only 2, so the edge is cut to 202, a whole number of values.
        right = width / values > perValue ? left + width : left + perValue * (width / perValue);
    } else {
        // With several values per pixel the width is cut to a multiple of that count: 203 with 5
        // becomes 200.
        right = pixelsPerValue > 1 ? left + width : left + perPixel * (width / perPixel);
    }
    if (xScale)
        bottom -= kXScaleRoom;
    else if (yScale)
        bottom -= kSmallRoom;
    if (xScale || yScale)
        top += kTopRoom;
    // The edges are cut to 16 bits only here, after all arithmetic; the height is taken from these
    // stored edges, the width is not.
    CurvePlotRect plot{StoredEdge(left), StoredEdge(top), StoredEdge(right), StoredEdge(bottom)};
    if (plotRect)
        *plotRect = plot;
    if (plotWidth)
        *plotWidth = width;
    if (plotHeight)
        *plotHeight = plot.bottom - plot.top;
    return pixelsPerValue;
}

int CalcCurvePlotWidth(int left, int top, int right, int bottom, int frameStyle, int axisFlags,
                       const CGraphBlock* block, int pixelsPerValue, int valuesPerPixel)
{
    // Logical y values are negated by taking magnitudes, so the edges trade places: top -120 and
    // bottom -20 become 20 and 120. The swaps below cover rectangles given the other way round.
    CurvePlotRect object{left & 0xFFFF, Magnitude16(bottom), right & 0xFFFF, Magnitude16(top)};
    if (object.left > object.right)
        std::swap(object.left, object.right);
    if (object.top > object.bottom)
        std::swap(object.top, object.bottom);
    int width = 0;
    CalcCurveDiagramLayout(frameStyle, axisFlags, block, pixelsPerValue, valuesPerPixel, object, nullptr, &width);
    return width;
}

CurveAxisScales CalcCurveAxisScales(const CurvePlotRect& plotRect, int minSpacing, const CVfCurveDiagram& record)
{
    const long long w = plotRect.right - plotRect.left;
    const long long h = plotRect.bottom - plotRect.top;
    int lo = (record.m_optionByte & 1) ? 0 : record.m_optionWord2;
    int hi = (record.m_optionByte & 2) ? 100 : record.m_optionWord4;
    // An empty or reversed range falls back to 0 to 100, which keeps the range below positive.
    if (lo >= hi) {
        lo = 0;
        hi = 100;
    }
    // The values across the plot: 200 pixels with divider 5 hold 40, so a distance of 10 is 50
    // pixels; with factor 2 they hold 400 and the same distance is 5 pixels.
    const long long values = record.m_timeDivider > 1 ? w / record.m_timeDivider : w * record.m_timeFactor;
    const long long range = static_cast<long long>(hi) - lo;
    CurveAxisScales scales;
    scales.xGrid = Spacing(w, record.m_spacingX1, values);
    scales.xScale = Spacing(w, record.m_spacingX2, values);
    scales.yScale = Spacing(h - 1, record.m_spacingY2, range);
    scales.yGrid = Spacing(h - 1, record.m_spacingY1, range);
    // The offsets come from the spacings before they are raised. Raising a nonzero spacing only
    // doubles it, so the remaining lines still fall on places of the original series.
    scales.yScaleOffset = FirstLineOffset(lo, hi, record.m_spacingY2, scales.yScale);
    scales.yGridOffset = FirstLineOffset(lo, hi, record.m_spacingY1, scales.yGrid);
    if (minSpacing > 0) {
        scales.xGrid = Raised(scales.xGrid, minSpacing);
        scales.yGrid = Raised(scales.yGrid, minSpacing);
        scales.xScale = Raised(scales.xScale, minSpacing);
        scales.yScale = Raised(scales.yScale, minSpacing);
    }
    return scales;
}

int CountCurvesInBlock(const CVfCurveDiagram& record, const CGraphBlock* block, const StateList* curves)
{
    if (!curves) {
        if (record.m_archiveName.empty())
            return 0;
        curves = &record.m_states;
    }
    if (!block)
        return 0;
    int count = 0;
    // Each definition counts by itself, so two curves with the same recorded tag add 2.
    for (const auto& curve : *curves)
        count += block->FindTagName(curve->m_name) >= 0 ? 1 : 0;
    return count;
}

uint32_t MaxArchiveMemory(const COnePanel* panel, bool large)
{
    if (!panel)
        return large ? 1000000u : 80000u;
    const uint32_t features = panel->m_features;
    // For example 0x80 is kind 2 and gives 8000000, 0x40 is kind 1 with system kind 0 and gives
    // 1000000, and 0x41 makes the resolution decide.
    const uint32_t hardwareKind = (features >> 6) & 0x7;
    if (hardwareKind == 2)
        return large ? 64000000u : 8000000u;
    if (hardwareKind == 1 || (hardwareKind >= 3 && hardwareKind <= 5)) {
        if ((features & 0x3) != 1)
            return large ? 14000000u : 1000000u;
        int width = 0;
        int height = 0;
        panel->GetPanelResolution(&width, &height);
        // Other widths fall through to the general limit at the end.
        if (width == 640)
            return large ? 3000000u : 160000u;
    }
    return large ? 1000000u : 80000u;
}

void ArchiveMemorySize(const CGraphBlock& block, double* outSize, std::string* outText)
{
    const double size = GraphBlockMemorySize(block);
    if (outSize)
        *outSize = size;
    if (outText)
        *outText = FormatResString(951, {size / 1000000.0});
}
