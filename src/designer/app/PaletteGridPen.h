#pragma once

#include <cstdint>
#include <vector>

class CProjInfo;

// The pen the mask views draw their grid with, as data: the view turns it into its
// own pen. Width 1 always.
struct GridPen {
    enum class Kind {
        None,    // not yet created
        Dotted,  // cosmetic dotted line
        Solid,   // cosmetic solid line
        Dots     // round dots a fixed distance apart: dash pattern 0, distance
    };

    Kind kind = Kind::None;
    // The colour in the palette-index form (0x01000000 | index).
    uint32_t color = 0;
    int width = 1;
    bool cosmetic = true;
    // Dash pattern of the Dots kind: dash length 0, gap; empty for the others.
    std::vector<int> dashPattern;
};

inline constexpr int kMaxGridDotDistance = 10;

// Recreates the pen from a colour index, the grid spacing (limited to 10 for the dot
// distance, at least 1) and the line style: 0 dotted, 2 dots, any other solid.
void CreateGridPen(GridPen& pen, int colorIndex, int spacing, int style);
// The pen of the project's grid settings.
void CreateGridPen(GridPen& pen, const CProjInfo& info);
