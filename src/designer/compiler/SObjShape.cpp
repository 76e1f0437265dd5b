/*
 * Stores the head and the six bytes behind it, so that the derived records only add their own
 * geometry after them.
 */
#include "designer/compiler/SObjShape.h"

#include "platform/Archive.h"

void CSObjShape::SerializeShape(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    SerializeHead(archive);
    archive.WriteU16(m_lineWidth);
    archive.WriteU8(m_lineColor);
    archive.WriteU8(m_fillColor);
    archive.WriteU8(m_flags);
    archive.WriteU8(m_spare);
}
