#pragma once

#include <cstdint>
#include <string>

#include "designer/model/StateVfObject.h"

class CGraphBlock;
class COnePanel;
class CVfCurveDiagram;

// The plot area of a curve diagram in panel coordinates (y downward, top < bottom), each
// edge as the compiled records hold it: not below 0, 16 bits.
struct CurvePlotRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const CurvePlotRect&, const CurvePlotRect&) = default;
};

// Pixel spacings of a diagram's grid lines and scale ticks, and the offsets of the
// first Y line above the plot's lower edge.
struct CurveAxisScales {
    double xGrid = 0.0;
    double yGrid = 0.0;
    double xScale = 0.0;
    double yScale = 0.0;
    double yGridOffset = 0.0;
    double yScaleOffset = 0.0;
};

// The plot area of a diagram inside its object rectangle (panel coordinates): the
// frame, the room of the scales and the fit of the values across. The plot width
// before the fit and the stored height go to the outs; gives pixelsPerValue.
int CalcCurveDiagramLayout(int frameStyle, int axisFlags, const CGraphBlock* block, int pixelsPerValue,
                           int valuesPerPixel, const CurvePlotRect& objectRect, CurvePlotRect* plotRect,
                           int* plotWidth = nullptr, int* plotHeight = nullptr);

// The plot width (before the fit of the values) that the layout gives for a logical
// rectangle of the mask view (y zero or negative), as the sheets show it.
int CalcCurvePlotWidth(int left, int top, int right, int bottom, int frameStyle, int axisFlags,
                       const CGraphBlock* block, int pixelsPerValue, int valuesPerPixel);

// The spacings of the record's grid and scale distances on the plot. With a minimum
// spacing above 0 (the "Graph: MinSpaceX" setting, for diagrams of archive blocks)
// each spacing below it is doubled (0 becomes 1) until it reaches it; a negative one,
// which doubling never raises, stays as it is.
CurveAxisScales CalcCurveAxisScales(const CurvePlotRect& plotRect, int minSpacing, const CVfCurveDiagram& record);

// The curve definitions (the record's own when none are given) whose tag the block
// records; 0 without a block, or for the record's own curves without a block name.
int CountCurvesInBlock(const CVfCurveDiagram& record, const CGraphBlock* block, const StateList* curves = nullptr);

// The largest value count a curve archive block may have on the panel: by the hardware
// kind (bits 6 to 8 of the feature word), and for kinds 1 and 3 to 5 by the system kind
// (bits 0 to 1) and a horizontal resolution of 640. Without a panel the smallest limit.
// The large figures belong to a panel memory nobody asks for yet.
uint32_t MaxArchiveMemory(const COnePanel* panel, bool large = false);

// The panel memory of the block's archive in bytes (GraphBlockMemorySize) and, when
// asked for, the log text that gives it in millions of bytes.
void ArchiveMemorySize(const CGraphBlock& block, double* outSize, std::string* outText);
