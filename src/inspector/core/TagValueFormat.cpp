/*
 * Turns a 32-bit tag value into display text. FormatTagValue picks the notation from the low four
 * format bits; binary returns at once, while the others get an unsigned digit string from Digits.
 * WholeNumber or Fraction then pads that string to an 18-character field and chooses where the
 * text starts in it. The sign is added last, so it takes none of the width.
 */
#include "inspector/core/TagValueFormat.h"

#include <algorithm>
#include <cstdio>

namespace {

// The working field; 32-bit values never need more digits.
constexpr int kField = 18;
constexpr int kMostDecimals = 16;
constexpr int kMostBinaryDigits = 32;

int DefaultWidth(int code, int size)
{
    // Enough digits for the largest unsigned value of the size: 255, 65535 or 4294967295.
    if (code == 0 || code == 1)
        return size == 1 ? 3 : size == 2 ? 5 : 10;
    if (code == 5)
        return size == 1 ? 2 : size == 2 ? 4 : 8;
    return 0;
}

std::string Binary(uint32_t value, bool leadingZeros, int width)
{
    // A width of 0 would give no digit at all; one digit always stays.
    width = std::clamp(width, 1, kMostBinaryDigits);
    std::string text;
    // Bits at or above the width are dropped: 5 at width 2 gives 01, or 1 without leading zeros.
    for (int bit = width - 1; bit >= 0; --bit)
        text += (value >> bit & 1u) ? '1' : '0';
    if (!leadingZeros) {
        const size_t first = text.find('1');
        text = first == std::string::npos ? "0" : text.substr(first);
    }
    return text;
}

std::string Digits(int code, int32_t value, bool& negative)
{
    char digits[24];
    const auto bits = static_cast<uint32_t>(value);
    if (code == 0 || code == 1) {
        // Negated in 64 bits, so the most negative value keeps all its digits.
        long long number = value;
        negative = number < 0;
        std::snprintf(digits, sizeof digits, "%lld", negative ? -number : number);
    } else if (code == 5) {
        std::snprintf(digits, sizeof digits, "%u", bits);
    } else if (code == 2) {
        std::snprintf(digits, sizeof digits, "%X", bits);
    } else {
        std::snprintf(digits, sizeof digits, "%o", bits);
    }
    return digits;
}

std::string WholeNumber(const std::string& digits, int code, bool leadingZeros, int width)
{
    const std::string field = std::string(static_cast<size_t>(kField) - digits.size(), '0') + digits;
    int start = static_cast<int>(field.find_first_not_of("0-"));
    // For zero the last digit is kept, so the text is never empty.
    if (start < 0)
        start = kField - 1;
    // The caller limits the width to kField, so start cannot fall below 0.
    while (leadingZeros && kField - start < width)
        --start;
    // Hexadecimal and octal are cut to the width; a width of 0 cuts nothing.
    if ((code == 2 || code == 4) && width > 0 && kField - start > width)
        start = kField - width;
    return field.substr(static_cast<size_t>(start));
}

std::string Fraction(const std::string& digits, bool leadingZeros, int width, int decimals)
{
    // At most 16 decimals leave one digit before the point in the 17-digit field.
    decimals = std::min(decimals, kMostDecimals);
    std::string field = std::string(static_cast<size_t>(kField - 1) - std::min(digits.size(), size_t{kField - 1}), '0') +
                        digits.substr(0, kField - 1);
    field.insert(static_cast<size_t>(kField - 1 - decimals), 1, '.');
    // The point always ends the search; 5 with two decimals stops on it and steps back to give
    // 0.05.
    int start = static_cast<int>(field.find_first_not_of('0'));
    if (field[static_cast<size_t>(start)] == '.')
        --start;
    // The point does not count in the width: 1234 at width 5 with two decimals gives 012.34.
    const int withPoint = width + 1;
    while (leadingZeros && kField - start < withPoint && start > 0)
        --start;
    return field.substr(static_cast<size_t>(start));
}

}  // namespace

std::string FormatTagValue(int32_t value, int format, bool leadingZeros, int size, int width, int8_t decimals)
{
    const int code = format & 0x0F;
    if (code > 5)
        return "Format ?";
    if (code == 3)
        return Binary(static_cast<uint32_t>(value), leadingZeros, width);
    bool negative = false;
    const std::string digits = Digits(code, value, negative);
    // Hexadecimal and octal stay at 0 here, which leaves them uncut.
    if (width == 0)
        width = DefaultWidth(code, size);
    width = std::min(width, kField);
    std::string text = decimals >= 1 ? Fraction(digits, leadingZeros, std::min(width, kField - 1), decimals)
                                     : WholeNumber(digits, code, leadingZeros, width);
    // With leading zeros, -7 at width 3 becomes -007.
    if (negative)
        text.insert(0, 1, '-');
    if (decimals == -2)
        text += '.';
    return text;
}
