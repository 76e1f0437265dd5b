/*
 * Combines a pen colour with the pixels of a 32-bit page, clipped to that page, through a numbered
 * raster operation. FillSpan carries FillArea and the horizontal edges of ThinRectOutline, single
 * pixels go through PagePixels, and PaintShape works from a mask. Each path ends in ApplyRasterOp
 * and, when the style has a pattern, asks PatternCovers first. Pages must hold four bytes per
 * pixel, because rows are accessed as QRgb.
 */
#include "inspector/screen/PageRaster.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr QRgb kOpaque = 0xFF000000u;

using PatternRows = std::array<uint8_t, 8>;
// Bit 7 is the leftmost pixel; a set bit shows the fill colour.
constexpr std::array<PatternRows, 3> kPatterns = {{
    {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
    {0x55, 0x00, 0x55, 0x00, 0x55, 0x00, 0x55, 0x00},
    {0x55, 0x88, 0x55, 0x22, 0x55, 0x88, 0x55, 0x22},
}};

// Here d is the page's colour and p the pen's. Mode 13 has no case of its own: like any number
// outside 1 to 16 it reaches the default, a plain copy of the pen.
QRgb RasterOpOnBits(int drawMode, QRgb d, QRgb p)
{
    switch (drawMode) {
    case 1: return 0;
    case 2: return ~(d | p);
    case 3: return d & ~p;
    case 4: return ~p;
    case 5: return p & ~d;
    case 6: return ~d;
    case 7: return p ^ d;
    case 8: return ~(p & d);
    case 9: return p & d;
    case 10: return ~(p ^ d);
    case 11: return d;
    case 12: return d | ~p;
    case 14: return p | ~d;
    case 15: return p | d;
    case 16: return 0xFFFFFFFFu;
    default: return p;
    }
}

// The modes whose result does not depend on what is under the pen.
bool IsCopyMode(int drawMode)
{
    // Modes 1, 4, 13 and 16 reach the default, as do unknown numbers. A mode that reads d has to
    // be listed here, or FillSpan would compute it against 0 instead of the page.
    switch (drawMode) {
    case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 14: case 15:
        return false;
    default:
        return true;
    }
}

// The pixels of a page for one drawing operation: the page is detached once, not for
// every pixel as its row lookup does.
class PagePixels {
public:
    explicit PagePixels(QImage& page)
        : m_bits(page.bits()), m_stride(page.bytesPerLine()), m_width(page.width()), m_height(page.height())
    {
    }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(m_bits + static_cast<qsizetype>(y) * m_stride); }
    // Does no bounds check; Plot and PlotPixel test the point before calling.
    void Put(int x, int y, const PaintStyle& style) const
    {
        if (style.pattern != 0 && !PatternCovers(style.pattern, x, y))
            return;
        QRgb& pixel = Row(y)[x];
        pixel = ApplyRasterOp(style.drawMode, pixel, style.color);
    }
    void Plot(int x, int y, const PaintStyle& style) const
    {
        if (Inside(x, y))
            Put(x, y, style);
    }

private:
    uchar* m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
};

}  // namespace

QRgb ApplyRasterOp(int drawMode, QRgb destination, QRgb pen)
{
    // Inverting operations flip the top byte too, so alpha is set again: mode 6 on 0xFF102030
    // gives 0x00EFDFCF, stored as 0xFFEFDFCF.
    return kOpaque | (RasterOpOnBits(drawMode, destination, pen) & 0x00FFFFFFu);
}

bool IsFillPattern(int pattern)
{
    return pattern >= 1 && pattern <= static_cast<int>(kPatterns.size());
}

bool PatternCovers(int pattern, int x, int y)
{
    // An unknown number covers nothing, so a style with pattern 4 draws no pixel; callers handle 0
    // themselves.
    if (!IsFillPattern(pattern))
        return false;
    // With pattern 1 and y 0 the row is 0x55: x 8 tests bit 7, which is clear, and x 9 tests bit
    // 6, which is set.
    const uint8_t row = kPatterns[static_cast<size_t>(pattern - 1)][static_cast<size_t>(y & 7)];
    return (row >> (7 - (x & 7))) & 1;
}

