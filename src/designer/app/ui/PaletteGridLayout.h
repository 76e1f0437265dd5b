#pragma once

#include <QRect>
#include <QSize>

// The grid of a palette colour popup: how many colours it shows and how large a cell is
// for a client area.
struct PaletteGridCells {
    int count = 256;
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 32;
    int rows = 8;
};

class CPaletteGridLayout {
public:
    // A colour count outside 1..256 (a bad panel entry) is limited to it, so the grid never
    // holds items beyond the palette; counts without their own layout use the 256 one.
    static PaletteGridCells CellsFor(int colorCount, int clientWidth, int clientHeight);

    // Where a popup of that size goes below the anchor (screen coordinates): moved left
    // until it fits the screen's right edge, above the anchor when it would leave the
    // bottom, and never beyond the screen's left or top edge.
    static QRect PlaceBelow(const QRect& anchor, const QSize& popup, const QRect& screen);
};
