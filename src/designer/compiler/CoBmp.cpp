/*
 * Writes a picture reference as 2 + 1 + 1 + 2 + 2 = 8 bytes, only when storing.
 */
#include "designer/compiler/CoBmp.h"

#include "platform/Archive.h"

void CCoBmp::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    archive.WriteU16(m_bitmapNumber);
    archive.WriteU8(m_flags);
    archive.WriteU8(m_backColor);
    archive.WriteU16(m_width);
    archive.WriteU16(m_height);
}
