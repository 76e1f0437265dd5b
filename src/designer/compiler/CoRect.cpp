/*
 * Writes a rectangle's four edges as 8 bytes when storing, without checking their order.
 */
#include "designer/compiler/CoRect.h"

#include "platform/Archive.h"

void CCoRect::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    archive.WriteU16(m_left);
    archive.WriteU16(m_top);
    archive.WriteU16(m_right);
    archive.WriteU16(m_bottom);
}
