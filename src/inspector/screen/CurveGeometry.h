#pragma once

#include <cstdint>

struct SCurveDiagramRecord;

// How the samples of a view lie across the plot: the span of samples shown, and either
// pixels per sample or, compressed, samples per pixel.
struct SCurveGeometry {
    uint32_t span = 0;
    uint32_t step = 1;
    bool compressed = false;

    // The pixels that n samples take from the left edge.
    int64_t SamplesToPixels(int64_t n) const;
    // The x of the sample at the column (1 the first after the left edge), from the left edge.
    int64_t ColumnX(int64_t column) const;
    // Fits the span to the plot width: a span of 0 takes one sample per pixel; a plot too
    // narrow for the span shows whole samples per pixel; else whole pixels per sample.
    static SCurveGeometry Fit(int width, uint32_t span);
};

// The division multiplier: the smallest power of two that puts the divisions of the record
// at least its minimum distance apart (at most 2^15, and 1 without divisions).
uint32_t FitDivisions(const SCurveDiagramRecord& record, const SCurveGeometry& geometry);

// The value axis between two percents of the tags' ranges over the plot height.
struct SCurveScale {
    uint8_t lower = 0;
    uint8_t upper = 100;
    int64_t perHundred = 0;
    int64_t baseline = 0;
    int64_t height = 0;

    static SCurveScale Make(uint8_t lower, uint8_t upper, int plotHeight);
    // The y (from the plot's top) of the value of a tag whose range starts at low and is
    // range wide, held inside the plot.
    int ValueY(int64_t value, int64_t low, int64_t range) const;
    // The y of a percent of the range.
    int PercentY(int64_t percent) const;
};
