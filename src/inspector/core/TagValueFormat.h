#pragma once

#include <cstdint>
#include <string>

// A tag value as the panel shows it: by the low 4 bits of the format byte (0 and 1 decimal
// with sign, 2 hexadecimal, 3 binary, 4 octal, 5 BCD already decoded), the value's size in
// bytes, a width (0: the format's default), leading zeros, and decimals (above 0 digits
// behind a point, -2 a point behind the number).
std::string FormatTagValue(int32_t value, int format, bool leadingZeros, int size, int width, int8_t decimals);
