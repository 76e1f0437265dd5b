#pragma once

#include <cstdint>
#include <vector>

#include "designer/model/FileHeader.h"
#include "platform/Serializable.h"

// The head of a compiled text file: the file head, the number of texts, where the
// character-set table and the first text begin, then one offset (relative to the text
// base) and one character set per text. At the start of a file it takes 42 + 6n bytes,
// with the offset table at 42 and the character-set table at 42 + 4n.
class CTextHeader : public platform::Serializable {
    VANTREL_SERIALIZABLE(CTextHeader)

    static constexpr size_t kFixedSize = CFileHeader::kSize + 2 + 4 + 4;

    CTextHeader() = default;

    // Stores or loads the fields in order. A store while the character-set table
    // position is 0 writes 0 there and then remembers where the table begins; the
    // writer stores the head again after a seek to 0, which writes that position.
    void Serialize(platform::Archive& archive) override;

    // Both tables sized to n texts, their new entries 0.
    void Resize(size_t count);
    // The number of texts, which is the length of both tables.
    size_t Count() const { return m_offsets.size(); }

    CFileHeader m_head;
    uint32_t m_charsetTablePosition = 0;
    uint32_t m_textBase = 0;
    std::vector<uint32_t> m_offsets;
    std::vector<uint16_t> m_charsets;
};
