#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "inspector/screen/CurveDiagramRecord.h"
#include "inspector/screen/CurveGeometry.h"
#include "inspector/screen/ObjectKinds.h"

// A value of a curve at one column and at the column before it, each only when stored.
struct SCurvePair {
    bool hasValue = false;
    bool hasPrevious = false;
    int64_t value = 0;
    int64_t previous = 0;
};

// One curve to draw: its definition, the range its values are shown in and where its
// values come from (by ring index).
struct SCurveTrace {
    const SCurveDefinition* curve = nullptr;
    int64_t low = 0;
    int64_t range = 0;
    std::function<bool(uint32_t index, int64_t& value)> valueAt;
};

// The samples of one drawing: count samples ending at the ring index last, shown from the
// column first (1 the first after the left edge); the sample before the first is joined
// when asked. Columns above wrap wraps back to the left (the sweep of plain diagrams).
struct SCurveRun {
    uint32_t last = 0;
    uint32_t count = 0;
    uint32_t capacity = 0;
    int64_t firstColumn = 1;
    int64_t wrap = 0;
    bool connectFirst = false;
};

// Draws the parts of a curve diagram on the active page: area and frame, the axes with
// their marks and grids, the curves and the ruler or sweep cursor. Made for one drawing.
class CCurveDiagramPainter {
public:
    CCurveDiagramPainter(const SObjectDraw& draw, const SCurveDiagramRecord& record, const SCurveGeometry& geometry,
                         const SCurveScale& scale);

    // The frame and its inside in the area colour.
    void ClearPlotArea() const;
    // The plot background between the two x (absolute) with the grids over it.
    void ClearCurveArea(int fromX, int toX) const;
    // The time axis with marks at the sample offsets from the left edge.
    void DrawTimeMarks(const std::vector<int64_t>& offsets) const;
    void DrawValueMarks() const;
    void DrawCurves(const std::vector<SCurveTrace>& traces, const SCurveRun& run) const;
    void DrawRuler(int64_t position) const;
    void DrawPlainCursor(int64_t column) const;

    // The division offsets every unit samples from the first up to the span.
    static std::vector<int64_t> Divisions(int64_t first, int64_t unit, int64_t span);
    void SetTimeGrid(std::vector<int64_t> offsets) { m_timeGrid = std::move(offsets); }

private:
    int DivisionX(int64_t offset) const;
    void DrawSegment(const SCurveDefinition& curve, int64_t x, int h, int yPrevious, int yValue,
                     const SCurvePair& pair) const;
    void Dot(int x, int y) const;

    const SObjectDraw& m_draw;
    const SCurveDiagramRecord& m_record;
    const SCurveGeometry& m_geometry;
    const SCurveScale& m_scale;
    std::vector<int64_t> m_timeGrid;
};
