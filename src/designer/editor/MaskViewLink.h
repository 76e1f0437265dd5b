#pragma once

#include <string>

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

    // Mask-wide changes; windows that do not care keep these defaults.
    // The object's place is repainted in every view (hint 1).
    virtual void InvalidateObject(CDrawObj* object) { (void)object; }
    // The mask's size changed: the views take their scroll sizes again.
    virtual void UpdateScrollSizes() {}
    // Each frame of the mask shows the title (flags bit 0) and the icon (bit 1); false
    // when one of the windows is not a mask view in a mask frame.
    virtual bool SetFrameTitles(const std::string& title, int icon, int flags)
    {
        (void)title;
        (void)icon;
        (void)flags;
        return true;
    }
};
