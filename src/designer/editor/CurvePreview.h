#pragma once

#include <QRect>

#include "designer/editor/MaskRect.h"

class CGraphBlock;
class CVfCurveDiagram;
struct CurveAxisScales;
struct MaskDC;

// The schematic curve diagram: frame, background, the scales and grids the record
// shows, the plot, a ruler and the legend of the block's curves. `block` is the curve
// archive block the record names (nullptr when the project has none of that name);
// `minSpacing` the "Graph: MinSpaceX" setting, applied for archive blocks.
void DrawCurveDiagramPreview(const MaskDC& dc, const MaskRect& rect, int option, const CVfCurveDiagram& record,
                             const CGraphBlock* block, int minSpacing);

// The X scale (`vertical` false) below the plot or the Y scale left of it, on the panel
// plot rectangle inside the panel rectangle `inside` of the frame; nothing when the
// spacing is 0.
void DrawCurveAxis(const MaskDC& dc, const QRect& inside, const QRect& plot, bool vertical, double spacing,
                   double offset, int color);

// The X grid (`vertical` lines) or the Y grid over the panel plot rectangle; `inset`
// keeps the lines one unit inside. Nothing when the spacing is 0.
void DrawCurveGrid(const MaskDC& dc, const QRect& plot, bool vertical, double spacing, double offset, int color,
                   bool inset);
