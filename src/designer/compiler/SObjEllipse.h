#pragma once

#include "designer/compiler/SObjRect.h"

// An ellipse (static type 5, 18 bytes), laid out as the rectangle.
struct CSObjEllipse : CSObjRect {
    CSObjEllipse() : CSObjRect(kEllipse) {}
};
