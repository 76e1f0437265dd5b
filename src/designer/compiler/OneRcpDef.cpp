/*
 * Copies recipe definitions and writes them as a 40-byte fixed part followed by the message
 * references.
 */
#include "designer/compiler/OneRcpDef.h"

#include <algorithm>

#include "platform/Archive.h"

void COneRcpDef::CopyFrom(const COneRcpDef& other)
{
    // The references are cleared before they are copied, so the other definition must not be this
    // object.
    m_size = other.m_size;
    m_number = other.m_number;
    m_name = other.m_name;
    m_indexTag = other.m_indexTag;
    m_indexKind = other.m_indexKind;
    m_flags = other.m_flags;
    m_blockMessage = other.m_blockMessage;
    m_functionFlags = other.m_functionFlags;
    m_targetMasks = other.m_targetMasks;
    m_refCount = other.m_refCount;
    m_refs.clear();
    for (const auto& ref : other.m_refs) {
        if (ref)
            m_refs.push_back(std::make_unique<COneMsgDef>(*ref));
    }
    m_valid = other.m_valid;
    m_tagNames = other.m_tagNames;
}

void COneRcpDef::SetModeNibble(int mode)
{
    // Only the low four bits of the mode count: flags 0x13 with mode 2 become 0x23.
    m_flags = static_cast<uint8_t>((m_flags & 0x0F) | ((mode & 0x0F) << 4));
}

std::array<uint8_t, COneRcpDef::kNameSize> COneRcpDef::NameField() const
{
    std::array<uint8_t, kNameSize> field{};
    std::copy_n(m_name.begin(), std::min(m_name.size(), kNameSize), field.begin());
    return field;
}

void COneRcpDef::Serialize(platform::Archive& archive) const
{
    archive.WriteU16(m_size);
    archive.WriteU16(m_number);
    archive.WriteBytes(NameField());
    archive.WriteU16(m_indexTag);
    archive.WriteU8(m_indexKind);
    archive.WriteU8(m_flags);
    archive.WriteU16(m_blockMessage);
    archive.WriteU8(m_functionFlags);
    archive.WriteU8(0);
    for (uint16_t mask : m_targetMasks)
        archive.WriteU16(mask);
    archive.WriteU16(0);
    // The count comes from m_refCount and not from the vector, so whoever fills m_refs must keep
    // the two equal; null entries write nothing.
    archive.WriteU16(m_refCount);
    for (const auto& ref : m_refs) {
        if (ref)
            ref->Serialize(archive);
    }
}
