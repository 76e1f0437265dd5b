#pragma once

#include <vector>

#include "designer/editor/MaskRect.h"

class CDrawObj;
struct MaskDC;

// The plain shapes of a mask in the object's own pen and brush: an outline in the line
// colour, style and width while the object has a line, a fill in the fill colour while
// it is filled. Rectangles, rounded rectangles (corner ellipse `corner`) and ellipses
// take the normalised rectangle; the outline lies inside it.
void DrawRectangleShape(const MaskDC& dc, const CDrawObj& object, const MaskRect& rect);
void DrawRoundedRectangleShape(const MaskDC& dc, const CDrawObj& object, const MaskRect& rect, int corner);
void DrawEllipseShape(const MaskDC& dc, const CDrawObj& object, const MaskRect& rect);
// A line from (left, top) to (right, bottom) with flat ends, the line width (at least one
// unit) and the line colour.
void DrawLineShape(const MaskDC& dc, const CDrawObj& object, const MaskRect& rect);
// A polygon over the points (odd-even filling).
void DrawPolygonShape(const MaskDC& dc, const CDrawObj& object, const std::vector<MaskPoint>& points);
