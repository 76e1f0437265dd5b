/*
 * Moves a recipe tag column between memory and its fixed-size record, and compares two columns
 * without the reserved byte or the work value.
 */
#include "designer/model/OneRcpTag.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/Archive.h"
#include "platform/Files.h"

VANTREL_REGISTER_SERIALIZABLE(COneRcpTag)

void COneRcpTag::Serialize(platform::Archive& archive)
{
    std::array<uint8_t, kNameSize> name{};
    if (archive.IsStoring()) {
        // The array starts zeroed, which pads a shorter name; a name of exactly 18 bytes gets no
        // terminator.
        std::memcpy(name.data(), m_name.data(), std::min(m_name.size(), kNameSize));
        archive.WriteBytes(name);
    } else {
        archive.ReadBytes(name);
        m_name.assign(name.begin(), std::find(name.begin(), name.end(), uint8_t(0)));
    }
    archive.Exchange(m_tagIndex);
    archive.Exchange(m_typeCode);
    archive.Exchange(m_reserved);
}

bool COneRcpTag::IsSame(const COneRcpTag& other) const
{
    return platform::NamesEqualIgnoringCase(m_name, other.m_name) && m_tagIndex == other.m_tagIndex &&
           m_typeCode == other.m_typeCode;
}
