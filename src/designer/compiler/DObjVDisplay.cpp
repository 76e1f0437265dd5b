/*
 * Writes the value display layout, 44 bytes with the header. Serialize passes 0 for byte 42, and a
 * derived class can pass a value of its own through SerializeLayout.
 */
#include "designer/compiler/DObjVDisplay.h"

#include "platform/Archive.h"

void CDObjVDisplay::Serialize(platform::Archive& archive) const
{
    SerializeLayout(archive, 0);
}

void CDObjVDisplay::SerializeLayout(platform::Archive& archive, uint8_t byte42) const
{
    if (!archive.IsStoring())
        return;
    m_header.Serialize(archive);
    archive.WriteU16(m_tag);
    archive.WriteU8(m_tagKind);
    archive.WriteU8(m_options);
    archive.WriteU8(m_fontIndex);
    archive.WriteU8(m_fontAttrA);
    archive.WriteU8(m_fontAttrB);
    archive.WriteU8(m_align);
    archive.WriteU8(m_foreColor0);
    archive.WriteU8(m_backColor0);
    archive.WriteU8(m_foreColor1);
    archive.WriteU8(m_backColor1);
    archive.WriteU8(m_foreColor2);
    archive.WriteU8(m_backColor2);
    // Counted from 0 at the start of the header: 28 header bytes and 14 field bytes come before
    // it.
    archive.WriteU8(byte42);
    archive.WriteU8(m_blinkFlags);
}
