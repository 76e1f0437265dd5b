/*
 * Converts the packed column order of the text lists into three role-to-column numbers and back,
 * and derives new orders from it. The shared value is unpacked, changed by a header click or a
 * language mode, and packed again. Both derivations work on a copy and return it, so the order
 * they are called on stays as it was.
 */
#include "designer/app/TextColumnOrder.h"

#include <initializer_list>

namespace {

constexpr uint32_t kNoColumnByte = 255;

uint32_t ColumnByte(int column)
{
    return column < 0 ? kNoColumnByte : static_cast<uint32_t>(column) & 0xFFu;
}

int ColumnOfByte(uint32_t byte)
{
    return byte == kNoColumnByte ? CTextColumnOrder::kNone : static_cast<int>(byte);
}

}  // namespace

CTextColumnOrder CTextColumnOrder::FromShared(uint32_t shared)
{
    return {ColumnOfByte(shared & 0xFFu), ColumnOfByte((shared >> 8) & 0xFFu), ColumnOfByte((shared >> 16) & 0xFFu)};
}

uint32_t CTextColumnOrder::ToShared() const
{
    return ColumnByte(m_text) | (ColumnByte(m_number) << 8) | (ColumnByte(m_charset) << 16);
}

CTextColumnOrder CTextColumnOrder::AfterColumnClick(int column) const
{
    if (column <= 0)
        return *this;
    int* roles[] = {nullptr, nullptr, nullptr};
    CTextColumnOrder result = *this;
    for (int* role : {&result.m_text, &result.m_number, &result.m_charset})
        if (*role >= 0 && *role < 3)
            roles[*role] = role;
    if (!roles[column] || !roles[0])
        return *this;
    // The third role is the one on the remaining column. With number 0, text 1 and charset 2, a
    // click on column 2 gives charset 0, number 1 and text 2.
    int* third = roles[column == 1 ? 2 : 1];
    *roles[column] = 0;
    *roles[0] = 1;
    if (third)
        *third = 2;
    return result;
}

CTextColumnOrder CTextColumnOrder::AdjustedToLanguageMode(bool enhanced) const
{
    CTextColumnOrder result = *this;
    if (enhanced) {
        if (result.m_charset == kNone)
            result.m_charset = 2;
        return result;
    }
    // Without the character-set column only columns 0 and 1 remain: the text and number
    // columns take them in their previous order, whichever place the removed one had.
    result.m_charset = kNone;
    const bool textFirst = result.m_text < result.m_number;
    result.m_text = textFirst ? 0 : 1;
    result.m_number = textFirst ? 1 : 0;
    return result;
}
