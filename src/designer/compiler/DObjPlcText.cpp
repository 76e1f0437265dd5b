/*
 * Writes the text display: the header, four bytes for block number, options and flags, then the
 * text settings.
 */
#include "designer/compiler/DObjPlcText.h"

#include "platform/Archive.h"

void CDObjPlcText::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    m_header.Serialize(archive);
    archive.WriteU16(m_blockNumber);
    archive.WriteU8(m_options);
    archive.WriteU8(m_blockFlags);
    m_text.Serialize(archive);
}
