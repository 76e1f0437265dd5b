#include "designer/base/MaskObjectGeometry.h"

#include <algorithm>
#include <cstdlib>

#include "designer/base/TextResources.h"

void MapOldFontSize(int* fontSize)
{
    if (!fontSize)
        return;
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
    if (kind == kLine) {
        *position = FormatResString(33007, {left, std::abs(top)});
        *size = FormatResString(33005, {right, std::abs(bottom)});
        return;
    }
    // Normalised as the class library does: left below right, top below bottom.
    const int x0 = std::min(left, right);
    const int x1 = std::max(left, right);
    const int y0 = std::min(top, bottom);
    const int y1 = std::max(top, bottom);
    if (kind == kEllipse) {
        *position = FormatResString(33067, {std::abs((x0 + x1) / 2), std::abs((y0 + y1) / 2)});
        *size = FormatResString(33068, {x1 - x0, y1 - y0});
        return;
    }
    *position = FormatResString(33067, {x0, std::abs(y1)});
    *size = FormatResString(33068, {x1 - x0, y1 - y0});
}
