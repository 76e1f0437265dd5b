/*
 * Writes the 28-byte head that the record classes put in front of their own fields, with the
 * lengths and type first and the object index last.
 */
#include "designer/compiler/DObjHeader.h"

#include "platform/Archive.h"

void CDObjHeader::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    // Both lengths must be set before this runs; the compile steps do so in SetLength.
    archive.WriteU16(m_length);
    archive.WriteU16(m_prevLength);
    archive.WriteU16(m_type);
    m_rect.Serialize(archive);
    archive.WriteU8(m_frameStyle);
    archive.WriteU8(m_inputMode);
    archive.WriteU8(m_displayMode);
    archive.WriteU8(m_condFlags);
    archive.WriteU16(m_disableTag);
    archive.WriteU16(m_hideTag);
    archive.WriteU8(m_disableKind);
    archive.WriteU8(m_hideKind);
    archive.WriteU8(m_disableColor);
    archive.WriteU8(m_disableMode);
    archive.WriteU16(m_objectIndex);
}
