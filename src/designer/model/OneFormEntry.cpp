/*
 * Stores a print form line, keeping its text by number rather than by wording.
 */
#include "designer/model/OneFormEntry.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneFormEntry)

void COneFormEntry::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_textNumber);
    archive.Exchange(m_tagName);
}
