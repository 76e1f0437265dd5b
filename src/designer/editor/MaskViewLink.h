#pragma once

#include "designer/editor/MaskRect.h"

class CDrawObj;

// What a mask document tells the windows that show it. Without windows (tests, batch
// runs) the document runs with none.
class MaskViewLink {
public:
    virtual ~MaskViewLink() = default;
    // The object leaves the mask: no view may keep it selected.
    virtual void ForgetObject(CDrawObj* object) = 0;
    virtual void UpdateAllViews() = 0;
    // A refused new object ends its tool: the select tool takes over, the mouse is released.
    virtual void ReturnToSelectTool() = 0;
    // The status bar shows the object's position and size (kind -1 clears it).
    virtual void ShowObjectStatus(const MaskRect& rect, int kind) = 0;
};
