#pragma once

#include <cstdint>
#include <functional>

#include <QImage>
#include <QPainter>
#include <QRect>

// The pixel work of the graphics interface on a 32-bit page: the sixteen binary raster
// operations on colours, the fill patterns, and the few shapes whose pixels must be
// exactly those of the panel (thin lines without their end point, rectangles with and
// without their right and bottom edge). Other shapes are rasterised by QPainter without
// antialiasing into a coverage mask, which is then combined with the page.

struct PaintStyle {
    QRgb color = 0;     // the pen or brush colour
    int drawMode = 13;  // binary raster operation 1..16
    int pattern = 0;    // 0 none, 1..3 a fill pattern
};

// The colour a raster operation makes of the page's colour and the pen's.
QRgb ApplyRasterOp(int drawMode, QRgb destination, QRgb pen);

// Whether an 8 x 8 fill pattern covers the page pixel (repeated from the page's top-left).
bool PatternCovers(int pattern, int x, int y);
// Whether the number is one of the built-in fill patterns.
bool IsFillPattern(int pattern);

// One pixel, clipped to the page.
void PlotPixel(QImage& page, int x, int y, const PaintStyle& style);
// Pixels x1..x2 of row y (both included), clipped to the page.
void FillSpan(QImage& page, int y, int x1, int x2, const PaintStyle& style);
// Pixels x1..x2 and y1..y2, both corners included.
void FillArea(QImage& page, int x1, int y1, int x2, int y2, const PaintStyle& style);
// A one-pixel line from the first point towards the second, which is not drawn.
void ThinLine(QImage& page, int x1, int y1, int x2, int y2, const PaintStyle& style);
// The outline of the rectangle from (x1, y1) to (x2 - 1, y2 - 1), one pixel wide.
void ThinRectOutline(QImage& page, int x1, int y1, int x2, int y2, const PaintStyle& style);

// Paints a shape into a coverage mask of the bounds (page coordinates) with an opaque
// painter without antialiasing, and puts the style's colour on the page wherever the
// shape covers it.
void PaintShape(QImage& page, const QRect& bounds, const PaintStyle& style,
                const std::function<void(QPainter&)>& paint);
