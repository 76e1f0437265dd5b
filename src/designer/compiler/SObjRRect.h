#pragma once

#include "designer/compiler/CoPnt.h"
#include "designer/compiler/CoRect.h"
#include "designer/compiler/SObjShape.h"

// A rounded rectangle (static type 4, 22 bytes): the shape part, the corner ellipse's
// width and height, and the rectangle.
struct CSObjRRect : CSObjShape {
    CSObjRRect() : CSObjShape(kRoundRect) {}

    void Serialize(platform::Archive& archive) const;

    CCoPnt m_roundness;
    CCoRect m_rect;
};
