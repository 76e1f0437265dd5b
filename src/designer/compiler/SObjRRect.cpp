/*
 * Stores the corner size between the shared shape part and the rectangle when the archive stores.
 */
#include "designer/compiler/SObjRRect.h"

#include "platform/Archive.h"

void CSObjRRect::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    SerializeShape(archive);
    m_roundness.Serialize(archive);
    m_rect.Serialize(archive);
}
