/*
 * Works out how curve samples and values map onto plot pixels. Fit chooses an integer step and
 * records whether it means pixels per sample or samples per pixel, and the two conversion methods
 * and FitDivisions rely on that choice. SCurveScale serves the vertical axis with a precomputed
 * baseline and pixels per hundred percent.
 */
#include "inspector/screen/CurveGeometry.h"

#include <algorithm>

#include "inspector/screen/CurveDiagramRecord.h"

namespace {

constexpr uint32_t kHighestMultiplier = 1u << 15;

}  // namespace

int64_t SCurveGeometry::SamplesToPixels(int64_t n) const
{
    return compressed ? (n + 1) / step : n * step;
}

int64_t SCurveGeometry::ColumnX(int64_t column) const
{
    return compressed ? column / step : column * step;
}

SCurveGeometry SCurveGeometry::Fit(int width, uint32_t span)
{
    SCurveGeometry g;
    if (width <= 0)
        return g;
    const auto w = static_cast<uint32_t>(width);
    if (span == 0) {
        g.span = w;
    } else if (w < span) {
        // Whole steps leave a remainder out: 1000 samples on 400 pixels give step 2 and a span of
        // 800.
        g.step = span / w;
        g.span = w * g.step;
        g.compressed = g.step > 1;
    } else {
        g.step = w / span;
        g.span = w / g.step;
    }
    return g;
}

uint32_t FitDivisions(const SCurveDiagramRecord& record, const SCurveGeometry& geometry)
{
    // A spacing of 0 draws no divisions of its kind.
    uint32_t unit = 0;
    if (record.Has(SCurveDiagramRecord::TimeMarks))
        unit = record.timeMarkSpacing;
    if (record.Has(SCurveDiagramRecord::TimeGrid) && record.timeGridSpacing != 0)
        unit = unit == 0 ? record.timeGridSpacing : std::min<uint32_t>(unit, record.timeGridSpacing);
    if (unit == 0)
        return 1;
    uint32_t m = 1;
    // The cap ends the search when no spacing reaches the minimum.
    while (m < kHighestMultiplier && geometry.SamplesToPixels(static_cast<int64_t>(unit) * m) < record.minDivisionDistance)
        m *= 2;
    return m;
}

SCurveScale SCurveScale::Make(uint8_t lower, uint8_t upper, int plotHeight)
{
    SCurveScale s;
    if (upper < lower)
        std::swap(lower, upper);
    s.lower = lower;
    s.upper = upper;
    s.height = std::max(plotHeight - 1, 0);
    const int64_t d = upper == lower ? 100 : upper - lower;
    s.perHundred = s.height * 100 / d;
    // Percents 25 to 75 on 201 rows give height 200, perHundred 400 and baseline 300, so
    // PercentY(25) is 200 and PercentY(75) is 0.
    s.baseline = s.height + s.height * lower / d;
    return s;
}

int SCurveScale::ValueY(int64_t value, int64_t low, int64_t range) const
{
    const int64_t y = range == 0 ? baseline : baseline - (value - low) * perHundred / range;
    return static_cast<int>(std::clamp<int64_t>(y, 0, height));
}

int SCurveScale::PercentY(int64_t percent) const
{
    return static_cast<int>(baseline - perHundred * percent / 100);
}