void PlotPixel(QImage& page, int x, int y, const PaintStyle& style)
{
    if (x >= 0 && y >= 0 && x < page.width() && y < page.height())
        PagePixels(page).Put(x, y, style);
}

void FillSpan(QImage& page, int y, int x1, int x2, const PaintStyle& style)
{
    if (y < 0 || y >= page.height())
        return;
    // The ends may come in either order. From 3 to -5 becomes 0 to 3, and a span wholly beside the
    // page ends with last below first.
    const int first = std::max(std::min(x1, x2), 0);
    const int last = std::min(std::max(x1, x2), page.width() - 1);
    if (last < first)
        return;
    // One row lookup per span: the lookup detaches and checks the image every time.
    QRgb* row = reinterpret_cast<QRgb*>(page.scanLine(y));
    if (style.pattern == 0 && IsCopyMode(style.drawMode)) {
        std::fill(row + first, row + last + 1, ApplyRasterOp(style.drawMode, 0, style.color));
        return;
    }
    for (int x = first; x <= last; ++x)
        if (style.pattern == 0 || PatternCovers(style.pattern, x, y))
            row[x] = ApplyRasterOp(style.drawMode, row[x], style.color);
}

void FillArea(QImage& page, int x1, int y1, int x2, int y2, const PaintStyle& style)
{
    const int first = std::max(std::min(y1, y2), 0);
    const int last = std::min(std::max(y1, y2), page.height() - 1);
    for (int y = first; y <= last; ++y)
        FillSpan(page, y, x1, x2, style);
}

// Bresenham's walk with one error term for both axes. From (0, 0) to (3, 1) the error starts at 2
// and the pixels are (0, 0), (1, 0) and (2, 1). The loop stops on reaching the second point, so
// equal points draw nothing.
void ThinLine(QImage& page, int x1, int y1, int x2, int y2, const PaintStyle& style)
{
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    const PagePixels pixels(page);
    while (x != x2 || y != y2) {
        pixels.Plot(x, y, style);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void ThinRectOutline(QImage& page, int x1, int y1, int x2, int y2, const PaintStyle& style)
{
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2) - 1;
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2) - 1;
    if (right < left || bottom < top)
        return;
    FillSpan(page, top, left, right, style);
    if (bottom != top)
        FillSpan(page, bottom, left, right, style);
    // The sides leave out the top and bottom rows, so no corner is combined twice; under mode 7 a
    // second pass would undo the first.
    const PagePixels pixels(page);
    for (int y = top + 1; y < bottom; ++y) {
        pixels.Plot(left, y, style);
        if (right != left)
            pixels.Plot(right, y, style);
    }
}

void PaintShape(QImage& page, const QRect& bounds, const PaintStyle& style,
                const std::function<void(QPainter&)>& paint)
{
    const QRect area = bounds.intersected(page.rect());
    if (area.isEmpty())
        return;
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (mask.isNull())
        return;
    mask.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the mask's rows are read.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The callback paints in page coordinates: for an area starting at (40, 20), page point
        // (45, 20) lands on mask pixel (5, 0).
        painter.translate(-area.topLeft());
        paint(painter);
    }
    for (int y = 0; y < area.height(); ++y) {
        const auto* covered = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        QRgb* row = reinterpret_cast<QRgb*>(page.scanLine(area.y() + y)) + area.x();
        // Only the mask's alpha counts, not the colours the callback used. Each covered pixel is
        // combined once even where the shape overlaps itself, which matters for modes that read
        // the page.
        for (int x = 0; x < area.width(); ++x)
            if (qAlpha(covered[x]) != 0 && (style.pattern == 0 || PatternCovers(style.pattern, area.x() + x, area.y() + y)))
                row[x] = ApplyRasterOp(style.drawMode, row[x], style.color);
    }
}
