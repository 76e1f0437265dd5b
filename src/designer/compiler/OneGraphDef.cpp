/*
 * Writes one curve as eight bytes in a fixed field order; an archive that is not storing is left
 * untouched.
 */
#include "designer/compiler/OneGraphDef.h"

#include "platform/Archive.h"

void COneGraphDef::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    archive.WriteU8(m_curveIndex);
    archive.WriteU8(m_definition);
    archive.WriteU16(m_curveFlags);
    archive.WriteU8(m_curveColor);
    archive.WriteU8(m_curveRulerKind);
    archive.WriteU16(m_curveRulerTag);
}
