#pragma once

#include <cstdint>

#include "designer/editor/DrawTool.h"

// Draws one new object of its kind by dragging from the press point; a drag too short
// for the kind leaves nothing behind.
class CVantrelDoc;

// A new object taken out again leaves no undo entry: the newest one, when it recorded
// the addition of that object, is dropped.
void DropAdditionEntry(CVantrelDoc& doc, uint64_t objectId);

class CShapeTool : public CDrawTool {
public:
    explicit CShapeTool(int kind) : CDrawTool(kind) {}

    void OnLButtonDown(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point) override;
    void OnLButtonUp(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point) override;
    void OnMouseMove(CVantrelView& view, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                     const ClientPoint& point) override;

    // Whether a drag of that many window pixels keeps a new object: at least 10 in one
    // direction and not 0 in either; a line survives any drag but a click.
    static bool KeepsObject(int kind, int dx, int dy);

protected:
    void Forget() override { m_createdId = 0; }

private:
    // Takes the new object out again as if it had never been added.
    void Discard(CVantrelView& view, CDrawObj& object, Qt::KeyboardModifiers keys, const ClientPoint& point);

    // The object made by the last press (0 none, or the mask refused it); only that one is
    // judged on release, never whatever happens to be selected.
    uint64_t m_createdId = 0;
};
