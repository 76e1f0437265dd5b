#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/DiskSpace.h"

// Small functions several parts of the runtime share (the disk space ones come from the
// platform, which the designer shares).

// A text into a fixed-length record field: zero-padded; a text of exactly the field's
// length has no terminator, a longer one leaves the field empty. Readers bound such
// fields by their length.
void CopyToFixedField(const std::string& text, uint8_t* field, size_t fieldLength);
// 1234567 gives "1'234'567 Bytes".
std::string FormatByteCount(int64_t count);
// A letter or digit of the ASCII range.
bool IsAlnumChar(char c);
