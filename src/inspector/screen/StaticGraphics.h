#pragma once

class CMaskRecord;
class CObjectPainter;

// Paints the static part of the mask onto the active page: the background (unless the
// head says no fill), then lines, rectangles, rounded rectangles, ellipses, polygons,
// texts and pictures in their order. Printing breaks the texts' lines at spaces. A record
// that does not fit the static part ends the walk.
void DrawStaticGraphics(CObjectPainter& painter, const CMaskRecord& mask, bool printing);
