#pragma once

#include <cstdint>

// Bit n of a byte array is bit n mod 8 (0 the least significant) of byte n / 8. The
// caller keeps n inside the array.
namespace platform {

inline int TestBit(const uint8_t* bytes, unsigned n)
{
    return (bytes[n / 8] >> (n % 8)) & 1;
}

inline void SetBit(uint8_t* bytes, unsigned n)
{
    bytes[n / 8] = static_cast<uint8_t>(bytes[n / 8] | (1u << (n % 8)));
}

inline void ClearBit(uint8_t* bytes, unsigned n)
{
    bytes[n / 8] = static_cast<uint8_t>(bytes[n / 8] & ~(1u << (n % 8)));
}

inline void ToggleBit(uint8_t* bytes, unsigned n)
{
    bytes[n / 8] = static_cast<uint8_t>(bytes[n / 8] ^ (1u << (n % 8)));
}

}  // namespace platform
