#pragma once

#include "designer/editor/MaskDC.h"

class CDrawObj;

// What the drawing of a mask asks of the view it draws for: the editor options, the
// curve diagrams' minimum scale spacing, and whether the view is active and has an
// object selected (its tracker is then drawn). Without a view (a printout of the
// document alone) every answer is the default.
class MaskDrawView {
public:
    virtual ~MaskDrawView() = default;
    virtual RenderOptions DrawOptions() const { return {}; }
    // The "Graph: MinSpaceX" setting.
    virtual int CurveMinSpacing() const { return 0; }
    virtual bool IsActiveView() const { return false; }
    virtual bool IsSelected(const CDrawObj& object) const
    {
        (void)object;
        return false;
    }
};
