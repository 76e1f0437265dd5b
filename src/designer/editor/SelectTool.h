#pragma once

#include "designer/editor/DrawTool.h"

class CDrawObj;

// Selects objects by click and rubber band, moves the selection and resizes a single
// object by its handles (kinds 0 select and 1 area select). The drawing tools hand their
// drags to it once the new object exists.
class CSelectTool : public CDrawTool {
public:
    explicit CSelectTool(int kind) : CDrawTool(kind) {}

    void OnLButtonDown(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point) override;
    void OnLButtonDblClk(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point) override;
    void OnLButtonUp(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point) override;
    void OnMouseMove(CVantrelView& view, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                     const ClientPoint& point) override;
    // Opens the one selected object.
    void OnEditProperties(CVantrelView& view) override;

private:
    // A press on an object: it is grabbed (or, with area select, a rubber band starts).
    void GrabObject(CVantrelView& view, CDrawObj& object, Qt::KeyboardModifiers keys);
    void Hover(CVantrelView& view, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons, const ClientPoint& point);
    void Drag(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point);
    // The move that keeps every selected object inside the mask, snapped to the grid when
    // snapping; false when nothing is left to move.
    bool LimitMove(CVantrelView& view, Qt::KeyboardModifiers keys, MaskPoint& local, int& dx, int& dy) const;
    void MoveSelection(CVantrelView& view, int dx, int dy);
    // false when the snapped point is where the handle already is.
    bool SizeSelection(CVantrelView& view, Qt::KeyboardModifiers keys, MaskPoint& local);
};

// The select tool of the run (kind 0).
CSelectTool& TheSelectTool();
