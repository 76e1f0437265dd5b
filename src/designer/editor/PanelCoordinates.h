#pragma once

#include <QPoint>
#include <QRect>

#include "designer/editor/MaskRect.h"

// Masks are drawn through a painter whose transform only scales (zoom, print scale):
// mask y runs upward, so a mask point (x, y) is the panel point (x, -y), and texts and
// pictures stay upright. A normalised mask rectangle covers the panel pixels from its
// larger-y edge (the upper edge on screen) down to just above its smaller-y edge.

inline QPoint ToPanelPoint(const MaskPoint& point)
{
    return {point.x, -point.y};
}

inline QRect ToPanelRect(const MaskRect& rect)
{
    const MaskRect r = rect.Normalized();
    return {r.left, -r.bottom, r.Width(), r.Height()};
}

// The mask rectangle of a panel rectangle (the inverse of ToPanelRect).
inline MaskRect ToMaskRect(const QRect& rect)
{
    return {rect.x(), -(rect.y() + rect.height()), rect.x() + rect.width(), -rect.y()};
}

// On a printer every object rectangle is first shifted by the clip rectangle's left and
// top (the print offset).
inline MaskRect PrintShifted(MaskRect rect, const MaskRect& clip)
{
    rect.Offset(clip.left, clip.top);
    return rect;
}
