/*
 * Does the integer arithmetic for objects on a mask: status texts, clipping, centres, line ends
 * and grid snapping. The coordinates run with x from 0 upward and y from 0 down to negative
 * values, which is why y values are shown as absolute values and why the y formulas mirror the x
 * ones. The functions share no state; results go back through the pointers the caller passes.
 */
#include "designer/base/MaskObjectGeometry.h"

#include <algorithm>
#include <cstdlib>

#include "designer/base/TextResources.h"

void MapOldFontSize(int* fontSize)
{
    if (!fontSize)
        return;
    // Run this once per stored value: 18 becomes 16, and a second run would take that 16 for an
    // old code and make it 12.
    switch (*fontSize) {
    case 11: *fontSize = 8; break;
    case 13: *fontSize = 10; break;
    case 14:
    case 15:
    case 16: *fontSize = 12; break;
    case 17:
    case 18:
    case 20: *fontSize = 16; break;
    case 22: *fontSize = 20; break;
    case 25:
    case 29: *fontSize = 24; break;
    case 32:
    case 34:
    case 38:
    case 40: *fontSize = 32; break;
    default: break;
    }
}

void FormatObjectPosition(std::string* position, std::string* size, int left, int top, int right, int bottom,
                          int kind)
{
    constexpr int kLine = 3;
    constexpr int kEllipse = 6;
    constexpr int kPolygon = 7;
    if (kind == kPolygon)
        return;
    // A line has a direction, so its ends are used before the edges are sorted below.
    if (kind == kLine) {
        *position = FormatResString(33007, {left, std::abs(top)});
        if (size)
            *size = FormatResString(33005, {right, std::abs(bottom)});
        return;
    }
    // Normalised as the class library does: left below right, top below bottom.
    const int x0 = std::min(left, right);
    const int x1 = std::max(left, right);
    const int y0 = std::min(top, bottom);
    const int y1 = std::max(top, bottom);
    // The centre is the mean of the sorted edges: top -20 and bottom -50 give -70 / 2 = -35, shown
    // as 35.
    if (kind == kEllipse) {
        *position = FormatResString(33067, {std::abs((x0 + x1) / 2), std::abs((y0 + y1) / 2)});
        if (size)
            *size = FormatResString(33068, {x1 - x0, y1 - y0});
        return;
    }
    *position = FormatResString(33067, {x0, std::abs(y1)});
    if (size)
        *size = FormatResString(33068, {x1 - x0, y1 - y0});
}

namespace {

// Both edges come back inside [low, high] as a pair first, then each singly.
bool KeepInside(int low, int high, int* a, int* b, bool move)
{
    const bool outside = *a < low || *b < low || *a > high || *b > high;
    if (!outside || !move)
        return outside;
    // In the range 0 to 100, edges 90 and 130 are over by 30 and become 60 and 100, the length
    // kept. A pair longer than the range cannot fit: -10 and 120 shift to -30 and 100, then to 0
    // and 130, and the clamp cuts them to 0 and 100.
    const int over = std::max(*a, *b) - high;
    if (over > 0) {
        *a -= over;
        *b -= over;
    }
    const int under = low - std::min(*a, *b);
    if (under > 0) {
        *a += under;
        *b += under;
    }
    *a = std::clamp(*a, low, high);
    *b = std::clamp(*b, low, high);
    return true;
}

}  // namespace

int ClipRectToMask(int maskWidth, int maskHeight, int* left, int* top, int* right, int* bottom, bool move)
{
    // Both axes run before the results are joined; a direct "or" of the two calls would leave y
    // uncorrected whenever x was outside.
    const bool outsideX = KeepInside(0, maskWidth, left, right, move);
    const bool outsideY = KeepInside(-maskHeight, 0, top, bottom, move);
    return outsideX || outsideY ? 1 : 0;
}

void GetRectCenter(int left, int top, int right, int bottom, int* x, int* y)
{
    *x = std::abs(std::min(left, right) + std::abs(right - left) / 2);
    *y = std::abs(std::min(top, bottom) + std::abs(bottom - top) / 2);
}

void GetLineEnds(int left, int top, int right, int bottom, int* endX, int* endY, int* startX, int* startY)
{
    *endX = right;
    *endY = std::abs(bottom);
    *startX = left;
    *startY = std::abs(top);
}

void GetGridOffsets(int grid, int x, int y, int* dx, int* dy, bool nearest, int* moveX, int* moveY, bool yFlag)
{
    // Without a grid there is nothing to divide by; the offsets are 0 and the moves stay as they
    // are.
    if (grid <= 0) {
        *dx = 0;
        *dy = 0;
        return;
    }
    // The remainder takes the sign of the coordinate, so y at or below 0 gives dy at or below 0.
    // With grid 10 and `nearest`, x 17 gives 7 and then 3, and y -17 gives -7 and then -3.
    const int half = grid / 2;
    *dx = x % grid;
    if (nearest && *dx >= half)
        *dx = grid - *dx;
    *dy = y % grid;
    if (nearest && std::abs(*dy) >= half)
        *dy = -grid - *dy;
    // Here x is the position after the move. With grid 10, x 17 and no `nearest`, a move to the
    // right loses 7 (landing on 10) and a move to the left gains 3 (landing on 20), so the
    // correction works against the direction of the move.
    if (moveX && *dx != 0) {
        if (*moveX > 0)
            *moveX -= *dx;
        else if (*moveX < 0)
            *moveX += grid - *dx;
    }
    if (moveY && *dy != 0) {
        if (yFlag) {
            if (*moveY != 0)
                *moveY += *dy;
        } else if (*moveY > 0) {
            *moveY -= grid + *dy;
        } else if (*moveY < 0) {
            *moveY -= *dy;
        }
    }
}

void SnapSizeToGrid(int grid, int* cx, int* cy)
{
    if (grid <= 0)
        return;
    // The formulas expect cx at or above 0 and cy at or below 0. With grid 10, cx 17 becomes 20
    // and cy -13 becomes -10; with grid 5, half is 2, so cx 12 already goes up to 15.
    const int half = grid / 2;
    const int rx = *cx % grid;
    *cx = rx >= half ? *cx + grid - rx : *cx - rx;
    const int ry = *cy % grid;
    *cy = std::abs(ry) >= half ? *cy - grid - ry : *cy - ry;
}
