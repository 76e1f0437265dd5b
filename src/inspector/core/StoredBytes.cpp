/*
 * Assembles numbers byte by byte, so neither a field's alignment nor the host's byte order
 * matters; the vector forms of the words check the range and then use the pointer forms.
 */
#include "inspector/core/StoredBytes.h"

#include <cstring>

uint8_t ByteAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return at < bytes.size() ? bytes[at] : 0;
}

uint16_t Word16At(const std::vector<uint8_t>& bytes, size_t at)
{
    return at + 2 <= bytes.size() ? Word16At(bytes.data(), at) : 0;
}

uint32_t Word32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return at + 4 <= bytes.size() ? Word32At(bytes.data(), at) : 0;
}

// The bytes 0x34 0x12 give 0x1234.
uint16_t Word16At(const uint8_t* bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t Word32At(const uint8_t* bytes, size_t at)
{
    // Widening each byte before the shift keeps a top byte of 0x80 or more out of the sign bit of
    // int.
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

std::string TextAt(const uint8_t* bytes, size_t size)
{
    const void* end = std::memchr(bytes, 0, size);
    const size_t length = end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - bytes) : size;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}
