/*
 * Writes the switch as a 42-byte record; both 32-bit values go out for each switch type, so the
 * size does not depend on it.
 */
#include "designer/compiler/DObjSwitch.h"

#include "platform/Archive.h"

void CDObjSwitch::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    m_header.Serialize(archive);
    archive.WriteU16(m_tag);
    archive.WriteU8(m_tagKind);
    archive.WriteU8(m_options);
    archive.WriteU8(m_bitNumber);
    // Filler that puts the first value at byte 34.
    archive.WriteU8(0);
    archive.WriteU32(m_value1);
    archive.WriteU32(m_value2);
}
