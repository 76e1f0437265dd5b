#pragma once

#include <cstdint>

// Which column of a text list shows the text, the number and the character set. The order
// is shared by every text list that remembers it, for the whole run, packed in 32 bits:
// bits 0-7 the text column, 8-15 the number column, 16-23 the character-set column
// (255 when there is none). It is never stored.
class CTextColumnOrder {
public:
    static constexpr int kNone = -1;
    // Number column 0, text column 1, no character-set column.
    static constexpr uint32_t kStartValue = 0x00FF0001u;

    CTextColumnOrder() = default;
    CTextColumnOrder(int text, int number, int charset) : m_text(text), m_number(number), m_charset(charset) {}

    static CTextColumnOrder FromShared(uint32_t shared);
    uint32_t ToShared() const;

    // The order after a header click on a column: the role shown there moves to column
    // 0, the one that was in 0 to 1, the third to 2 (two columns swap). A click on
    // column 0 or on no role changes nothing.
    CTextColumnOrder AfterColumnClick(int column) const;
    // The order the project's language mode wants: enhanced settings add a missing
    // character-set column as column 2; standard ones drop it and give the text and
    // number columns 0 and 1 in their previous order.
    CTextColumnOrder AdjustedToLanguageMode(bool enhanced) const;

    int ColumnCount() const { return m_charset == kNone ? 2 : 3; }
    bool HasCharsetColumn() const { return m_charset != kNone; }

    bool operator==(const CTextColumnOrder&) const = default;

    int m_text = 1;
    int m_number = 0;
    int m_charset = kNone;
};
