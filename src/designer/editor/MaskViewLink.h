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
    // A refused new object: the view lets the mouse go.
    virtual void ReleaseMouse() = 0;
    // A second error or help window: the select tool takes over as well.
    virtual void ReturnToSelectTool() = 0;
    // The status bar shows the object's position and size (kind -1 clears it).
    virtual void ShowObjectStatus(const MaskRect& rect, int kind) = 0;
};
