#pragma once

#include "designer/editor/MaskRect.h"

class CVfBargraph;
struct MaskDC;

// Sides of InsetBarArea: the edge that keeps its place.
inline constexpr int kBarSideNone = -1;
inline constexpr int kBarSideLeft = 0;
inline constexpr int kBarSideRight = 1;
inline constexpr int kBarSideLargerY = 2;
inline constexpr int kBarSideSmallerY = 3;

// The schematic bargraph: frame, field, the scale on the side the record asks for, and
// the bar in its three colour bands.
void DrawBargraphPreview(const MaskDC& dc, const MaskRect& rect, int option, const CVfBargraph& record);

// Fills the bar area with colour B and its two outer thirds with A and C: for
// directions 2 and 3 the left and right thirds, for the others the smaller-y and
// larger-y thirds, their order by the direction.
void DrawBarBands(const MaskDC& dc, const MaskRect& area, int direction, int colorA, int colorB, int colorC);

// A scale line (a rectangle of zero width: vertical at its left edge from its top to its
// bottom; of zero height: horizontal at its top from its left to its right) with end
// ticks 8 long and `divisions` ticks 5 long up to the far end, on the negative side
// (smaller x or y) with `negativeSide`, else on the positive side.
void DrawBarScale(const MaskDC& dc, const MaskRect& line, int color, int divisions, bool negativeSide);

// With a panel function every edge but `side` moves in by 4 (room for the touch frame).
void InsetBarArea(MaskRect& rect, bool hasFunction, int side);
