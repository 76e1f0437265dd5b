/*
 * Writes a text reference when storing: one 16-bit index and eight single bytes, the spare one
 * included to make up 10.
 */
#include "designer/compiler/CoText.h"

#include "platform/Archive.h"

void CCoText::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    archive.WriteU16(m_textIndex);
    archive.WriteU8(m_fontIndex);
    archive.WriteU8(m_fontAttrA);
    archive.WriteU8(m_fontAttrB);
    archive.WriteU8(m_foreColor);
    archive.WriteU8(m_backColor);
    archive.WriteU8(m_align);
    archive.WriteU8(m_flags);
    archive.WriteU8(m_spare);
}
