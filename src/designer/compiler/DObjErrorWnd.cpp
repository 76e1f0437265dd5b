/*
 * Writes the compiled error window: 28 bytes of header, 12 bytes of fields, then the words of
 * three lists run together, with nothing but the count bytes to tell them apart.
 */
#include "designer/compiler/DObjErrorWnd.h"

#include "platform/Archive.h"

namespace {

void WriteWords(platform::Archive& archive, const std::vector<uint16_t>& words)
{
    for (uint16_t word : words)
        archive.WriteU16(word);
}

}  // namespace

void CDObjErrorWnd::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    m_header.Serialize(archive);
    archive.WriteU16(m_nameIndex);
    archive.WriteU8(m_options);
    archive.WriteU8(m_fontIndex);
    archive.WriteU8(m_fontAttrA);
    archive.WriteU8(m_fontAttrB);
    // Each count has one byte, so a list must stay within 255 entries for its count to match the
    // words written below.
    archive.WriteU8(static_cast<uint8_t>(m_list1.size()));
    archive.WriteU8(static_cast<uint8_t>(m_list2.size()));
    archive.WriteU8(static_cast<uint8_t>(m_list3.size()));
    archive.WriteU8(0);
    archive.WriteU16(0);
    WriteWords(archive, m_list1);
    WriteWords(archive, m_list2);
    WriteWords(archive, m_list3);
}
