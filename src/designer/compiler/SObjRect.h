#pragma once

#include "designer/compiler/CoRect.h"
#include "designer/compiler/SObjShape.h"

// A rectangle (static type 3, 18 bytes): the shape part and the rectangle. Thick
// horizontal and vertical lines compile to it too.
struct CSObjRect : CSObjShape {
    CSObjRect() : CSObjShape(kRect) {}

    void Serialize(platform::Archive& archive) const;

    CCoRect m_rect;

protected:
    explicit CSObjRect(uint16_t type) : CSObjShape(type) {}
};
