/*
 * Converts tag values between raw and display units, and numbers to and from BCD. Both scalings
 * work in 128-bit tenths, then RoundTenths drops the extra digit and Saturated clamps the result
 * to 64 bits. Because of the rounding, a trip there and back need not return the starting value.
 */
#include "inspector/core/TagScaling.h"

#include <limits>

namespace {

using Wide = __int128;

int64_t Saturated(Wide value)
{
    if (value > std::numeric_limits<int64_t>::max())
        return std::numeric_limits<int64_t>::max();
    if (value < std::numeric_limits<int64_t>::min())
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// Tenths rounded half away from zero, as the panel rounds.
int64_t RoundTenths(Wide tenths)
{
    // Division truncates toward zero, so the 5 takes the value's sign: 25 gives 3 and -25 gives
    // -3.
    return Saturated((tenths <= 0 ? tenths - 5 : tenths + 5) / 10);
}

Wide NonZero(int32_t value)
{
    return value == 0 ? 1 : value;
}

}  // namespace

int64_t ScaleToDisplay(int64_t raw, int mode, int32_t factor, int32_t divisor, int32_t offset)
{
    if (mode == 2)
        return RoundTenths((Wide{raw} + offset) * 10 * factor / NonZero(divisor));
    // With raw 7, factor 1, divisor 2 and offset 3, 35 + 30 = 65 tenths gives 7.
    if (mode == 1)
        return RoundTenths(Wide{raw} * 10 * factor / NonZero(divisor) + Wide{offset} * 10);
    return raw;
}

int64_t ScaleToRaw(int64_t value, int mode, int32_t factor, int32_t divisor, int32_t offset)
{
    if (mode == 1)
        return RoundTenths((Wide{value} - offset) * divisor * 10 / NonZero(factor));
    if (mode == 2)
        return RoundTenths(Wide{value} * divisor * 10 / NonZero(factor) - Wide{offset} * 10);
    return value;
}

uint32_t EncodeBcd(int64_t value)
{
    // Nine decimal digits and more do not fit 32 bits: nothing can be read.
    constexpr int64_t kLargestBcd = 99999999;
    if (value < 0 || value > kLargestBcd)
        return 0;
    uint32_t encoded = 0;
    // 25 becomes 0x25; the limit above keeps the shift at 28 or less.
    for (int shift = 0; value != 0; shift += 4, value /= 10)
        encoded |= static_cast<uint32_t>(value % 10) << shift;
    return encoded;
}

int64_t DecodeBcd(uint32_t value)
{
    int64_t decoded = 0;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const uint32_t digit = value >> shift & 0x0F;
        if (digit > 9)
            return 0;
        decoded = decoded * 10 + digit;
    }
    return decoded;
}
