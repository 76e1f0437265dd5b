/*
 * Proposes, reads, checks and applies a range of text numbers for one character set. Parse does
 * not look at the limits, so a caller needs IsValid before Apply.
 */
#include "workshop/TextCharsetRange.h"

#include <algorithm>

#include "designer/model/ProjectUtilities.h"

namespace {

// Tag data type and format of a signed 32-bit decimal number.
constexpr int kDoubleWord = 2;
constexpr int kSignedDecimal = 0;
constexpr int64_t kHighestTextNumber = 0xFFFF;

bool ReadNumber(const std::string& text, int64_t* number)
{
    std::string value = text;
    return !value.empty() && ParseTagValue(kDoubleWord, kSignedDecimal, value, *number, false, true, false) == 1;
}

}  // namespace

TextCharsetRange TextCharsetRange::Proposed(const TextList& list)
{
    // The reversed start lets the first text set both ends: texts 12 and 40 give 12 to 40.
    TextCharsetRange range{kHighestTextNumber, 0};
    for (const auto& text : list) {
        range.from = std::min<int64_t>(range.from, text->m_number);
        range.to = std::max<int64_t>(range.to, text->m_number);
    }
    return range;
}

bool TextCharsetRange::Parse(const std::string& fromText, const std::string& toText, TextCharsetRange* range)
{
    // Both numbers are read into a local first, so range stays unchanged when either is refused.
    TextCharsetRange read;
    if (!ReadNumber(fromText, &read.from) || !ReadNumber(toText, &read.to))
        return false;
    *range = read;
    return true;
}

bool TextCharsetRange::IsValid() const
{
    // Equal ends are valid and cover one number.
    return to >= from && from <= kHighestTextNumber && to <= kHighestTextNumber;
}

int TextCharsetRange::Apply(TextList& list, int charset) const
{
    int changed = 0;
    for (auto& text : list) {
        if (text->m_number >= from && text->m_number <= to) {
            text->m_charset = charset;
            ++changed;
        }
    }
    return changed;
}
