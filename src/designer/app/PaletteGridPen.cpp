/*
 * Translates grid settings into a GridPen, resetting the pen first so that no dash pattern or flag
 * from an earlier style survives.
 */
#include "designer/app/PaletteGridPen.h"

#include <algorithm>

#include "designer/model/PaletteColors.h"
#include "designer/model/ProjInfo.h"

void CreateGridPen(GridPen& pen, int colorIndex, int spacing, int style)
{
    pen = GridPen{};
    pen.color = PaletteIndexForm(colorIndex);
    switch (style) {
    case 0:
        pen.kind = GridPen::Kind::Dotted;
        break;
    case 2:
        // The dots are drawn as geometric round dots, on every system.
        pen.kind = GridPen::Kind::Dots;
        pen.cosmetic = false;
        // A spacing of 0 gives a gap of 1, and a spacing of 25 gives 10.
        pen.dashPattern = {0, std::clamp(spacing, 1, kMaxGridDotDistance)};
        break;
    default:
        pen.kind = GridPen::Kind::Solid;
        break;
    }
}

void CreateGridPen(GridPen& pen, const CProjInfo& info)
{
    CreateGridPen(pen, info.m_gridColor, info.m_gridSpacing, info.m_gridStyle);
}
