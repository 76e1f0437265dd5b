#pragma once

#include "designer/model/StateVfObject.h"

class CGraphBlock;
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

// The spacings of the record's grid and scale distances on the plot. With a minimum
// spacing above 0 (the "Graph: MinSpaceX" setting, for diagrams of archive blocks)
// each spacing below it is doubled (0 becomes 1) until it reaches it.
CurveAxisScales CalcCurveAxisScales(const CurvePlotRect& plotRect, int minSpacing, const CVfCurveDiagram& record);

// The curve definitions (the record's own when none are given) whose tag the block
// records; 0 without a block, or for the record's own curves without a block name.
int CountCurvesInBlock(const CVfCurveDiagram& record, const CGraphBlock* block, const StateList* curves = nullptr);
