/*
 * Computes cell sizes for the colour grid and the screen position of its popup, with integer
 * arithmetic and no state of its own.
 */
#include "designer/app/ui/PaletteGridLayout.h"

#include <algorithm>

namespace {

struct GridShape {
    int count;
    int columns;
    int rows;
};

constexpr GridShape kShapes[] = {{2, 2, 1}, {4, 4, 1}, {8, 8, 1}, {16, 8, 2}, {32, 16, 2}, {64, 16, 4}, {128, 16, 8}};

}  // namespace

PaletteGridCells CPaletteGridLayout::CellsFor(int colorCount, int clientWidth, int clientHeight)
{
    PaletteGridCells cells;
    // A count without an entry in kShapes, such as 100, keeps the default 32 x 8 grid and leaves
    // the remaining cells unused.
    cells.count = std::clamp(colorCount, 1, 256);
    for (const GridShape& shape : kShapes) {
        if (shape.count == cells.count) {
            cells.columns = shape.columns;
            cells.rows = shape.rows;
        }
    }
    cells.cellWidth = clientWidth / cells.columns;
    cells.cellHeight = clientHeight / cells.rows;
    return cells;
}

QRect CPaletteGridLayout::PlaceBelow(const QRect& anchor, const QSize& popup, const QRect& screen)
{
    QRect place(anchor.left(), anchor.bottom() + 1, popup.width(), popup.height());
    if (place.right() > screen.right())
        place.moveRight(screen.right());
    // With a screen ending at row 1079, an anchor on rows 1000 to 1021 and a height of 183, the
    // popup would end at 1204 and moves to rows 817 to 999. The left and top checks come last, so
    // an oversized popup keeps its top left corner visible.
    if (place.bottom() > screen.bottom())
        place.moveBottom(anchor.top() - 1);
    if (place.left() < screen.left())
        place.moveLeft(screen.left());
    if (place.top() < screen.top())
        place.moveTop(screen.top());
    return place;
}
