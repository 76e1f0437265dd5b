/*
 * Stores and loads the head through one sequence of exchanges; the archive's mode decides the
 * direction, so the order of the calls is the file layout.
 */
#include "designer/model/TextHeader.h"

#include <string>

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CTextHeader)

namespace {

// The largest count the 16-bit count word can carry.
constexpr size_t kMaxCount = 0xFFFF;

}  // namespace

void CTextHeader::Resize(size_t count)
{
    m_offsets.resize(count, 0);
    m_charsets.resize(count, 0);
}

void CTextHeader::Serialize(platform::Archive& archive)
{
    m_head.Serialize(archive);
    uint16_t count = 0;
    if (archive.IsStoring()) {
        // The count word holds both tables; tables of other lengths would write a head
        // that no reader can follow.
        if (m_offsets.size() != m_charsets.size() || m_offsets.size() > kMaxCount)
            throw platform::ArchiveError("text head with " + std::to_string(m_offsets.size()) + " offsets and " +
                                         std::to_string(m_charsets.size()) + " character sets cannot be stored");
        count = static_cast<uint16_t>(m_offsets.size());
    }
    archive.Exchange(count);
    archive.Exchange(m_charsetTablePosition);
    archive.Exchange(m_textBase);
    if (archive.IsLoading()) {
        // Checked before the tables grow, so a false count fails here and not after a large
        // allocation. At 6 bytes per text, 100 texts need 600 bytes.
        archive.RequireRemaining(uint64_t(count) * (sizeof(uint32_t) + sizeof(uint16_t)), "text head tables");
        Resize(count);
    }
    for (uint32_t& offset : m_offsets)
        archive.Exchange(offset);
    // The offsets have just gone out, so the current position is where the first character set
    // will stand.
    if (archive.IsStoring() && m_charsetTablePosition == 0) {
        archive.Flush();
        m_charsetTablePosition = static_cast<uint32_t>(archive.Position());
    }
    for (uint16_t& charset : m_charsets)
        archive.Exchange(charset);
}
