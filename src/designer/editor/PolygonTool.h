#pragma once

#include <cstdint>

#include "designer/editor/DrawTool.h"

class CDrawPoly;
class CVantrelDoc;

// Draws a polygon point by point: each press fixes the point that followed the mouse and
// starts a new one; a press on the first point, a double click, Escape or a press beside
// the mask ends it. The mouse stays with the view between the presses.
class CPolygonTool : public CDrawTool {
public:
    explicit CPolygonTool(int kind) : CDrawTool(kind) {}

    void OnLButtonDown(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point) override;
    void OnLButtonDblClk(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point) override;
    // The mouse stays with the view for the next point.
    void OnLButtonUp(CVantrelView&, Qt::KeyboardModifiers, const ClientPoint&) override {}
    void OnMouseMove(CVantrelView& view, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                     const ClientPoint& point) override;
    void OnCancel() override;

    // The polygon being drawn in that document; nullptr when none is.
    CDrawPoly* DrawObj(const CVantrelDoc& doc) const;
    // Ends the polygon with every point it has, the moving one included, and returns to
    // the select tool; without a polygon of its own in the view's mask, the one selected
    // polygon is ended.
    void EndPolygon(CVantrelView& view);

protected:
    void Forget() override { m_polygonId = 0; }

private:
    // A new polygon with its first point (snapped when snapping); nullptr when the mask
    // refuses it, and then the select tool takes over.
    CDrawPoly* StartPolygon(CVantrelView& view, Qt::KeyboardModifiers keys, MaskPoint& local);
    // The press on the first point: the moving point goes, and a polygon of fewer than
    // two points goes with it.
    void ClosePolygon(CVantrelView& view, CDrawPoly& polygon);
    void AddMovingPoint(CVantrelView& view, CDrawPoly& polygon, const MaskPoint& local);
    void Finish();

    // By id, not by address: an undo or a closed mask may delete the polygon meanwhile.
    uint64_t m_polygonId = 0;
};

// The polygon tool of the run (kind 7).
CPolygonTool& ThePolygonTool();
