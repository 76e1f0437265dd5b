/*
 * Stores the recipe head in its file order and compares two heads column by column; the tag
 * columns are never exchanged here, so a caller loads them into m_tags before comparing.
 */
#include "designer/model/RcpHeader.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CRcpHeader)

void CRcpHeader::Serialize(platform::Archive& archive)
{
    m_head.Serialize(archive);
    archive.Exchange(m_recordCount);
    archive.Exchange(m_layoutValue1);
    archive.Exchange(m_layoutValue2);
    archive.Exchange(m_tagCount);
    for (uint16_t& word : m_reserved)
        archive.Exchange(word);
}

int CRcpHeader::IsSameLayout(const CRcpHeader& other) const
{
    // Equal list sizes are needed before the loop, which indexes both lists with one counter.
    if (m_recordCount != other.m_recordCount || m_layoutValue1 != other.m_layoutValue1 ||
        m_layoutValue2 != other.m_layoutValue2 || m_tagCount != other.m_tagCount ||
        m_tags.size() != other.m_tags.size())
        return 0;
    for (size_t i = 0; i < m_tags.size(); ++i) {
        // An empty slot makes the layouts differ, even when both heads have one there.
        if (!m_tags[i] || !other.m_tags[i] || !m_tags[i]->IsSame(*other.m_tags[i]))
            return 0;
    }
    return 1;
}
