/*
 * Writes a compiled button record: the header, then four bytes for tag, kind and options.
 */
#include "designer/compiler/DObjBtn.h"

#include "platform/Archive.h"

void CDObjBtn::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    m_header.Serialize(archive);
    archive.WriteU16(m_tag);
    archive.WriteU8(m_tagKind);
    archive.WriteU8(m_options);
}
