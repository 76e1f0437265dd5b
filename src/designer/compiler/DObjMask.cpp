/*
 * Writes the mask change as a 30-byte record, the header and one word.
 */
#include "designer/compiler/DObjMask.h"

#include "platform/Archive.h"

void CDObjMask::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    m_header.Serialize(archive);
    archive.WriteU16(m_targetMask);
}
