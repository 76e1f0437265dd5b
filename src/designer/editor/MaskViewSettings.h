#pragma once

#include <Qt>

#include "designer/editor/MaskDC.h"

// What a mask view reads of the application and the project each time it draws or edits.
struct MaskViewSettings {
    double zoom = 1.0;
    // Bit 0 grid shown, bit 1 grid drawn over the objects.
    int gridFlags = 0;
    int gridSpacing = 20;
    int gridColor = 0;
    // 0 dotted lines, 1 solid lines, 2 dots.
    int gridStyle = 2;
    bool snapToGrid = false;
    int snapGridSize = 10;
    // Command 32921: no dotted outlines of frameless objects and no screen grid.
    bool displayOption = false;
    RenderOptions render;
    int curveMinSpacing = 0;
};

// The settings of the running application and its open project (defaults without them).
MaskViewSettings CurrentMaskViewSettings();

// Whether moves and sizes snap to the grid: the snapping switch is on and Alt and Ctrl
// are not both held; the snapping grid's size then goes to grid. A grid size below 1
// (from a damaged project) never snaps.
bool IsGridSnapActive(const MaskViewSettings& settings, Qt::KeyboardModifiers keys, int* grid);
