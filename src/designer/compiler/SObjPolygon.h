#pragma once

#include <vector>

#include "designer/compiler/CoPnt.h"
#include "designer/compiler/SObjShape.h"

// A polygon (static type 6, 12 bytes and 4 per point): the shape part, the point count
// and the points. Thick oblique lines compile to a polygon of four points.
struct CSObjPolygon : CSObjShape {
    CSObjPolygon() : CSObjShape(kPolygon) {}

    // The fixed part, then every point in order; the count written is m_pointCount.
    void Serialize(platform::Archive& archive) const;

    uint16_t m_pointCount = 0;
    std::vector<CCoPnt> m_points;
};
