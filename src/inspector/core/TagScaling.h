#pragma once

#include <cstdint>

// A raw tag value in display units by its scaling mode (0 none, 1 offset after the factor,
// 2 offset before it), factor, divisor and offset; computed with one extra decimal and
// rounded half away from zero. Intermediates never overflow; results saturate.
int64_t ScaleToDisplay(int64_t raw, int mode, int32_t factor, int32_t divisor, int32_t offset);
// An entered display value back in raw units, rounded the same way.
int64_t ScaleToRaw(int64_t value, int mode, int32_t factor, int32_t divisor, int32_t offset);
// The decimal digits of a number read as hexadecimal digits (0 for a negative number and
// for one of more than eight digits), and back:
// the hexadecimal digits read as a decimal number (0 when a digit is above 9).
uint32_t EncodeBcd(int64_t value);
int64_t DecodeBcd(uint32_t value);
