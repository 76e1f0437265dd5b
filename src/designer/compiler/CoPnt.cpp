/*
 * Writes a point as two 16-bit values, x first, when storing.
 */
#include "designer/compiler/CoPnt.h"

#include "platform/Archive.h"

void CCoPnt::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    archive.WriteU16(m_x);
    archive.WriteU16(m_y);
}
