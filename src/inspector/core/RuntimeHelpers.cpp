/*
 * Fills fixed-length record fields, formats byte counts and tests ASCII characters without
 * depending on the locale.
 */
#include "inspector/core/RuntimeHelpers.h"

#include <cstring>
#include <filesystem>

#include "platform/Files.h"

void CopyToFixedField(const std::string& text, uint8_t* field, size_t fieldLength)
{
    if (fieldLength == 0)
        return;
    if (text.size() > fieldLength) {
        field[0] = 0;
        return;
    }
    std::memset(field, 0, fieldLength);
    std::memcpy(field, text.data(), text.size());
}

std::string FormatByteCount(int64_t count)
{
    const bool negative = count < 0;
    std::string digits = std::to_string(count);
    // The sign is cut from the text, because negating the smallest 64-bit value would overflow.
    if (negative)
        digits.erase(0, 1);
    // Working from the right, 1234567 gets its marks at 4 and then at 1.
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, '\'');
    return (negative ? "-" : "") + digits + " Bytes";
}

bool IsAlnumChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
