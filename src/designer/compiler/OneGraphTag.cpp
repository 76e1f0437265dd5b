/*
 * Writes a tag as number, kind and a zero byte that fills up the four bytes.
 */
#include "designer/compiler/OneGraphTag.h"

#include "platform/Archive.h"

void COneGraphTag::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    archive.WriteU16(m_tag);
    archive.WriteU8(m_tagKind);
    archive.WriteU8(0);
}
