/*
 * Writes a value tag's record field by field, and cuts or sign-extends limits by the one width set
 * in the constructor.
 */
#include "designer/compiler/TagByteWordRW.h"

#include "platform/Archive.h"

void CTagByteWordRW::Serialize(platform::Archive& archive) const
{
    m_head.Serialize(archive);
    archive.WriteU8(m_format);
    archive.WriteU8(m_limitMode);
    archive.WriteU8(m_unitSwitch);
    archive.WriteU8(m_offsetModes);
    archive.WriteU8(m_widthA);
    archive.WriteU8(m_widthB);
    archive.WriteU8(m_decimalsA);
    archive.WriteU8(m_decimalsB);
    archive.WriteU16(m_unitTextA);
    archive.WriteU16(m_unitTextB);
    archive.WriteU32(m_numeratorA);
    archive.WriteU32(m_denominatorA);
    archive.WriteI32(m_offsetA);
    archive.WriteU32(m_numeratorB);
    archive.WriteU32(m_denominatorB);
    archive.WriteI32(m_offsetB);
    for (const uint32_t limit : m_limits) {
        // The limits alone vary in size: the five take 10 bytes here or 20, which makes records of
        // 52 or 62 bytes.
        if (m_limitWidth == 4)
            archive.WriteU32(limit);
        else
            archive.WriteU16(static_cast<uint16_t>(limit));
    }
}

uint32_t CTagByteWordRW::CutToLimitWidth(uint32_t value) const
{
    return m_limitWidth == 4 ? value : (value & 0xFFFFu);
}

// A 2-byte field holding 0xFFFF gives -1, while the same bits in a 4-byte field give 65535.
int64_t CTagByteWordRW::SignedLimit(uint32_t value) const
{
    if (m_limitWidth == 4)
        return static_cast<int32_t>(value);
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}
