/*
 * Stores a character set as a plain run of fields, whose order here, not in the class, is the file
 * format.
 */
#include "designer/model/OneCharset.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneCharset)

void COneCharset::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_number);
    archive.Exchange(m_englishName);
    archive.Exchange(m_englishShortName);
    archive.Exchange(m_germanName);
    archive.Exchange(m_germanShortName);
    archive.Exchange(m_fontFace);
}
