/*
 * Writes the help button as a 30-byte record, the header and one word.
 */
#include "designer/compiler/DObjHelpBtn.h"

#include "platform/Archive.h"

void CDObjHelpBtn::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    m_header.Serialize(archive);
    archive.WriteU16(m_helpText);
}
