/*
 * Reads and writes a text's stored fields in a fixed order, and collects the slots that show it.
 */
#include "designer/model/OneText.h"

#include <algorithm>
#include <utility>

#include "designer/model/VersionGates.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneText)

COneText::COneText(std::string text, int32_t number, int32_t charset)
    : m_text(std::move(text)), m_number(number), m_charset(charset)
{
}

void COneText::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_text);
    archive.Exchange(m_number);
    if (gates::From(archive, 11))
        archive.Exchange(m_charset);
    else
        m_charset = 0;
}

void COneText::AddReference(unsigned slot)
{
    // The slots stay in order of first use: adding 3, 5 and 3 leaves 3, 5.
    if (std::find(m_references.begin(), m_references.end(), slot) == m_references.end())
        m_references.push_back(slot);
}
