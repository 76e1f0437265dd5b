/*
 * Stores the polygon record; m_pointCount must equal the size of m_points, since the loop ignores
 * the count.
 */
#include "designer/compiler/SObjPolygon.h"

#include "platform/Archive.h"

void CSObjPolygon::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    SerializeShape(archive);
    archive.WriteU16(m_pointCount);
    for (const CCoPnt& point : m_points)
        point.Serialize(archive);
}
