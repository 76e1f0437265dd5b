/*
 * Writes the time/date display: the header, the format index, two zero bytes and the text
 * settings.
 */
#include "designer/compiler/DObjTimeDate.h"

#include "platform/Archive.h"

void CDObjTimeDate::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    m_header.Serialize(archive);
    archive.WriteU16(m_nameIndex);
    archive.WriteU8(0);
    archive.WriteU8(0);
    m_text.Serialize(archive);
}
